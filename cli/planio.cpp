/*
 * Turns lines of prices into trading plans and prints them as text, CSV or JSON. In batch mode
 * bytes flow from a Source through TextDecoder, which makes UTF-8 of them, to LineReader, which
 * cuts lines, and Fields, which cuts a line into values. Planner::Plan then checks the three
 * points, has the window's own calculation fill the boxes and keeps the result in the planner,
 * from where WritePlan prints it; so WritePlan belongs after a Plan that returned true. RunBatch
 * drives this loop, sends plans to one Output and messages to another, and carries on after a
 * refused row.
 */
#include "cli/planio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "arith/numtext.h"
#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/modes.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantrel::cli {

namespace {

using texts::Fill;
using texts::PlanText;
using texts::PlanTexts;
using texts::Text;

// What a screen reader calls a box, "Point A": the name in messages.
std::string_view BoxName(int box, const texts::Catalogue &texts) {
  return texts[layout::BoxName(box)];
}

// The columns a text takes on a terminal: one per character of its UTF-8
// (the captions of every language are of letters that take one).
std::size_t Width(std::string_view text) {
  // Counts the bytes that are not of the form 10xxxxxx, so each UTF-8 sequence counts once by its
  // first byte: "é" is two bytes and one column. Padding by size() instead would leave columns
  // crooked in languages with accented letters.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Fills from a text already used columns wide up to width. A text as wide or wider gets no blanks,
// so the counter cannot wrap round below zero.
void Pad(Output &out, std::size_t width, std::size_t used) {
  for (; used < width; ++used) out.Put(' ');
}

std::string Number(std::size_t n) { return std::to_string(n); }

}  // namespace

// A list whose length is not the array's does not compile.
const std::array<std::string_view, 2 + kBoxCount> kColumns = std::to_array<std::string_view>(
    {"line",      "places",           "point_a",          "point_b",
     "point_c",   "retracement_0382", "retracement_0618", "target_1",
     "target_2",  "target_3",         "risk_1",           "risk_2",
     "risk_3",    "reward_1",         "reward_2",         "reward_3",
     "ratio_1",   "ratio_2",          "ratio_3",          "verdict_1",
     "verdict_2", "verdict_3"});

// Gives the bytes read, 0 at the end of the input, or a negative number with errno set. A read
// that a signal cut short before it got data is tried again, so that it isn't taken for a failure.
long FdSource::Read(char *buffer, std::size_t size) {
  for (;;) {
#ifdef _WIN32
    // The count is held to 2^30 since _read takes an unsigned but returns an int; a larger request
    // could not be reported back. A shorter read does no harm, as callers ask again.
    const int n = _read(fd_, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
#else
    const ssize_t n = read(fd_, buffer, size);
#endif
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

// Writes the whole text or reports failure. The system may take only a part of it, so the loop
// moves on by what was taken: of 100 bytes with 60 taken, the next call offers the last 40. On
// false, errno still tells the reason and an unknown part may already be out.
bool FdSink::Write(const char *data, std::size_t size) {
  while (size > 0) {
#ifdef _WIN32
    const int n = _write(fd_, data, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
#else
    const ssize_t n = write(fd_, data, size);
#endif
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Hands out at most piece_ bytes at a time, so a caller meets short reads as it would from a pipe.
// Once the text is used up n is 0, which the readers take as the end.
long TextSource::Read(char *buffer, std::size_t size) {
  const std::size_t n = std::min({size, piece_, text_.size()});
  text_.copy(buffer, n);
  text_.remove_prefix(n);
  return static_cast<long>(n);
}

Output::Output(Sink &sink, std::size_t capacity)
    : sink_(sink), buffer_(new char[capacity]), capacity_(capacity) {}

// Collects text until it no longer fits, then flushes first, which keeps the order of the bytes. A
// text larger than the whole buffer goes straight to the sink. After a failed write further text
// is dropped without a word; the caller finds out from failed() or Flush().
void Output::Put(std::string_view text) {
  if (text.empty()) return;  // perhaps without data: memcpy wants a pointer
  if (size_ + text.size() > capacity_) {
    Flush();
    if (text.size() > capacity_) {
      if (!failed_ && !sink_.Write(text.data(), text.size())) {
        failed_ = true;
        // Kept at once, because later library calls may change errno before anyone reports the
        // failure.
        error_number_ = errno;
      }
      return;
    }
  }
  std::memcpy(buffer_.get() + size_, text.data(), text.size());
  size_ += text.size();
}

// Needs a capacity of at least 1: after the flush the character goes to the front of the buffer
// without another check.
void Output::Put(char c) {
  if (size_ == capacity_) Flush();
  buffer_[size_++] = c;
}

// Builds the digits from the right, so no length has to be known beforehand; 24 characters hold
// the 20 that a 64-bit long can take with its sign.
void Output::PutNumber(long number) {
  char digits[24];
  char *p = digits + sizeof digits;
  // Negated as an unsigned number, since the most negative long has no positive counterpart and
  // -number would overflow.
  unsigned long magnitude =
      number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  // The test comes after the first digit, so that 0 gives "0" and not an empty text.
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *--p = '-';
  Put(std::string_view(p, static_cast<std::size_t>(digits + sizeof digits - p)));
}

// Empties the buffer even when the write fails, so that Put can go on without running past its
// end. The failure sticks: once failed_ is set nothing more is written, and each later call
// returns false.
bool Output::Flush() {
  if (size_ > 0 && !failed_ && !sink_.Write(buffer_.get(), size_)) {
    failed_ = true;
    error_number_ = errno;
  }
  size_ = 0;
  return !failed_;
}

// The first call looks for a byte order mark, drops it and settles the encoding for the rest of
// the input. UTF-8 is passed on as it stands, without a check of its bytes; UTF-16 goes through
// ReadUtf16. Returns as a Source does: a count, 0 at the end, negative on failure.
long TextDecoder::Read(char *buffer, std::size_t size) {
  if (!started_) {
    // Enough of the start to see a byte order mark.
    started_ = true;
    // A source may give a single byte at a time, so one read isn't enough to tell a mark. Input
    // shorter than three bytes leaves the loop through at_end_.
    while (raw_end_ < 3 && !at_end_) {
      const long n = source_.Read(raw_.data() + raw_end_, raw_.size() - raw_end_);
      if (n < 0) return n;
      if (n == 0) at_end_ = true;
      raw_end_ += static_cast<std::size_t>(n);
    }
    const std::string_view start(raw_.data(), raw_end_);
    if (start.starts_with("\xEF\xBB\xBF")) {
      raw_begin_ = 3;
    } else if (start.starts_with("\xFF\xFE")) {
      encoding_ = Encoding::kUtf16Le;
      raw_begin_ = 2;
    } else if (start.starts_with("\xFE\xFF")) {
      encoding_ = Encoding::kUtf16Be;
      raw_begin_ = 2;
    }
  }
  if (encoding_ != Encoding::kUtf8) return ReadUtf16(buffer, size);
  if (raw_begin_ < raw_end_) {  // what the start held, then straight on
    // raw_ may hold far more than the mark, and the caller may ask for less than it holds;
    // raw_begin_ remembers how much has been given.
    const std::size_t n = std::min(size, raw_end_ - raw_begin_);
    std::memcpy(buffer, raw_.data() + raw_begin_, n);
    raw_begin_ += n;
    return static_cast<long>(n);
  }
  return at_end_ ? 0 : source_.Read(buffer, size);
}

// Turns UTF-16 into UTF-8, keeping two things between calls: an odd byte at the end of raw_, and a
// high surrogate whose partner has not come yet. Surrogates without a partner become U+FFFD, so
// the output stays valid UTF-8. The outer loop goes on while nothing was put out, because a return
// of 0 would mean the end: a high surrogate alone uses up two bytes and gives none.
long TextDecoder::ReadUtf16(char *buffer, std::size_t size) {
  std::size_t out = 0;
  const auto put = [&](unsigned code) {
    if (code < 0x80) {
      buffer[out++] = static_cast<char>(code);
    } else if (code < 0x800) {
      buffer[out++] = static_cast<char>(0xC0 | (code >> 6));
      buffer[out++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      buffer[out++] = static_cast<char>(0xE0 | (code >> 12));
      buffer[out++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      buffer[out++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      buffer[out++] = static_cast<char>(0xF0 | (code >> 18));
      buffer[out++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      buffer[out++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      buffer[out++] = static_cast<char>(0x80 | (code & 0x3F));
    }
  };
  constexpr unsigned kReplacement = 0xFFFD;
  // Each code unit gives at most 3 bytes, and a pair 4; a lone high
  // surrogate held from before gives 3 more.
  while (out == 0) {
    if (raw_end_ - raw_begin_ < 2 && !at_end_) {
      // Moves the odd byte left over, if there is one, to the front, so that the next read
      // completes its code unit.
      std::memmove(raw_.data(), raw_.data() + raw_begin_, raw_end_ - raw_begin_);
      raw_end_ -= raw_begin_;
      raw_begin_ = 0;
      const long n = source_.Read(raw_.data() + raw_end_, raw_.size() - raw_end_);
      if (n < 0) return n;
      if (n == 0) at_end_ = true;
      raw_end_ += static_cast<std::size_t>(n);
      continue;
    }
    if (raw_end_ - raw_begin_ < 2) {  // the end: a lone byte or surrogate left
      if (size < 6) return 0;
      // What is left can be both a high surrogate and half a code unit; each gives its own U+FFFD.
      // Clearing them makes the next call return 0, the end.
      if (high_surrogate_ != 0) put(kReplacement);
      if (raw_begin_ < raw_end_) put(kReplacement);
      high_surrogate_ = 0;
      raw_begin_ = raw_end_;
      return static_cast<long>(out);
    }
    // Starts on a unit only with 6 bytes free, the most that one step can put: 3 for a held
    // surrogate that proves lone and 3 for the unit itself. The checks inside put are left out for
    // that reason.
    while (raw_end_ - raw_begin_ >= 2 && out + 6 <= size) {
      const auto first = static_cast<unsigned char>(raw_[raw_begin_]),
                 second = static_cast<unsigned char>(raw_[raw_begin_ + 1]);
      raw_begin_ += 2;
      const unsigned unit =
          encoding_ == Encoding::kUtf16Le ? first | (second << 8) : (first << 8) | second;
      if (unit >= 0xDC00 && unit < 0xE000 && high_surrogate_ != 0) {
        // Joins a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which put writes
        // as F0 9F 98 80.
        put(0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        high_surrogate_ = 0;
        continue;
      }
      // The unit did not complete the pair, so the held surrogate is replaced first and the unit
      // is then handled by itself; it may be a high surrogate that starts a new pair.
      if (high_surrogate_ != 0) put(kReplacement);
      high_surrogate_ = 0;
      if (unit >= 0xD800 && unit < 0xDC00) {
        high_surrogate_ = unit;
      } else {
        put(unit >= 0xDC00 && unit < 0xE000 ? kReplacement : unit);
      }
    }
    if (size < 6) return 0;  // never asked for so little by the reader
  }
  return static_cast<long>(out);
}

// The buffer is at least kMaxLine + 2 bytes whatever capacity was asked for. Next reads with no
// more than kMaxLine bytes held, so there is room left for each read; a request for 0 bytes would
// come back as 0 and pass for the end.
LineReader::LineReader(Source &source, std::function<void()> before_read, std::size_t capacity)
    : source_(source),
      before_read_(std::move(before_read)),
      capacity_(std::max(capacity, kMaxLine + 2)),
      buffer_(new char[capacity_]) {}

// Takes a line of length bytes off the buffer, with skip bytes for its end, and counts it. Too
// long a line is counted as well, so line numbers stay those of the input, but line is then left
// unchanged. The view points into the buffer and holds until the next call of Next, which may move
// the bytes.
LineReader::Status LineReader::Give(std::size_t length, std::size_t skip, std::string_view &line) {
  ++number_;
  const char *start = buffer_.get() + begin_;
  begin_ += length + skip;
  // The start of this line was dropped earlier, so what is found here is merely its tail, however
  // short.
  if (skipping_) {
    skipping_ = false;
    return Status::kTooLong;
  }
  if (length > kMaxLine) return Status::kTooLong;
  line = std::string_view(start, length);
  return Status::kLine;
}

// Gives the next line without its end, which may be LF, CR LF or a CR alone. It searches what the
// buffer holds and reads more only when no line end is there.
LineReader::Status LineReader::Next(std::string_view &line) {
  for (;;) {
    // The LF of a CR LF may arrive with a later read, so the flag outlives the call. While it is
    // set and the buffer is empty, the search is put off; without this the late LF would count as
    // an empty line.
    if (after_cr_ && begin_ < end_) {
      // A CR LF is one line end.
      if (buffer_[begin_] == '\n') ++begin_;
      after_cr_ = false;
    }
    if (!after_cr_) {
      const char *start = buffer_.get() + begin_;
      const std::size_t held = end_ - begin_;
      const auto *newline = static_cast<const char *>(std::memchr(start, '\n', held));
      // Looks for a CR only ahead of the LF found, so that the earlier of the two ends the line.
      // In "a\rb\n" the first line is "a".
      const auto *cr = static_cast<const char *>(
          std::memchr(start, '\r', newline ? static_cast<std::size_t>(newline - start) : held));
      if (const char *stop = cr ? cr : newline) {
        after_cr_ = stop == cr;
        return Give(static_cast<std::size_t>(stop - start), 1, line);
      }
    }
    if (at_end_) {
      after_cr_ = false;
      // Input that ends with a line end gives no empty line after it. If the start of an overlong
      // line was dropped, that line must still be reported, even when nothing of it is held.
      if (begin_ == end_ && !skipping_) return Status::kEnd;
      return Give(end_ - begin_, 0, line);  // the last line, without a line end
    }
    if (end_ - begin_ > kMaxLine) {  // too long: drop what is held
      skipping_ = true;
      begin_ = end_ = 0;
    } else if (begin_ > 0) {
      // Moves the unfinished line to the front to make room behind it. Views given out before are
      // void from here on.
      std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    // Called before the read because the read may wait, for a person typing or a slow pipe.
    // RunBatch uses it to flush, so answers to earlier lines show before the wait.
    if (before_read_) before_read_();
    const long n = source_.Read(buffer_.get() + end_, capacity_ - end_);
    if (n < 0) return Status::kError;
    if (n == 0) at_end_ = true;
    end_ += static_cast<std::size_t>(n);
  }
}

// A ";" wins over a ",", since files with decimal commas separate by semicolons: "1,25;1,20" is
// two values and not three. With neither, the line is split at blanks.
Separator SeparatorOf(std::string_view line) {
  // Outside quotes; but a quote that is never closed hides nothing, so
  // that the split can tell of it.
  for (const bool quotes : {true, false}) {
    bool quoted = false, comma = false, semicolon = false;
    for (const char c : line) {
      if (c == '"' && quotes) {
        quoted = !quoted;
      } else if (!quoted) {
        semicolon = semicolon || c == ';';
        comma = comma || c == ',';
      }
    }
    // The quotes didn't pair up, so the line is looked at again with quotes as plain characters:
    // 1;"2 still gives the semicolon, and Split then names the field with the open quote.
    if (quoted) continue;
    return semicolon ? Separator::kSemicolon : comma ? Separator::kComma : Separator::kBlanks;
  }
  return Separator::kComma;
}

// Cuts a line into fields, or returns false with a reason that names the field, counted from 1.
// Unquoted fields are views into line, quoted ones views into unquoted_, so fields are good only
// while the line's bytes stay and until the next Split. A blank line has no fields. After a false
// return there are no fields to use.
bool Fields::Split(std::string_view line, Separator separator, std::string &reason,
                   const texts::Catalogue &texts) {
  spans_.clear();
  unquoted_.clear();
  fields_.clear();
  if (separator == Separator::kBlanks) {
    for (std::size_t i = 0; i < line.size();) {
      if (IsBlank(line[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      spans_.push_back({true, i, end - i});
      i = end;
    }
  } else if (!Trimmed(line).empty()) {
    const char stop = separator == Separator::kSemicolon ? ';' : ',';
    // The end is tested after a field is stored, not before, so a separator at the end of the line
    // opens one last empty field: "1,2," gives "1", "2" and "".
    for (std::size_t i = 0;;) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i < line.size() && line[i] == '"') {
        // "..." with "" for a quote inside.
        const std::size_t begin = unquoted_.size();
        for (++i;; ++i) {
          if (i >= line.size()) {
            reason = Fill(PlanTexts(texts)[PlanText::kNoClosingQuote], {Number(spans_.size() + 1)});
            return false;
          }
          if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
              ++i;
            } else {
              break;
            }
          }
          unquoted_ += line[i];
        }
        // Stores a place in unquoted_ and not a view, for unquoted_ may move its bytes when a
        // later field makes it grow. The views are made once all fields are known.
        spans_.push_back({false, begin, unquoted_.size() - begin});
        ++i;
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i < line.size() && line[i] != stop) {
          reason = Fill(PlanTexts(texts)[PlanText::kTextAfterQuote],
                        {Number(spans_.size()), Quoted(line.substr(i), texts)});
          return false;
        }
      } else {
        // A quote in the middle of an unquoted field is an ordinary character here; it opens a
        // quoted field only as the first character after blanks.
        const std::size_t end = std::min(line.find(stop, i), line.size());
        const std::string_view field = Trimmed(line.substr(i, end - i));
        spans_.push_back(
            {true, static_cast<std::size_t>(field.data() - line.data()), field.size()});
        i = end;
      }
      if (i >= line.size()) break;
      ++i;  // the separator
    }
  }
  for (const auto &span : spans_)
    fields_.push_back(span.unquoted ? line.substr(span.begin, span.length)
                                    : std::string_view(unquoted_).substr(span.begin, span.length));
  return true;
}

// Makes input fit for a message on a terminal: a control character or a byte outside ASCII is
// shown as \x and two hex digits, a tab as \x09, so it can't break the line or steer the terminal.
// Shows the first 40 bytes at most and, when there are more, adds the full length.
std::string Quoted(std::string_view text, const texts::Catalogue &texts) {
  constexpr std::size_t kShown = 40;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  out += '"';
  if (text.size() > kShown) out += Fill(PlanTexts(texts)[PlanText::kBytes], {Number(text.size())});
  return out;
}

namespace {

// A point's text as the window would read it. With decimal commas the
// comma is the point, and a "." (a thousands separator in those files) is
// refused rather than read as another number.
bool ReadPoint(std::string_view text, bool decimal_comma, std::string &read, std::string &why,
               const texts::Catalogue &texts) {
  read.assign(text);
  if (decimal_comma) {
    if (read.find('.') != std::string::npos) {
      why = PlanTexts(texts)[PlanText::kCommaPoint];
      return false;
    }
    std::replace(read.begin(), read.end(), ',', '.');
  }
  // The window's own rule decides what is accepted, so that a batch and the window agree. What
  // follows just looks for a hint, and why stays empty if none fits.
  if (FrmVantrel::KeepsPointText(read)) return true;
  const auto comma = read.find(',');
  // One comma only: "1,25" is likely a decimal comma and the hint offers "1.25", provided that
  // this is a number. With two or more commas the meaning is open, and no hint is given.
  if (comma != std::string::npos && read.find(',', comma + 1) == std::string::npos) {
    std::string point = read;
    point[comma] = '.';
    if (IsNumericText(point)) why = Fill(PlanTexts(texts)[PlanText::kDecimalComma], {point});
  } else if (read.find('\0') != std::string::npos) {
    why = PlanTexts(texts)[PlanText::kNulBytes];
  }
  return false;
}

// Decimals a number text has, its trailing zeros not counted.
int Decimals(std::string_view text) {
  const auto point = text.find('.');
  if (point == std::string_view::npos) return 0;
  text.remove_prefix(point + 1);
  while (!text.empty() && text.back() == '0') text.remove_suffix(1);
  return static_cast<int>(text.size());
}

// "Point A", "point_a", "PointA", "A", in any case: blanks, "_" and "-"
// count for nothing.
int PointNamed(std::string_view name) {
  std::string key;
  for (const char c : name)
    if (c != ' ' && c != '\t' && c != '_' && c != '-')
      key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (int i = 0; i < 3; ++i) {
    const char letter = static_cast<char>('a' + i);
    if (key == std::string(1, letter) || key == std::string("point") + letter) return i;
  }
  return -1;
}

// Compares exactly, in lower case as the plan's own columns are written; ReadColumns uses it to
// keep passed columns from sharing a name with them.
bool IsPlanColumn(std::string_view name) {
  return std::find(kColumns.begin(), kColumns.end(), name) != kColumns.end() ||
         std::find(kSizeColumns.begin(), kSizeColumns.end(), name) != kSizeColumns.end();
}

// A value as a CSV field: quoted when it holds a comma, a quote, a line
// end or blanks at its ends, which would otherwise change it.
void PutCsvField(Output &out, std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) return out.Put(text);
  out.Put('"');
  for (const char c : text) {
    // A quote inside a quoted field is written twice, which is how Fields::Split reads it back.
    if (c == '"') out.Put('"');
    out.Put(c);
  }
  out.Put('"');
}

// A text as a JSON string: quotes, backslashes and control characters
// escaped, and a byte that is not part of UTF-8 written as U+FFFD.
void PutJsonString(Output &out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.Put('"');
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out.Put('\\');
      out.Put(static_cast<char>(c));
    } else if (c < 0x20) {
      out.Put("\\u00");
      out.Put(kHex[c >> 4]);
      out.Put(kHex[c & 0xF]);
    } else if (c < 0x80) {
      out.Put(static_cast<char>(c));
    } else {
      // A UTF-8 sequence: its length from the first byte, each later byte
      // 10xxxxxx, no overlong form, no surrogate, nothing above U+10FFFF.
      const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                                 : c >= 0xE0 && c <= 0xEF ? 3
                                 : c >= 0xF0 && c <= 0xF4 ? 4
                                                          : 0;
      bool valid = length > 0 && i + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k)
        valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      if (valid && length > 2) {
        const auto second = static_cast<unsigned char>(text[i + 1]);
        // The second byte decides the narrow cases: after E0 below A0 is overlong, after ED from
        // A0 on is a surrogate, after F0 below 90 is overlong, and after F4 from 90 on is above
        // U+10FFFF.
        valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0) &&
                !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
      }
      if (valid) {
        out.Put(text.substr(i, length));
        i += length;
      } else {
        out.Put("\xEF\xBF\xBD");
        // Goes on by one byte only, so that a good character right after a bad byte is kept. A
        // cut-off E2 82 at the end of a text gives two U+FFFD.
        ++i;
      }
      continue;
    }
    ++i;
  }
  out.Put('"');
}

// The separator of a row: the header's when the row has it outside
// quotes (a comma file's note may hold a ";"), else the row's own (a row
// of blank-separated points under a comma header).
Separator RowSeparator(std::string_view line, const Columns &columns) {
  if (columns.named && columns.separator != Separator::kBlanks) {
    const char separator = columns.separator == Separator::kSemicolon ? ';' : ',';
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') quoted = !quoted;
      if (!quoted && c == separator) return columns.separator;
    }
  }
  return SeparatorOf(line);
}

}  // namespace

// In the order of SizeFigures: the size, the money at risk, then a gain per target. WriteStart and
// WritePlan pair the two by index, so a change here needs the same change there.
const std::array<std::string_view, 2 + kTargetCount> kSizeColumns = std::to_array<std::string_view>(
    {"position_size", "money_at_risk", "gain_1", "gain_2", "gain_3"});

// Decides whether the first line is a header and where the points are. It returns false only for a
// header that can't be used: a point named twice, or some points named but A or B missing. C may
// be missing. A return of true with columns.header false means that the line is data and still has
// to be planned.
bool ReadColumns(std::string_view line, Columns &columns, std::string &reason, std::string &warning,
                 const texts::Catalogue &texts) {
  columns = Columns{};
  Fields fields;
  const Separator separator = SeparatorOf(line);
  if (Trimmed(line).empty() || !fields.Split(line, separator, reason, texts)) return true;  // a row
  // One digit in any field makes the line a row, since prices have digits.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].find_first_of("0123456789") != std::string_view::npos) return true;
  columns.header = true;
  columns.separator = separator;
  std::array<int, 3> point{-1, -1, -1};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int named = PointNamed(fields[i]);
    if (named < 0) continue;
    if (point[static_cast<std::size_t>(named)] >= 0) {
      reason = Fill(PlanTexts(texts)[PlanText::kHeaderTwice], {BoxName(kPA + named, texts)});
      return false;
    }
    point[static_cast<std::size_t>(named)] = static_cast<int>(i);
  }
  // A header without any point name is skipped with a warning, and the rows are read by the
  // default columns; its other names are not passed on, as named stays false.
  if (point == std::array<int, 3>{-1, -1, -1}) {
    warning = PlanTexts(texts)[PlanText::kHeaderNoPoints];
    return true;
  }
  for (const int i : {0, 1})
    if (point[static_cast<std::size_t>(i)] < 0) {
      // The names PointNamed takes, which are the same in every language.
      const std::string letter(1, static_cast<char>('A' + i)), lower(1, static_cast<char>('a' + i));
      reason = Fill(
          PlanTexts(texts)[PlanText::kHeaderNoPoint],
          {BoxName(kPA + i, texts), texts::Listed({"\"Point " + letter + "\"", "\"" + letter + "\"",
                                                   "\"point_" + lower + "\""},
                                                  PlanTexts(texts)[PlanText::kOr])});
      return false;
    }
  columns.named = true;
  columns.point = point;
  columns.width = fields.size();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Columns that aren't points are passed through to the output. passed and names grow together,
    // so the same index means the same column in both. An empty second name becomes "column_2",
    // and "line" becomes "input_line" to stay apart from the plan's own column.
    if (std::find(point.begin(), point.end(), static_cast<int>(i)) != point.end()) continue;
    columns.passed.push_back(static_cast<int>(i));
    columns.names.push_back(fields[i].empty()         ? "column_" + std::to_string(i + 1)
                            : IsPlanColumn(fields[i]) ? "input_" + std::string(fields[i])
                                                      : std::string(fields[i]));
  }
  return true;
}

// Works out once, from the window's layout, which caption stands over or beside which box, so that
// WriteText prints the same tables as the window shows. options.texts must point to a catalogue,
// as it is followed here.
Planner::Planner(const PlanOptions &options) : options_(options), texts_(*options.texts) {
  using layout::Kind;
  // The frames of the window, each with its controls as the table lays
  // them out: the captions that head a row or a column, and the boxes.
  const auto controls = layout::Controls(texts_);
  const auto index = [](std::size_t i) { return static_cast<int>(i); };
  for (std::size_t f = 0; f < controls.size(); ++f) {
    const auto &frame = controls[f];
    // Only frames that lie directly in the window become tables.
    if (frame.kind != Kind::kFrame || frame.container == layout::kWindow.name) continue;
    std::vector<int> headers, rows;
    for (std::size_t c = 0; c < controls.size(); ++c) {
      if (controls[c].container != frame.name) continue;
      if (controls[c].kind == Kind::kHeader) headers.push_back(index(c));
      if (controls[c].kind == Kind::kCaption) rows.push_back(index(c));
    }
    TextFrame &out = frames_.emplace_back();
    out.caption = frame.caption;
    for (const int h : headers)
      out.headers.push_back(controls[static_cast<std::size_t>(h)].caption);
    for (const int r : rows) {
      out.rows.push_back(controls[static_cast<std::size_t>(r)].caption);
      // The box each header (or, without headers, the row alone) labels.
      auto &boxes =
          out.boxes.emplace_back(std::max<std::size_t>(headers.size(), 1), layout::kNoBox);
      // A box goes into the cell whose row caption and column header both label it. A cell that no
      // box fits keeps kNoBox and is printed empty.
      for (const int b : layout::kBoxControls) {
        if (!layout::IsLabelOf(r, b)) continue;
        for (std::size_t column = 0; column < boxes.size(); ++column)
          if (headers.empty() || layout::IsLabelOf(headers[column], b))
            boxes[column] = controls[static_cast<std::size_t>(b)].box;
      }
    }
  }
  for (const auto &frame : frames_)
    for (const auto row : frame.rows) row_label_width_ = std::max(row_label_width_, Width(row));
  // The same order as SizeFigures, since WriteText pairs labels and figures by index.
  size_labels_[0] = PlanTexts(texts_)[PlanText::kSize];
  size_labels_[1] = PlanTexts(texts_)[PlanText::kMoneyAtRisk];
  for (std::size_t i = 0; i < kTargetCount; ++i)
    size_labels_[2 + i] = Fill(PlanTexts(texts_)[PlanText::kGainAt],
                               {texts_[layout::BoxName(kTarget1 + static_cast<int>(i))]});
}

// Fills boxes_ and, if a size was asked for, position_, for the writing methods to use. On false
// reason tells why, and the planner's state is not one to print: a failure late on leaves part of
// the new plan in it. Warnings are added to the list and not cleared here; some may be there even
// when the result is false.
bool Planner::Plan(const Points &points, std::string &reason, std::vector<std::string> &warnings) {
  const auto name = [this](int box) { return BoxName(box, texts_); };
  for (int i = 0; i < 3; ++i) {
    const auto index = static_cast<std::size_t>(i);
    std::string why;
    if (!ReadPoint(points[index], options_.decimal_comma, read_[index], why, texts_)) {
      reason = Fill(PlanTexts(texts_)[PlanText::kNotANumber],
                    {name(kPA + i), Quoted(points[index], texts_), why});
      return false;
    }
  }
  // Empty points pass ReadPoint when the window would keep them, so A and B are tested here. C may
  // be empty.
  if (read_[0].empty() || read_[1].empty()) {
    const std::string which =
        read_[0].empty() && read_[1].empty()
            ? Fill(PlanTexts(texts_)[PlanText::kBothEmpty], {name(kPA), name(kPB)})
            : Fill(PlanTexts(texts_)[PlanText::kOneEmpty], {name(read_[0].empty() ? kPA : kPB)});
    reason = std::string(texts_[Text::kMissingValuesTitle]) + ": " +
             std::string(texts_[Text::kMissingValuesText]) + " (" + which + ")";
    return false;
  }
  for (std::size_t i = 0; i < read_.size(); ++i)
    boxes_.text[static_cast<std::size_t>(kPA) + i] = read_[i];
  const Mode &mode = kModes[options_.mode];
  // A return of true means that the calculation failed. It works in boxes_ itself, which is why
  // the texts as typed are kept apart in read_.
  if (CalculatePlan(boxes_, mode.mask)) {
    reason = std::string(texts_[Text::kCalculationFailedTitle]) + ": " +
             std::string(texts_[Text::kCalculationFailedText]);
    return false;
  }
  // Sets what was typed beside what its box holds after the calculation, so that the user sees
  // which price the plan rests on. With 4 places "1.23456" is reported, and "1.230000" is not.
  for (int i = 0; i < 3; ++i) {
    const auto &typed = read_[static_cast<std::size_t>(i)];
    if (!typed.empty() && Decimals(typed) > mode.places)
      warnings.push_back(
          Fill(PlanTexts(texts_)[PlanText::kMoreDecimals],
               {name(kPA + i), typed, std::to_string(mode.places),
                boxes_.text[static_cast<std::size_t>(kPA) + static_cast<std::size_t>(i)]}));
  }
  // The risk is compared as text, in the form the calculation wrote it, so a risk that is shown as
  // "0" counts as none.
  const bool no_risk = boxes_.text[kRisk1] == "0";
  if (no_risk) warnings.push_back(Fill(PlanTexts(texts_)[PlanText::kRiskZero], {kDontTrade}));
  if (options_.size) {
    std::array<std::string_view, kTargetCount> rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) rewards[i] = boxes_.text[kRew1 + i];
    if (!SizePosition(*options_.size, boxes_.text[kRisk1], rewards, position_)) {
      reason = PlanTexts(texts_)[PlanText::kSizeTooLong];
      return false;
    }
    // With no risk the size has no meaning, so that warning takes the place of the one for a size
    // of "0", which says that the money doesn't reach.
    if (no_risk)
      warnings.emplace_back(PlanTexts(texts_)[PlanText::kNoSizeNoRisk]);
    else if (position_.size == "0")
      warnings.push_back(
          Fill(PlanTexts(texts_)[PlanText::kSizeZero], {options_.size->money.Text()}));
  }
  return true;
}

// The pointers lead into position_, so they show the latest plan and mustn't outlive the planner.
std::array<const std::string *, 2 + kTargetCount> Planner::SizeFigures() const {
  std::array<const std::string *, 2 + kTargetCount> figures{&position_.size, &position_.at_risk};
  for (std::size_t i = 0; i < position_.gain.size(); ++i) figures[2 + i] = &position_.gain[i];
  return figures;
}

// Writes the CSV header; the other formats have none. The order must be the one WritePlan uses for
// its values: line, passed columns, places, boxes, then size figures if asked for.
void Planner::WriteStart(Output &out, const std::vector<std::string> &passed) const {
  if (options_.format != Format::kCsv) return;
  out.Put(kColumns[0]);
  for (const auto &name : passed) {
    out.Put(',');
    PutCsvField(out, name);
  }
  for (std::size_t i = 1; i < kColumns.size(); ++i) {
    out.Put(',');
    out.Put(kColumns[i]);
  }
  if (options_.size)
    for (const auto name : kSizeColumns) {
      out.Put(',');
      out.Put(name);
    }
  out.Put('\n');
}

// Prints the plan of the last Plan call. passed holds the row's values for names, index by index,
// so names must be at least as long. JSON gives one object on each line, so a reader can take the
// output line by line.
void Planner::WritePlan(Output &out, long line, const std::vector<std::string> &names,
                        const std::vector<std::string_view> &passed) {
  const long places = kModes[options_.mode].places;
  const auto size = SizeFigures();
  switch (options_.format) {
    case Format::kText:
      // An empty line between plans, and none before the first; written_ is what tells the first
      // one.
      if (written_) out.Put('\n');
      WriteText(out, line, names, passed);
      break;
    case Format::kCsv:
      out.PutNumber(line);
      for (const auto value : passed) {
        out.Put(',');
        PutCsvField(out, value);
      }
      out.Put(',');
      out.PutNumber(places);
      // Box texts go out without quoting, for they come from the calculation and not from the
      // input. Their order is that of kColumns from its third entry on.
      for (const auto &text : boxes_.text) {
        out.Put(',');
        out.Put(text);
      }
      if (options_.size)
        for (const auto *text : size) {
          out.Put(',');
          out.Put(*text);
        }
      out.Put('\n');
      break;
    case Format::kJson:
      out.Put("{\"line\":");
      out.PutNumber(line);
      for (std::size_t i = 0; i < passed.size(); ++i) {
        out.Put(',');
        PutJsonString(out, names[i]);
        out.Put(':');
        PutJsonString(out, passed[i]);
      }
      out.Put(",\"places\":");
      out.PutNumber(places);
      for (std::size_t i = 0; i < boxes_.text.size(); ++i) {
        // The texts are the plan's own: digits, ".", "-" and the verdicts,
        // nothing that needs an escape; so are the size's.
        out.Put(",\"");
        out.Put(kColumns[2 + i]);
        out.Put("\":\"");
        out.Put(boxes_.text[i]);
        out.Put('"');
      }
      if (options_.size)
        for (std::size_t i = 0; i < size.size(); ++i) {
          out.Put(",\"");
          out.Put(kSizeColumns[i]);
          out.Put("\":\"");
          out.Put(*size[i]);
          out.Put('"');
        }
      out.Put("}\n");
      break;
  }
  written_ = true;
}

void Planner::WriteText(Output &out, long line, const std::vector<std::string> &names,
                        const std::vector<std::string_view> &passed) const {
  constexpr std::size_t kIndent = 2, kGap = 2;
  const std::size_t label_width = row_label_width_ + kGap;
  const auto text_of = [this](int box) {
    return box == layout::kNoBox ? std::string_view() : boxes_.text[static_cast<std::size_t>(box)];
  };

  // In a batch each plan is headed by its line number and the passed columns in brackets, as in
  // "(note x, lot 3)", so that it can be matched to its row.
  if (options_.batch) {
    out.Put(Fill(PlanTexts(texts_)[PlanText::kTextLine], {std::to_string(line)}));
    for (std::size_t i = 0; i < passed.size(); ++i) {
      out.Put(i == 0 ? " (" : ", ");
      out.Put(names[i]);
      out.Put(' ');
      out.Put(passed[i]);
      if (i + 1 == passed.size()) out.Put(')');
    }
    out.Put(", ");
  }
  out.Put(texts_[kModes[options_.mode].caption]);
  out.Put('\n');
  std::vector<std::size_t> width;
  for (const auto &frame : frames_) {
    const std::size_t columns = std::max<std::size_t>(frame.headers.size(), 1);
    width.assign(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
      // A column is as wide as its widest text, header included, measured afresh for each plan
      // because the figures change. With a width of 7 and a gap of 2, a text of 4 is followed by 5
      // blanks.
      if (c < frame.headers.size()) width[c] = Width(frame.headers[c]);
      for (const auto &boxes : frame.boxes) width[c] = std::max(width[c], Width(text_of(boxes[c])));
    }
    out.Put('\n');
    out.Put(frame.caption);
    out.Put('\n');
    // A row of texts, each but the last filled up to its column's width.
    const auto row = [&](std::string_view label, const auto &text_in) {
      Pad(out, kIndent, 0);
      out.Put(label);
      Pad(out, label_width, Width(label));
      for (std::size_t c = 0; c < columns; ++c) {
        const std::string_view text = text_in(c);
        out.Put(text);
        if (c + 1 < columns) Pad(out, width[c] + kGap, Width(text));
      }
      out.Put('\n');
    };
    if (!frame.headers.empty()) row("", [&](std::size_t c) { return frame.headers[c]; });
    for (std::size_t r = 0; r < frame.rows.size(); ++r)
      row(frame.rows[r], [&](std::size_t c) { return text_of(frame.boxes[r][c]); });
  }
  if (!options_.size) return;
  // The size under captions of its own, after the window's frames.
  const auto &labels = size_labels_;
  const auto figures = SizeFigures();
  // These labels get a width of their own, since row_label_width_ was measured on the captions of
  // the frames alone.
  std::size_t size_width = 0;
  for (const auto &label : labels) size_width = std::max(size_width, Width(label));
  out.Put('\n');
  out.Put(PlanTexts(texts_)[PlanText::kPositionSize]);
  out.Put('\n');
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Pad(out, kIndent, 0);
    out.Put(labels[i]);
    Pad(out, size_width + kGap, Width(labels[i]));
    out.Put(*figures[i]);
    out.Put('\n');
  }
}

// Reads to the end of the input and plans each row. A bad row is reported and counted, and the
// next one goes on; the loop stops early only for an unusable header, a failed read or a failed
// output. Each counted row ends as either refused or planned, so rows is the sum of the two.
BatchResult RunBatch(Source &in, Output &out, Output &err, std::string_view program,
                     const PlanOptions &options) {
  BatchResult result;
  PlanOptions batch = options;
  batch.batch = true;
  Planner planner(batch);
  const texts::Catalogue &texts = *options.texts;
  TextDecoder text(in);
  // Runs when the reader needs more input, not after each line, so a large file is still written
  // in big pieces while someone typing gets each answer before the next wait.
  LineReader reader(text, [&] {
    out.Flush();
    err.Flush();
  });
  const auto tell = [&](long line, std::string_view kind, std::string_view what) {
    err.Put(program);
    err.Put(": ");
    err.Put(Fill(PlanTexts(texts)[PlanText::kLineMessage], {std::to_string(line)}));
    err.Put(kind);
    err.Put(what);
    err.Put('\n');
  };
  const auto refuse = [&](long line, std::string_view why) {
    ++result.refused;
    tell(line, "", why);
  };
  std::string reason, warning;
  std::vector<std::string> warnings;
  Columns columns;
  Fields fields;
  std::vector<std::string_view> passed;
  bool started = false;
  std::string_view line;
  for (;;) {
    const auto status = reader.Next(line);
    if (status == LineReader::Status::kEnd) break;
    if (status == LineReader::Status::kError) {
      result.read_failed = true;
      // Taken right after Next returned, before another call, such as the flushes below, can
      // change errno.
      result.read_error = errno;
      break;
    }
    const long number = reader.number();
    // Only the first line can be a header. If it is too long it isn't examined: the output is
    // started without passed columns, and the line goes on below to be refused as a row.
    if (number == 1) {
      if (status == LineReader::Status::kLine &&
          !ReadColumns(line, columns, reason, warning, texts)) {
        tell(number, "", reason);
        result.header_failed = true;
        break;
      }
      planner.WriteStart(out, columns.names);
      started = true;
      if (!warning.empty()) tell(number, PlanTexts(texts)[PlanText::kWarning], warning);
      if (columns.header) continue;
    }
    ++result.rows;
    if (status == LineReader::Status::kTooLong) {
      refuse(number, Fill(PlanTexts(texts)[PlanText::kLineTooLong],
                          {std::to_string(LineReader::kMaxLine)}));
      continue;
    }
    if (!fields.Split(line, RowSeparator(line, columns), reason, texts)) {
      refuse(number, reason);
      continue;
    }
    // More fields than the header has, or than the points when no header names them, are refused
    // rather than dropped, as a stray separator may have split a price in two. Fewer fields are
    // fine.
    if (fields.size() > columns.width) {
      refuse(number, columns.named
                         ? Fill(PlanTexts(texts)[PlanText::kMoreColumns],
                                {Number(fields.size()), Number(columns.width)})
                         : Fill(PlanTexts(texts)[PlanText::kMoreValues],
                                {BoxName(kPA, texts), BoxName(kPB, texts), BoxName(kPC, texts)}));
      continue;
    }
    // A column of -1, for a point C the header doesn't name, and a column past the end of a short
    // row both read as empty. The views point into the reader's line, so they serve for this round
    // of the loop only.
    const auto field = [&](int column) {
      return column >= 0 && static_cast<std::size_t>(column) < fields.size()
                 ? fields[static_cast<std::size_t>(column)]
                 : std::string_view();
    };
    const Points points{field(columns.point[0]), field(columns.point[1]), field(columns.point[2])};
    warnings.clear();
    if (!planner.Plan(points, reason, warnings)) {
      refuse(number, reason);
      continue;
    }
    // Warnings are told once the plan has succeeded; a refused row gets its reason alone.
    for (const auto &what : warnings) tell(number, PlanTexts(texts)[PlanText::kWarning], what);
    ++result.planned;
    passed.clear();
    for (const int column : columns.passed) passed.push_back(field(column));
    planner.WritePlan(out, number, columns.names, passed);
    // Once the output has failed, further plans would be lost, so reading on is of no use.
    if (out.failed()) break;
  }
  // Empty input, or a read that failed before the first line, still gets the CSV header, so that
  // the output is a valid table without rows. After a failed header nothing is written.
  if (!started && !result.header_failed) planner.WriteStart(out);
  out.Flush();
  err.Flush();
  return result;
}

}  // namespace vantrel::cli
