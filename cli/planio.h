#pragma once
// vantrel-plan's reading and writing: setups in, plans out, as the window
// computes and shows them.
//
// A plan is computed by CalculatePlan on the texts as typed, under the
// mask of the window's mode (window/modes.h), exactly as the Calculate click computes it, and every
// figure is written as the text its box shows: nothing is rendered again.
// Input is read and output written through fixed buffers, so the memory
// used does not grow with the number of rows.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arith/numtext.h"
#include "arith/plan.h"
#include "window/texts.h"

#include "cli/position.h"

namespace vantrel::cli {

enum class Format { kText, kCsv, kJson };

// Where the bytes come from: Read gives the number of bytes read, 0 at the
// end, -1 on an error (with errno set).
class Source {
 public:
  virtual long Read(char *buffer, std::size_t size) = 0;

 protected:
  ~Source() = default;
};

// Where the bytes go: Write takes all of them, or fails (errno set).
class Sink {
 public:
  virtual bool Write(const char *data, std::size_t size) = 0;

 protected:
  ~Sink() = default;
};

// A file descriptor (on Windows a C runtime one, in binary mode).
class FdSource final : public Source {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long Read(char *buffer, std::size_t size) override;

 private:
  int fd_;
};

class FdSink final : public Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(const char *data, std::size_t size) override;

 private:
  int fd_;
};

// A text in memory, read in pieces of at most `piece` bytes.
class TextSource final : public Source {
 public:
  explicit TextSource(std::string_view text, std::size_t piece = std::size_t{1} << 20)
      : text_(text), piece_(piece) {}
  long Read(char *buffer, std::size_t size) override;

 private:
  std::string_view text_;
  std::size_t piece_;
};

// Collects what is written.
class TextSink final : public Sink {
 public:
  bool Write(const char *data, std::size_t size) override {
    text.append(data, size);
    return true;
  }
  std::string text;
};

// Buffered writing. After a failed write nothing more is written, and
// failed() tells; error_number() is the errno of that write.
class Output {
 public:
  explicit Output(Sink &sink, std::size_t capacity = std::size_t{1} << 20);
  void Put(std::string_view text);
  void Put(char c);
  void PutNumber(long number);
  // Writes what is buffered; false when this or an earlier write failed.
  bool Flush();
  bool failed() const { return failed_; }
  int error_number() const { return error_number_; }

 private:
  Sink &sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  bool failed_ = false;
  int error_number_ = 0;
};

// The text of a source as UTF-8: a UTF-8 byte order mark dropped, and a
// file that starts with a UTF-16 one (as some Windows programs export)
// read as UTF-16, little or big endian, and given as UTF-8. A code unit
// that UTF-16 cannot pair gives U+FFFD.
class TextDecoder final : public Source {
 public:
  explicit TextDecoder(Source &source) : source_(source) {}
  long Read(char *buffer, std::size_t size) override;

 private:
  enum class Encoding { kUtf8, kUtf16Le, kUtf16Be };
  long ReadUtf16(char *buffer, std::size_t size);

  Source &source_;
  Encoding encoding_ = Encoding::kUtf8;
  bool started_ = false, at_end_ = false;
  std::array<char, 4096> raw_{};
  std::size_t raw_begin_ = 0, raw_end_ = 0;
  unsigned high_surrogate_ = 0;
};

// Lines of input, one at a time, each without its line end: LF, CR LF (one
// line end) or a CR alone, as files from every system have them; the last
// line needs no line end. A line longer than kMaxLine is skipped to its
// end, never held whole, and told as kTooLong.
class LineReader {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  enum class Status { kLine, kTooLong, kEnd, kError };

  // `before_read` runs before each read from the source, which may wait:
  // the place to write out what is buffered.
  LineReader(Source &source, std::function<void()> before_read,
             std::size_t capacity = std::size_t{1} << 20);
  // On kLine, `line` stays valid until the next call.
  Status Next(std::string_view &line);
  // The number of the line last given (1 for the first), kTooLong included.
  long number() const { return number_; }

 private:
  Status Give(std::size_t length, std::size_t skip, std::string_view &line);

  Source &source_;
  std::function<void()> before_read_;
  std::size_t capacity_;  // room for a longest line and its line end at least
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool skipping_ = false;  // inside a line too long to keep
  bool after_cr_ = false;  // the last line ended in CR: a LF next is its own
  bool at_end_ = false;
  long number_ = 0;
};

// How the fields of a line are apart: at semicolons (as spreadsheets in
// languages with a decimal comma write them), at commas, or at runs of
// blanks and tabs.
enum class Separator { kSemicolon, kComma, kBlanks };

// The separator of a line: ";" when it has one outside double quotes, else
// ",", else blanks.
Separator SeparatorOf(std::string_view line);

// The fields of one line. At semicolons and commas a field may be quoted
// as RFC 4180 has it ("1.2", "a ""quoted"" word", "Smith, J."); blanks and
// tabs around a field are dropped. Blank-separated fields are never quoted.
class Fields {
 public:
  // False, with the reason, when a quoted field is not closed on its line
  // or has more than blanks between its closing quote and the separator.
  bool Split(std::string_view line, Separator separator, std::string &reason,
             const texts::Catalogue &texts = texts::kEnglish);
  std::size_t size() const { return fields_.size(); }
  std::string_view operator[](std::size_t i) const { return fields_[i]; }

 private:
  struct Span {
    bool unquoted;  // in the line itself; else in unquoted_
    std::size_t begin, length;
  };
  std::vector<Span> spans_;
  std::string unquoted_;  // quoted fields with their doubled quotes made one
  std::vector<std::string_view> fields_;
};

using Points = std::array<std::string_view, 3>;

// A text for a message: in double quotes, bytes outside printable ASCII as
// \xNN, cut after a few dozen characters.
std::string Quoted(std::string_view text, const texts::Catalogue &texts = texts::kEnglish);

// Where each value of a row stands, from the first line of the input.
struct Columns {
  bool header = false;                      // line 1 is a header, not a row
  bool named = false;                       // its fields name the points' columns
  Separator separator = Separator::kComma;  // the header's
  std::array<int, 3> point{0, 1, 2};        // Point A, B and C's columns; -1: none
  std::vector<int> passed;                  // the columns passed through, in order
  std::vector<std::string> names;           // and their names
  std::size_t width = 3;                    // the most values a row may have
};

// The columns the first line gives: a header when none of its fields holds
// a digit. Its fields may name the points' columns (Point A, A, point_a,
// PointA and point-a, in any case, and so for B and C), and then every
// other column is passed through, an unnamed one as "column_N", one with
// the name of a column the plan writes as "input_<name>". False, with the
// reason, for a
// header that names some points but not Point A and Point B, or one twice.
// `warning` tells when a header names none of them.
bool ReadColumns(std::string_view line, Columns &columns, std::string &reason, std::string &warning,
                 const texts::Catalogue &texts = texts::kEnglish);

// How the plans are made and written.
struct PlanOptions {
  std::size_t mode = 0;  // the window's mode the figures are shown in, in kModes
  Format format = Format::kText;
  bool batch = false;          // a text plan is headed by its input line
  bool decimal_comma = false;  // a point's "," is its decimal point
  std::optional<SizeRule> size;
  // The language of the messages and of the text format's captions; the
  // CSV and JSON are the same in every language.
  const texts::Catalogue *texts = &texts::kEnglish;
};

// Plans one setup at a time and writes it in one format.
class Planner {
 public:
  explicit Planner(const PlanOptions &options);

  // Judges the points as the window's Point boxes do (by the form's
  // change rule, FrmVantrel::KeepsPointText; Point A and Point B not
  // empty) and
  // calculates the plan, then its size. False, with the reason, when the
  // window would give no plan. `warnings` gets what in the plan may
  // mislead: a point with more decimals than the mode shows, a risk that
  // shows as 0, a size rounded down to 0.
  bool Plan(const Points &points, std::string &reason, std::vector<std::string> &warnings);

  // The last plan's twenty texts, in the boxes' order, and its size.
  const BoxValues &boxes() const { return boxes_; }
  const Position &position() const { return position_; }

  // What comes before the first plan: the CSV header, with the names of
  // the columns passed through; nothing otherwise.
  void WriteStart(Output &out, const std::vector<std::string> &passed = {}) const;
  // The last plan, with the values passed through; `line` numbers it in
  // CSV and JSON. In text, plans after the first are set off by an empty
  // line.
  void WritePlan(Output &out, long line, const std::vector<std::string> &names = {},
                 const std::vector<std::string_view> &passed = {});

 private:
  void WriteText(Output &out, long line, const std::vector<std::string> &names,
                 const std::vector<std::string_view> &passed) const;
  // The size's figures, in the order of kSizeColumns.
  std::array<const std::string *, 2 + kTargetCount> SizeFigures() const;

  // A frame of the window in the text format: its caption, and its boxes
  // under the captions that label them (layout::IsLabelOf), row by row
  // and, in the returns grid, column by column; kNoBox where none is.
  struct TextFrame {
    std::string_view caption;
    std::vector<std::string_view> headers;  // the columns' headers, if any
    std::vector<std::string_view> rows;     // the rows' captions
    std::vector<std::vector<int>> boxes;    // [row][column]
  };

  PlanOptions options_;
  const texts::Catalogue &texts_;
  std::vector<TextFrame> frames_;    // the window's frames as laid out, in its language
  std::size_t row_label_width_ = 0;  // the widest row caption of the frames
  // The size's captions in the text format, in the order of kSizeColumns.
  std::array<std::string, 2 + kTargetCount> size_labels_;
  BoxValues boxes_;
  Position position_;
  std::array<std::string, 3> read_;  // the points as read, decimal commas made points
  bool written_ = false;
};

// The names of the CSV columns and JSON keys, in their order: "line",
// "places", then one per box in the boxes' order; then, when the position
// is sized, kSizeColumns.
extern const std::array<std::string_view, 2 + kBoxCount> kColumns;
extern const std::array<std::string_view, 2 + kTargetCount> kSizeColumns;

struct BatchResult {
  long rows = 0;  // input rows, the header line not counted
  long planned = 0;
  long refused = 0;
  bool read_failed = false;
  int read_error = 0;          // errno of the failed read
  bool header_failed = false;  // the header gave no columns: nothing read
};

// Reads setups line by line from `in` and writes one plan per row to
// `out`, in input order; a row that gives no plan gets a line on `err`,
// "<program>: line N: <reason>", instead, and a warning "<program>: line
// N: warning: <what>". An empty line is a row without values. Stops early
// when `out` fails.
BatchResult RunBatch(Source &in, Output &out, Output &err, std::string_view program,
                     const PlanOptions &options);

}  // namespace vantrel::cli
