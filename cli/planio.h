#pragma once
// vantrel-plan's reading and writing: setups in, plans out, as the window
// computes and shows them.
//
// A plan is computed by CalculatePlan on the texts as typed, under the
// window's mask, exactly as the Calculate click computes it, and every
// figure is written as the text its box shows: nothing is rendered again.
// Input is read and output written through fixed buffers, so the memory
// used does not grow with the number of rows.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "arith/plan.h"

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

// Lines of input, one at a time, each without its "\n" or "\r\n"; the last
// line needs no line break. A line longer than kMaxLine is skipped to its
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
  std::size_t capacity_;  // room for a longest line and its "\r\n" at least
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool skipping_ = false;  // inside a line too long to keep
  bool at_end_ = false;
  long number_ = 0;
};

using Points = std::array<std::string_view, 3>;

// Splits an input line into Point A, B and C: at commas when it has any
// (each value trimmed of blanks and tabs), else at runs of blanks and tabs.
// Values not given are empty. False when there are more than three.
bool SplitSetup(std::string_view line, Points &points);

// A header line: a letter in it, and none of its parts a number.
bool IsHeader(std::string_view line);

// A text for a message: in double quotes, bytes outside printable ASCII as
// \xNN, cut after a few dozen characters.
std::string Quoted(std::string_view text);

// Plans one setup at a time under one mask, and writes it in one format.
class Planner {
 public:
  // In a batch, a text plan is headed by the number of its input line.
  Planner(std::string_view mask, Format format, bool batch = false)
      : mask_(mask), format_(format), batch_(batch) {}

  // Judges the points as the window's Point boxes do (empty, or a number
  // as IsNumericText takes it; Point A and Point B not empty) and
  // calculates the plan. False, with the reason, when the window would
  // give no plan.
  bool Plan(const Points &points, std::string &reason);

  // The last plan's twenty texts, in the boxes' order.
  const BoxValues &boxes() const { return boxes_; }

  // What comes before the first plan: the CSV header; nothing otherwise.
  void WriteStart(Output &out) const;
  // The last plan; `line` numbers it in CSV and JSON. In text, plans after
  // the first are set off by an empty line.
  void WritePlan(Output &out, long line);

 private:
  void WriteText(Output &out, long line) const;

  std::string_view mask_;
  Format format_;
  bool batch_;
  BoxValues boxes_;
  bool written_ = false;
};

// The names of the CSV columns and JSON keys, in their order: "line",
// "places", then one per box in the boxes' order.
extern const std::array<std::string_view, 2 + kBoxCount> kColumns;

struct BatchResult {
  long rows = 0;  // input rows, the header line not counted
  long planned = 0;
  long refused = 0;
  bool read_failed = false;
  int read_error = 0;  // errno of the failed read
};

// Reads setups line by line from `in` and writes one plan per row to
// `out`, in input order; a row that gives no plan gets a line on `err`,
// "<program>: line N: <reason>", instead. An empty line is a row without
// values. Stops early when `out` fails.
BatchResult RunBatch(Source &in, Output &out, Output &err, std::string_view program,
                     std::string_view mask, Format format);

}  // namespace vantrel::cli
