/*
 * Turns lines of chart points into trade plans written as text, CSV or JSON. LineReader cuts the
 * bytes of a Source into lines, SplitSetup cuts a line into three point texts, and Planner checks
 * and calculates them. Plan leaves its results in the planner's boxes and WritePlan prints those
 * same boxes, so WritePlan belongs after a Plan that returned true. Output buffers in front of a
 * Sink and remembers the first failed write, which callers ask for later instead of checking each
 * Put. RunBatch ties these together and sends refusals to a second Output.
 */
#include "cli/planio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "arith/numtext.h"
#include "window/layout.h"
#include "window/messages.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantrel::cli {

namespace {

// What a screen reader calls a box, "Point A": the name in messages.
std::string_view BoxName(int box) {
  return layout::kControls[static_cast<std::size_t>(
                               layout::kBoxControls[static_cast<std::size_t>(box)])]
      .accessible;
}

// A "\r" is not a blank here; LineReader takes off the one at a line's end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text layout, made from the window's control table: each frame of
// the plan with its caption, and in it each box under its row caption and,
// in the returns grid, its column header.
struct TextFrame {
  std::string_view caption;
  std::array<std::string_view, 4> headers{};  // the grid's columns, if any
  int columns = 1;
  std::array<std::string_view, 3> rows{};
  int row_count = 0;
  std::array<std::array<int, 4>, 3> boxes{};  // [row][column]
};

// MakeTextLayout fills this many entries without a bounds check, so the number must cover the
// frames it picks from the control table.
constexpr std::size_t kFrameCount = 4;

// Places boxes by their coordinates: a box belongs to the row whose caption has the same top and
// to the column whose header has the same left, compared exactly. The control table must therefore
// keep a box level with its caption and header. Rows and columns come out in table order.
std::array<TextFrame, kFrameCount> MakeTextLayout() {
  using layout::Kind;
  std::array<TextFrame, kFrameCount> frames{};
  std::size_t count = 0;
  for (int f = 0; f < layout::kControlCount; ++f) {
    const auto &frame = layout::kControls[static_cast<std::size_t>(f)];
    // Frames lying directly in the window are passed over; the ones nested in another container
    // become sections of the plan.
    if (frame.kind != Kind::kFrame || frame.container == layout::kWindow.name) continue;
    TextFrame &out = frames[count++];
    out.caption = frame.caption;
    std::array<int, 4> header_index{};
    std::array<int, 3> row_top{};
    int headers = 0;
    for (const auto &c : layout::kControls)
      if (c.container == frame.name && c.kind == Kind::kHeader) {
        header_index[static_cast<std::size_t>(headers)] = c.left;
        out.headers[static_cast<std::size_t>(headers++)] = c.caption;
      }
    out.columns = std::max(headers, 1);
    for (const auto &c : layout::kControls)
      if (c.container == frame.name && c.kind == Kind::kCaption) {
        row_top[static_cast<std::size_t>(out.row_count)] = c.top;
        out.rows[static_cast<std::size_t>(out.row_count++)] = c.caption;
      }
    for (const auto &c : layout::kControls) {
      if (c.container != frame.name || c.box == layout::kNoBox) continue;
      // The search stops at the rows filled so far, since the unused entries are zero and would
      // match a box whose top is 0.
      const auto row = std::find(row_top.begin(), row_top.begin() + out.row_count, c.top);
      const auto column =
          headers == 0 ? header_index.begin()
                       : std::find(header_index.begin(), header_index.begin() + headers, c.left);
      out.boxes[static_cast<std::size_t>(row - row_top.begin())]
               [static_cast<std::size_t>(column - header_index.begin())] = c.box;
    }
  }
  return frames;
}

const std::array<TextFrame, kFrameCount> &TextLayout() {
  // Built on the first call and then shared by later plans.
  static const auto frames = MakeTextLayout();
  return frames;
}

// Fills up from used to width: width 12 with 5 used gives seven blanks. A text already as wide or
// wider gets none.
void Pad(Output &out, std::size_t width, std::size_t used) {
  for (; used < width; ++used) out.Put(' ');
}

}  // namespace

// The order is fixed by the boxes: after line and places, entry 2 + i names box i. CSV columns and
// JSON keys both rely on it.
const std::array<std::string_view, 2 + kBoxCount> kColumns = {
    "line",      "places",           "point_a",          "point_b",
    "point_c",   "retracement_0382", "retracement_0618", "target_1",
    "target_2",  "target_3",         "risk_1",           "risk_2",
    "risk_3",    "reward_1",         "reward_2",         "reward_3",
    "ratio_1",   "ratio_2",          "ratio_3",          "verdict_1",
    "verdict_2", "verdict_3"};

// Gives the bytes read, 0 at the end of input or a negative number on an error, with errno telling
// which. A read broken off by a signal is tried again, and a short read is passed on as it is.
long FdSource::Read(char *buffer, std::size_t size) {
  for (;;) {
#ifdef _WIN32
    const int n = _read(fd_, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
#else
    const ssize_t n = read(fd_, buffer, size);
#endif
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

// A write may take just part of the data: of 10 bytes with 4 taken, the next round offers the
// other 6. On false, errno still holds the reason, and Output picks it up from there.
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

// Hands the text out in pieces, whatever size the caller offers: 10 bytes with a piece of 4 come
// as 4, 4 and 2, then 0 for the end.
long TextSource::Read(char *buffer, std::size_t size) {
  const std::size_t n = std::min({size, piece_, text_.size()});
  text_.copy(buffer, n);
  text_.remove_prefix(n);
  return static_cast<long>(n);
}

Output::Output(Sink &sink, std::size_t capacity)
    : sink_(sink), buffer_(new char[capacity]), capacity_(capacity) {}

// Flushes first when the text does not fit, so the bytes keep their order. With a capacity of 4096
// and 4000 held, a text of 200 waits in the emptied buffer, while one of 5000 goes straight to the
// sink.
void Output::Put(std::string_view text) {
  if (size_ + text.size() > capacity_) {
    Flush();
    if (text.size() > capacity_) {
      if (!failed_ && !sink_.Write(text.data(), text.size())) {
        failed_ = true;
        error_number_ = errno;
      }
      return;
    }
  }
  std::memcpy(buffer_.get() + size_, text.data(), text.size());
  size_ += text.size();
}

void Output::Put(char c) {
  // Flush empties the buffer even when the write fails, so there is room for the character either
  // way.
  if (size_ == capacity_) Flush();
  buffer_[size_++] = c;
}

// Digits are made from the last to the first, filling the array from its end. The magnitude is
// worked out unsigned because negating the lowest long would overflow, and the loop runs at least
// once so that 0 gives "0".
void Output::PutNumber(long number) {
  char digits[24];
  char *p = digits + sizeof digits;
  unsigned long magnitude =
      number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *--p = '-';
  Put(std::string_view(p, static_cast<std::size_t>(digits + sizeof digits - p)));
}

bool Output::Flush() {
  if (size_ > 0 && !failed_ && !sink_.Write(buffer_.get(), size_)) {
    failed_ = true;
    error_number_ = errno;
  }
  // After a failure the held bytes are dropped and later ones are no longer written, but the
  // result stays false for good.
  size_ = 0;
  return !failed_;
}

// The least capacity is the longest line with its "\r\n". Next drops held text beyond kMaxLine + 1
// bytes before it reads, so there is room for at least one byte and a read of 0 really means the
// end.
LineReader::LineReader(Source &source, std::function<void()> before_read, std::size_t capacity)
    : source_(source),
      before_read_(std::move(before_read)),
      capacity_(std::max(capacity, kMaxLine + 2)),
      buffer_(new char[capacity_]) {}

// Takes one line off the buffer and counts it, too long or not. If its beginning was dropped
// earlier, what is left here is just the tail, and the line is reported as too long once. The "\r"
// comes off before the length check, so it does not count towards kMaxLine.
LineReader::Status LineReader::Give(std::size_t length, std::size_t skip, std::string_view &line) {
  ++number_;
  const char *start = buffer_.get() + begin_;
  begin_ += length + skip;
  if (skipping_) {
    skipping_ = false;
    return Status::kTooLong;
  }
  if (length > 0 && start[length - 1] == '\r') --length;
  if (length > kMaxLine) return Status::kTooLong;
  // A view into the buffer, good until the next call of Next, which may move or overwrite these
  // bytes.
  line = std::string_view(start, length);
  return Status::kLine;
}

LineReader::Status LineReader::Next(std::string_view &line) {
  for (;;) {
    const char *start = buffer_.get() + begin_;
    if (const void *newline = std::memchr(start, '\n', end_ - begin_))
      return Give(static_cast<std::size_t>(static_cast<const char *>(newline) - start), 1, line);
    if (at_end_) {
      // Input ending in a line break gives no extra empty line: "a\nb" and "a\nb\n" both give two
      // lines. A dropped line that ran to the end still has to be reported, hence the test of
      // skipping_.
      if (begin_ == end_ && !skipping_) return Status::kEnd;
      return Give(end_ - begin_, 0, line);  // the last line, without a line break
    }
    if (end_ - begin_ > kMaxLine + 1) {  // too long, even with a "\r": drop what is held
      skipping_ = true;
      begin_ = end_ = 0;
    } else if (begin_ > 0) {
      // Moves the unfinished line to the front to make room behind it; the two ranges may overlap,
      // which memcpy does not allow.
      std::memmove(buffer_.get(), start, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    // Reached just when no whole line is held, so the hook runs before a read that may block and
    // not for each line.
    if (before_read_) before_read_();
    const long n = source_.Read(buffer_.get() + end_, capacity_ - end_);
    if (n < 0) return Status::kError;
    if (n == 0) at_end_ = true;
    end_ += static_cast<std::size_t>(n);
  }
}

// One comma anywhere makes commas the separators, and then empty values count: "1.1,,1.3" has an
// empty B, while "1.1  1.3" is A and B. Values left out stay empty for Plan to judge. False means
// a fourth value, and a comma after the third is enough for that.
bool SplitSetup(std::string_view line, Points &points) {
  points = {};
  std::size_t count = 0;
  if (line.find(',') != std::string_view::npos) {
    for (;;) {
      const auto comma = line.find(',');
      if (count == points.size()) return false;
      points[count++] = Trimmed(line.substr(0, comma));
      if (comma == std::string_view::npos) return true;
      line.remove_prefix(comma + 1);
    }
  }
  for (std::size_t i = 0; i < line.size();) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (count == points.size()) return false;
    points[count++] = line.substr(i, end - i);
    i = end;
  }
  return true;
}

// A line with a letter and no number in it. "Point A,Point B" is a header, but "1.2,abc" is not,
// so it goes on to be refused with a reason instead of vanishing.
bool IsHeader(std::string_view line) {
  const bool letter = std::any_of(line.begin(), line.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  if (!letter) return false;
  // Names of any number, at commas or blanks ("Point A" a name or two):
  // every part counts.
  const bool commas = line.find(',') != std::string_view::npos;
  for (std::size_t i = 0; i <= line.size();) {
    std::size_t end = i;
    while (end < line.size() && (commas ? line[end] != ',' : !IsBlank(line[end]))) ++end;
    if (IsNumericText(Trimmed(line.substr(i, end - i)))) return false;
    i = end + 1;
  }
  return true;
}

// Keeps a refusal on one line of plain ASCII whatever the input held: a tab becomes \x09, and a
// text of 50 bytes shows its first 40 followed by its size.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Unsigned, because a negative char would make c >> 4 a negative index into kHex.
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
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Tells the first problem found and sets reason just when it returns false. Texts that are not
// numbers come before empty boxes, so a bad C is named even when A is missing. An empty C passes
// both checks.
bool Planner::Plan(const Points &points, std::string &reason) {
  for (int i = 0; i < 3; ++i) {
    const auto text = points[static_cast<std::size_t>(i)];
    if (!text.empty() && !IsNumericText(text)) {
      reason = std::string(BoxName(kPA + i)) + " is not a number: " + Quoted(text);
      return false;
    }
  }
  if (points[0].empty() || points[1].empty()) {
    const std::string which =
        points[0].empty() && points[1].empty()
            ? std::string(BoxName(kPA)) + " and " + std::string(BoxName(kPB)) + " are empty"
            : std::string(BoxName(points[0].empty() ? kPA : kPB)) + " is empty";
    reason = std::string(messages::kMissingValuesTitle) + ": " +
             std::string(messages::kMissingValuesText) + " (" + which + ")";
    return false;
  }
  for (std::size_t i = 0; i < points.size(); ++i)
    boxes_.text[static_cast<std::size_t>(kPA) + i].assign(points[i]);
  // True is the failure here, unlike the result of Plan itself.
  if (CalculatePlan(boxes_, mask_)) {
    reason = std::string(messages::kCalculationFailedTitle) + ": " +
             std::string(messages::kCalculationFailedText);
    return false;
  }
  return true;
}

void Planner::WriteStart(Output &out) const {
  if (format_ != Format::kCsv) return;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) out.Put(',');
    out.Put(kColumns[i]);
  }
  out.Put('\n');
}

// The line and the places go out as bare JSON numbers and the boxes as strings, which keeps their
// trailing zeros. The blank line between plans belongs to the text format alone.
void Planner::WritePlan(Output &out, long line) {
  const char places = mask_ == kMask2 ? '2' : '4';
  switch (format_) {
    case Format::kText:
      if (written_) out.Put('\n');
      WriteText(out, line);
      break;
    case Format::kCsv:
      out.PutNumber(line);
      out.Put(',');
      out.Put(places);
      for (const auto &text : boxes_.text) {
        out.Put(',');
        out.Put(text);
      }
      out.Put('\n');
      break;
    case Format::kJson:
      out.Put("{\"line\":");
      out.PutNumber(line);
      out.Put(",\"places\":");
      out.Put(places);
      for (std::size_t i = 0; i < boxes_.text.size(); ++i) {
        // The texts are the plan's own: digits, ".", "-" and the verdicts,
        // nothing that needs an escape.
        out.Put(",\"");
        out.Put(kColumns[2 + i]);
        out.Put("\":\"");
        out.Put(boxes_.text[i]);
        out.Put('"');
      }
      out.Put("}\n");
      break;
  }
  written_ = true;
}

// Measures before it writes. The label width is taken over all frames, so their first columns line
// up, while the other widths are worked out frame by frame. With a longest row caption of 12 it is
// 14, and a caption of 5 is followed by 9 blanks.
void Planner::WriteText(Output &out, long line) const {
  const auto &frames = TextLayout();
  constexpr std::size_t kIndent = 2, kGap = 2;
  std::size_t label_width = 0;
  for (const auto &frame : frames)
    for (int r = 0; r < frame.row_count; ++r)
      label_width = std::max(label_width, frame.rows[static_cast<std::size_t>(r)].size());
  label_width += kGap;

  if (batch_) {
    out.Put("Line ");
    out.PutNumber(line);
    out.Put(", ");
  }
  out.Put(mask_ == kMask2 ? "2 Decimal Places" : "4 Decimal Places");
  out.Put('\n');
  for (const auto &frame : frames) {
    const auto columns = static_cast<std::size_t>(frame.columns);
    std::array<std::size_t, 4> width{};
    for (std::size_t c = 0; c < columns; ++c) {
      width[c] = frame.headers[c].size();
      for (int r = 0; r < frame.row_count; ++r)
        width[c] = std::max(
            width[c],
            boxes_.text[static_cast<std::size_t>(frame.boxes[static_cast<std::size_t>(r)][c])]
                .size());
    }
    out.Put('\n');
    out.Put(frame.caption);
    out.Put('\n');
    // A row of texts, each but the last filled up to its column's width.
    const auto row = [&](std::string_view label, const auto &text_of) {
      Pad(out, kIndent, 0);
      out.Put(label);
      Pad(out, label_width, label.size());
      for (std::size_t c = 0; c < columns; ++c) {
        const std::string_view text = text_of(c);
        out.Put(text);
        // The last column is not filled up, so lines do not end in blanks.
        if (c + 1 < columns) Pad(out, width[c] + kGap, text.size());
      }
      out.Put('\n');
    };
    // The empty label keeps the headers above their columns. A frame without headers skips this
    // row.
    if (!frame.headers[0].empty()) row("", [&](std::size_t c) { return frame.headers[c]; });
    for (int r = 0; r < frame.row_count; ++r)
      row(frame.rows[static_cast<std::size_t>(r)], [&](std::size_t c) -> std::string_view {
        // The return type hands on the box's own characters; a deduced one would be a copy, gone
        // before the row is written.
        return boxes_.text[static_cast<std::size_t>(frame.boxes[static_cast<std::size_t>(r)][c])];
      });
  }
}

BatchResult RunBatch(Source &in, Output &out, Output &err, std::string_view program,
                     std::string_view mask, Format format) {
  BatchResult result;
  Planner planner(mask, format, true);
  // Both outputs are flushed before more input is awaited, so someone typing setups sees the
  // answer to one line before entering the next.
  LineReader reader(in, [&] {
    out.Flush();
    err.Flush();
  });
  std::string reason;
  const auto refuse = [&](long line, std::string_view why) {
    ++result.refused;
    err.Put(program);
    err.Put(": line ");
    err.PutNumber(line);
    err.Put(": ");
    err.Put(why);
    err.Put('\n');
  };
  planner.WriteStart(out);
  std::string_view line;
  for (;;) {
    const auto status = reader.Next(line);
    if (status == LineReader::Status::kEnd) break;
    if (status == LineReader::Status::kError) {
      result.read_failed = true;
      // Taken before the flushes below, which may change errno.
      result.read_error = errno;
      break;
    }
    const long number = reader.number();
    if (status == LineReader::Status::kTooLong) {
      ++result.rows;
      refuse(number, "the line is longer than " + std::to_string(LineReader::kMaxLine) + " bytes");
      continue;
    }
    if (number == 1) {
      constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
      if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
      if (IsHeader(line)) continue;
    }
    ++result.rows;
    Points points;
    // An empty line is not skipped: it splits into three empty points, and Plan refuses it.
    if (!SplitSetup(line, points)) {
      refuse(number, "more than three values (Point A, Point B, Point C)");
      continue;
    }
    if (!planner.Plan(points, reason)) {
      refuse(number, reason);
      continue;
    }
    ++result.planned;
    planner.WritePlan(out, number);
    if (out.failed()) break;
  }
  // A last line without a line break is planned after the final read, so the hook has not flushed
  // it.
  out.Flush();
  err.Flush();
  return result;
}

}  // namespace vantrel::cli
