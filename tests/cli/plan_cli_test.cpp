// vantrel-plan against the window: the shared plan examples typed into the
// form through a recording view and given to the program, in both modes and
// all three formats, every text compared. Then the batch reader on bad
// input (every row accounted for), the exit statuses and the I/O failures.
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "window/frmvantrel.h"
#include "window/layout.h"

#include "cli/planio.h"
#include "plan_examples.h"
#include "recording_shell.h"
#include "recording_view.h"

namespace {

namespace fs = std::filesystem;
namespace layout = vantrel::layout;
using vantrel::testing::PlanExample;

// A folder of its own per case: CTest runs the cases as parallel processes.
class TempFolder {
 public:
  // The name joins a random number with a clock reading, so two processes starting together still
  // get different folders. create_directories does not fail on a folder that already exists, so
  // nothing but the name keeps the cases apart.
  TempFolder()
      : path_(fs::temp_directory_path() /
              ("vantrel-plan-test-" + std::to_string(std::random_device{}()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    fs::create_directories(path_);
  }
  // Everything in the folder goes with the object, so a file must be read before its TempFolder
  // leaves scope. RunPlan copies both outputs into strings first.
  ~TempFolder() { fs::remove_all(path_); }
  // A copy would name the same folder, and the first of the two destroyed would delete it under
  // the other.
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  const fs::path &path() const { return path_; }

 private:
  fs::path path_;
};

// Gives the bytes unchanged, line ends included. A file that cannot be opened reads as an empty
// string, which RunPlan relies on when a redirect means "out" was never created.
std::string ReadFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Between single quotes the shell takes every character as it is, except the quote itself. That
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An
// empty argument becomes '' and so still reaches the program, as the empty_C case needs.
std::string ShellQuoted(const std::string &arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Ran {
  // The exit status, or 128 plus the signal number if a signal ended the run.
  int status = -1;
  std::string out, err;
};

// Runs vantrel-plan with `args`, `input` on its standard input; `redirect`
// replaces the capture of its standard output (">&-" closes it).
Ran RunPlan(const std::vector<std::string> &args, const std::string &input = "",
            const std::string &redirect = "") {
  // Each run has its own folder, which must live until both outputs have been read back below.
  TempFolder folder;
  const fs::path in = folder.path() / "in", out = folder.path() / "out",
                 err = folder.path() / "err";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the shell opens it for reading.
  std::ofstream(in, std::ios::binary) << input;
  std::string command = ShellQuoted(VANTREL_PLAN);
  for (const auto &arg : args) command += " " + ShellQuoted(arg);
  // The redirect goes in unquoted because it is shell syntax. Quoted, ">&-" would reach the
  // program as one more argument.
  command += " <" + ShellQuoted(in.string()) + " 2>" + ShellQuoted(err.string()) + " " +
             (redirect.empty() ? ">" + ShellQuoted(out.string()) : redirect);
  const int raw = std::system(command.c_str());
  Ran run;
  // std::system returns a wait status, not an exit code. A crash by signal 11 gives 139, which
  // cannot be mistaken for the 0, 1 or 2 that the tests expect.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

// A separator at the very end adds no empty part: "a\nb\n" gives two parts, and an empty text
// gives none. The line counts in the tests depend on this. An empty last CSV column would be
// dropped too, and so show up as a wrong column count.
std::vector<std::string> Split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// The form's twenty texts after the example's points are typed and
// Calculate is clicked, in the given mode.
std::array<std::string, vantrel::kBoxCount> FormTexts(const PlanExample &e, bool two_decimals) {
  // The shell and the view come before the form that is built on them, so they are also destroyed
  // after it.
  vantrel::testing::RecordingShell shell;
  vantrel::testing::RecordingView view;
  vantrel::FrmVantrel form(view, shell, fs::temp_directory_path());
  // The view exists before the form, so its pointer back can only be set here, ahead of the first
  // call to the form.
  view.form = &form;
  form.Load();
  // Only the two-place mode needs a click; the four-place mode is the one the form is in after
  // Load.
  if (two_decimals) form.Clicked(layout::kLbl2);
  // The box numbers double as indexes into the typed texts, the same three that PointArgs passes
  // as typed[0] to typed[2].
  for (int box = vantrel::kPA; box <= vantrel::kPC; ++box)
    view.Type(box, e.typed[static_cast<std::size_t>(box)]);
  form.Clicked(layout::kLblCal);
  // A message here would mean that the form refused the example, and its texts could not serve as
  // the expected ones.
  EXPECT_TRUE(view.messages.empty());
  return view.text;
}

std::vector<std::string> PointArgs(const PlanExample &e, bool two_decimals,
                                   const std::string &format) {
  // The points come last, in the order A, B, C, since the program tells them apart by position
  // alone.
  return {"--places", two_decimals ? "2" : "4", "--format", format, e.typed[0], e.typed[1],
          e.typed[2]};
}

// The boxes in the order the text format shows them: the three frames of
// single boxes, then the returns grid row by row.
constexpr std::array<int, vantrel::kBoxCount> kTextOrder = {
    vantrel::kPA,      vantrel::kPB,      vantrel::kPC,      vantrel::kTrace1, vantrel::kTrace2,
    vantrel::kTarget1, vantrel::kTarget2, vantrel::kTarget3, vantrel::kRisk1,  vantrel::kRew1,
    vantrel::kRatio1,  vantrel::kYN1,     vantrel::kRisk2,   vantrel::kRew2,   vantrel::kRatio2,
    vantrel::kYN2,     vantrel::kRisk3,   vantrel::kRew3,    vantrel::kRatio3, vantrel::kYN3};

// The texts of the text format's value rows: what follows the row caption,
// its columns apart by two blanks or more.
std::vector<std::string> TextFigures(const std::string &out) {
  std::vector<std::string> figures;
  for (const auto &line : Split(out, '\n')) {
    // A value row has exactly two blanks in front. "Chart Points" has none, and the header of the
    // grid has twelve, so both are passed over.
    if (!line.starts_with("  ") || line.starts_with("   "))
      continue;  // captions, the grid's header
    std::vector<std::string> columns;
    for (std::size_t i = 2; i < line.size();) {
      // Only a gap of two blanks ends a column, so "Target 1" and "Dont Trade" each stay in one
      // piece.
      const auto gap = line.find("  ", i);
      // In the last column gap is npos. The length is then far too large, and substr cuts it at
      // the end of the line.
      columns.push_back(line.substr(i, gap - i));
      if (gap == std::string::npos) break;
      i = line.find_first_not_of(' ', gap);
    }
    // The first column is the caption and is dropped. The row "  Target 1  .0236  .0481   2.
    // Dont Trade" leaves four texts. Over the whole plan that makes 3 points, 2 levels, 3 targets
    // and 3 times 4 returns, 20 in all.
    figures.insert(figures.end(), columns.begin() + 1, columns.end());
  }
  return figures;
}

struct ModeCase {
  PlanExample example;
  bool two_decimals;
};

// googletest finds this by the type's namespace and uses it to show the parameter of a failing
// case; otherwise it would print raw bytes.
void PrintTo(const ModeCase &c, std::ostream *os) {
  *os << c.example.name << (c.two_decimals ? " in 2 places" : " in 4 places");
}

// Each example also runs in the mode its recorded texts are not for. There the form alone says
// what the program should print.
std::vector<ModeCase> BothModes() {
  std::vector<ModeCase> cases;
  for (const auto &e : vantrel::testing::kPlanExamples)
    for (const bool two : {false, true}) cases.push_back({e, two});
  return cases;
}

class SameAsTheWindow : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SameAsTheWindow, InEveryFormat) {
  const auto &[e, two] = GetParam();
  const auto form = FormTexts(e, two);
  // The recorded texts hold for one mode only. Where they apply, the form is checked against them
  // first, and a mismatch ends the case, so that a wrong form is not used to judge the program.
  if (two == e.two_decimals) {
    for (std::size_t i = 0; i < form.size(); ++i) ASSERT_EQ(form[i], e.shown[i]) << i;
  }

  const Ran csv = RunPlan(PointArgs(e, two, "csv"));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto lines = Split(csv.out, '\n');
  ASSERT_EQ(lines.size(), 2u) << csv.out;
  const auto header = Split(lines[0], ',');
  const auto row = Split(lines[1], ',');
  // Two columns, line and places, stand before the twenty boxes. The sizes are asserted because
  // the loops below index both rows without a check.
  ASSERT_EQ(header.size(), 2 + form.size());
  ASSERT_EQ(row.size(), 2 + form.size()) << lines[1];
  EXPECT_EQ(row[0], "1");
  EXPECT_EQ(row[1], two ? "2" : "4");
  for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(row[2 + i], form[i]) << header[2 + i];

  const Ran json = RunPlan(PointArgs(e, two, "json"));
  ASSERT_EQ(json.status, 0) << json.err;
  // The keys come from the CSV header, so both formats must use the same names. Line and places
  // are bare numbers, while the figures are strings and keep forms such as ".0236". Comparing the
  // whole text also fixes the key order and the single line break.
  std::string expected = std::string("{\"line\":1,\"places\":") + (two ? "2" : "4");
  for (std::size_t i = 0; i < form.size(); ++i)
    expected += ",\"" + header[2 + i] + "\":\"" + form[i] + "\"";
  EXPECT_EQ(json.out, expected + "}\n");

  const Ran text = RunPlan(PointArgs(e, two, "text"));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with(two ? "2 Decimal Places\n" : "4 Decimal Places\n"));
  const auto figures = TextFigures(text.out);
  ASSERT_EQ(figures.size(), kTextOrder.size()) << text.out;
  // The text format shows the boxes in another order than their numbers, so each figure is looked
  // up through kTextOrder. Figure 8, for instance, is the risk of the first target.
  for (std::size_t i = 0; i < figures.size(); ++i)
    EXPECT_EQ(figures[i], form[static_cast<std::size_t>(kTextOrder[i])]) << text.out;

  // The same setup as a row of a batch, blank-separated.
  const std::string line = std::string(e.typed[0]) + " " + e.typed[1] + " " + e.typed[2] + "\n";
  const Ran batch = RunPlan({"--batch", "--format", "csv", "--places", two ? "2" : "4"}, line);
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, csv.out);
}

INSTANTIATE_TEST_SUITE_P(Examples, SameAsTheWindow, ::testing::ValuesIn(BothModes()));

// The plan of 1.2, 1.3, 1.2481 as text.
constexpr const char *kPlanText =
    "4 Decimal Places\n"
    "\n"
    "Chart Points\n"
    "  Point A   1.2\n"
    "  Point B   1.3\n"
    "  Point C   1.2481\n"
    "\n"
    "Retracement Levels\n"
    "  0.382     1.2618\n"
    "  0.618     1.2382\n"
    "\n"
    "Targets\n"
    "  Target 1  1.3099\n"
    "  Target 2  1.3481\n"
    "  Target 3  1.4099\n"
    "\n"
    "Potential Returns\n"
    "            Risk   Reward  Ratio  Trade/No Trade\n"
    "  Target 1  .0236  .0481   2.     Dont Trade\n"
    "  Target 2  .0236  .0863   3.7    Trade\n"
    "  Target 3  .0236  .1481   6.3    Trade\n";

// Run without options, so this also fixes the defaults: text format and four places.
TEST(PlanText, IsAlignedUnderTheWindowsCaptions) {
  const Ran run = RunPlan({"1.2", "1.3", "1.2481"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kPlanText);
}

TEST(PlanText, InABatchHeadsEachPlanWithItsLine) {
  const Ran run = RunPlan({"--batch"}, "1.2 1.3 1.2481\nx\n1.2,1.3,1.2481\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Line 1, " + std::string(kPlanText) + "\nLine 3, " + kPlanText);
}

// Each input line and what becomes of it: a plan whose Point A shows
// `point_a`, a header skipped, or a refusal whose message has `error`.
struct LineCase {
  std::string line;  // without its line end
  // Null here and in error both means a line that yields neither output, as the header does.
  const char *point_a;
  const char *error;
};

// Just over a megabyte, far beyond the limit of 4096 bytes. It must stand before kBadInput, which
// copies it: objects in one file are initialized in the order they are written.
const std::string kLongLine = "1.2,1.3," + std::string(1 << 20, '9');

// The position in the list is the line number, so the real header must stay first and "A,B,C"
// anywhere else. The string with a zero byte gives its length, 8, since it would otherwise end at
// that byte. The two values of 308 nines each fit a double, being near 1e308, but the distance
// between them, near 2e308, does not.
const std::vector<LineCase> kBadInput = {
    {"Point A,Point B,Point C", nullptr, nullptr},  // the header
    {"1.2,1.3,", "1.2", nullptr},
    {"", nullptr, "Missing Values: Please enter all three Chart Values (Point A and Point B"},
    {"1.2 1.3 1.2481\r", "1.2", nullptr},
    {"\t1.2\t\t1.3  ", "1.2", nullptr},
    {" 1.2 , 1.3 , 1.25 ", "1.2", nullptr},
    {",1.3", nullptr, "Missing Values: Please enter all three Chart Values (Point A is empty)"},
    {"1.2", nullptr, "(Point B is empty)"},
    {kLongLine, nullptr, "the line is longer than 4096 bytes"},
    {"-1.2,-1.3", "-1.2", nullptr},
    {"1,2345 1.3", nullptr, "Point B is not a number: \"2345 1.3\""},  // a comma splits
    {"1 .2,1.3", nullptr, "Point A is not a number: \"1 .2\""},
    {"+1.2,1.3", nullptr, "Point A is not a number: \"+1.2\""},
    {"1.2,1e3", nullptr, "Point B is not a number: \"1e3\""},
    {"1.2,1.3,\xC3\x28", nullptr, "Point C is not a number: \"\\xc3(\""},
    {std::string("1.2\0,1.3", 8), nullptr, "Point A is not a number: \"1.2\\x00\""},
    {"1.2,1.3,1.2,1.3", nullptr, "more than three values"},
    {"1.2;1.3", nullptr, "Point A is not a number"},
    {"-" + std::string(308, '9') + "," + std::string(308, '9'), nullptr,
     "Calculation Failed: The chart values are too large to calculate."},
    {"A,B,C", nullptr, "Point A is not a number: \"A\""},  // a header only on line 1
    {"1.2,1.3,1.25", "1.2", nullptr},                      // the last, without a line break
};

TEST(PlanBatch, AccountsForEveryRowOfBadInput) {
  std::string input = "\xEF\xBB\xBF";  // a byte order mark, as some editors write
  // The last line gets no line break, to show that the reader does not lose it.
  for (std::size_t i = 0; i < kBadInput.size(); ++i)
    input += kBadInput[i].line + (i + 1 < kBadInput.size() ? "\n" : "");
  const Ran run = RunPlan({"--batch", "-", "--format", "csv"}, input);
  EXPECT_EQ(run.status, 1);
  const auto rows = Split(run.out, '\n');
  const auto errors = Split(run.err, '\n');
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows[0].starts_with("line,places,point_a,"));
  // Two cursors move on separately, one per output. Rows start at 1 because rows[0] holds the
  // column names.
  std::size_t row = 1, error = 0;
  for (std::size_t i = 0; i < kBadInput.size(); ++i) {
    const auto &c = kBadInput[i];
    // Skipped and refused lines keep their numbers, so the first plan, from the second line,
    // starts with "2,4,1.2,".
    const std::string number = std::to_string(i + 1);
    SCOPED_TRACE("line " + number);
    if (c.point_a) {
      ASSERT_LT(row, rows.size());
      EXPECT_TRUE(rows[row++].starts_with(number + ",4," + c.point_a + ","));
    } else if (c.error) {
      ASSERT_LT(error, errors.size());
      const std::string &message = errors[error++];
      EXPECT_TRUE(message.starts_with("vantrel-plan: line " + number + ": ")) << message;
      EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
  }
  // Both cursors must end exactly at the end. Otherwise the program printed a row or a message
  // that no input line accounts for.
  EXPECT_EQ(row, rows.size()) << run.out;
  EXPECT_EQ(error, errors.size()) << run.err;
  EXPECT_LT(run.err.size(), 2000u);  // the long line is not repeated
}

TEST(PlanBatch, ReadsAFileAndWritesJsonInInputOrder) {
  TempFolder folder;
  const auto file = folder.path() / "setups.txt";
  std::ofstream(file, std::ios::binary) << "1.2,1.3\r\n1,2\r\n";
  const Ran run = RunPlan({"--format=json", "--batch", file.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto rows = Split(run.out, '\n');
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].starts_with("{\"line\":1,\"places\":4,\"point_a\":\"1.2\",")) << rows[0];
  // A whole number is shown with its decimal point, so the typed 1 comes out as "1.".
  EXPECT_TRUE(rows[1].starts_with("{\"line\":2,\"places\":4,\"point_a\":\"1.\",")) << rows[1];
  EXPECT_EQ(run.err, "");
}

// No lines at all is not an error: the status is 0 and the column names are still written.
TEST(PlanBatch, EmptyInputGivesTheHeaderAlone) {
  const Ran run = RunPlan({"--batch", "--format", "csv"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Split(run.out, '\n').size(), 1u);
}

struct StatusCase {
  const char *name;
  std::vector<std::string> args;
  std::string redirect;
  int status;
  // An empty text matches any output, so "" here, as in err, means that nothing is checked.
  const char *out;  // a text the output starts with
  const char *err;  // a text in standard error
};

void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

class PlanStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PlanStatus, IsTold) {
  const auto &c = GetParam();
  // Every case gets this input, but it matters only where standard input is read as a batch, as in
  // full_disk.
  const Ran run = RunPlan(c.args, "1.2,1.3\n", c.redirect);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
  EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
}

// Status 0 is success, 1 a refused value, 2 wrong usage or failed input or output. "-5" must pass
// as a point while "-x" is an unknown option. /dev/full fails every write as a full disk would.
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanStatus,
    ::testing::Values(
        StatusCase{"negative_points", {"-5", "-4", "--format", "csv"}, "", 0, "line,", ""},
        StatusCase{"after_double_dash", {"--format=csv", "--", "-5", "-4"}, "", 0, "line,", ""},
        StatusCase{"empty_C", {"1.2", "1.3", ""}, "", 0, "4 Decimal Places", ""},
        StatusCase{"missing_B", {"1.2", ""}, "", 1, "", "Missing Values"},
        StatusCase{"not_a_number", {"1,2", "1.3"}, "", 1, "", "Point A is not a number"},
        StatusCase{"one_point", {"1.2"}, "", 2, "", "give two or three chart points"},
        StatusCase{"four_points", {"1", "2", "3", "4"}, "", 2, "", "give two or three"},
        StatusCase{"unknown_option", {"-x", "1", "2"}, "", 2, "", "unknown option '-x'"},
        StatusCase{"bad_places", {"--places", "3", "1", "2"}, "", 2, "", "4 or 2"},
        StatusCase{"bad_format", {"--format=xml", "1", "2"}, "", 2, "", "text, csv or json"},
        StatusCase{"value_missing", {"1", "2", "--places"}, "", 2, "", "needs a value"},
        StatusCase{"batch_and_points", {"--batch", "-", "1", "2"}, "", 2, "", "not from"},
        StatusCase{"missing_file", {"--batch", "/nonexistent/setups"}, "", 2, "", "cannot open"},
        StatusCase{"folder_as_file", {"--batch", "/"}, "", 2, "", "cannot read /"},
        StatusCase{"closed_output", {"1", "2"}, ">&-", 2, "", "cannot write the plans"},
        StatusCase{"full_disk", {"--batch"}, ">/dev/full", 2, "", "No space left on device"},
        StatusCase{"help", {"--help"}, "", 0, "Usage: vantrel-plan", ""},
        StatusCase{"version", {"--version"}, "", 0, "vantrel-plan " VANTREL_VERSION "\n", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The reader in process, given its input in pieces of every size from one
// byte up: the same rows and messages, whatever the pieces.
TEST(PlanReader, GivesTheSameRowsWhateverThePieces) {
  // Lines of exactly the longest length kept, with and without "\r", and
  // one byte over it.
  const std::size_t max = vantrel::cli::LineReader::kMaxLine;
  // "1.2,1.3," is 8 bytes, so the blanks fill the line to exactly the limit. They also leave Point
  // C empty, which is allowed.
  const std::string longest = "1.2,1.3," + std::string(max - 8, ' ');
  const std::string input = "a b c\n1 2\n" + longest + "\n" + longest + "\r\n" + longest +
                            " \n\n1.2 1.3\r\n" + longest + " ";
  std::string first_out, first_err;
  // One byte at a time parts each "\r" from its "\n". The sizes next to the limit make pieces end
  // just before and just after it, and the last gives the whole input at once.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, max - 1, max + 1, input.size()}) {
    SCOPED_TRACE(piece);
    vantrel::cli::TextSource in(input, piece);
    vantrel::cli::TextSink out_text, err_text;
    vantrel::cli::Output out(out_text, 64), err(err_text, 64);
    // The sinks are read below while out and err still exist, so RunBatch must have passed on
    // everything by the time it returns.
    const auto result =
        vantrel::cli::RunBatch(in, out, err, "p", vantrel::kMask4, vantrel::cli::Format::kCsv);
    EXPECT_EQ(result.rows, 7);
    EXPECT_EQ(result.planned, 4);
    EXPECT_EQ(err_text.text,
              "p: line 5: the line is longer than 4096 bytes\n"
              "p: line 6: Missing Values: Please enter all three Chart Values (Point A and "
              "Point B are empty)\n"
              "p: line 8: the line is longer than 4096 bytes\n");
    // The first round sets the text that the later rounds are held against.
    if (first_out.empty()) first_out = out_text.text;
    EXPECT_EQ(out_text.text, first_out);
  }
  // The column names and the four plans.
  EXPECT_EQ(Split(first_out, '\n').size(), 5u);
}

}  // namespace
