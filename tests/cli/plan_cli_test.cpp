// vantrel-plan against the window: the shared plan examples typed into the
// form through a recording view and given to the program, in both modes and
// all three formats, every text compared. Then the batch reader on bad
// input (every row accounted for), the exit statuses and the I/O failures.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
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
#include "window/texts.h"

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
  // The random number and the clock together make the name, so two processes that start at the
  // same moment still get different folders. The clock's count also changes between two folders
  // made one after the other in one process.
  TempFolder()
      : path_(fs::temp_directory_path() /
              ("vantrel-plan-test-" + std::to_string(std::random_device{}()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  // A copy would name the same folder, and whichever of the two was destroyed first would delete
  // it under the other.
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  const fs::path &path() const { return path_; }

 private:
  fs::path path_;
};

// Binary mode keeps "\r" and bytes such as 0 or 0xFF as they were written, which the comparisons
// need. A file that cannot be opened reads as "", so RunPlan gives an empty `out` when a redirect
// kept the capture file from being made.
std::string ReadFile(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Between single quotes the shell expands nothing, so semicolons, blanks and double quotes reach
// the program unchanged. A single quote has to leave the quotes for a moment: a'b becomes
// 'a'\''b'. An empty argument becomes '' and still counts as an argument, which the cases with an
// empty point rely on.
std::string ShellQuoted(const std::string &arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The result of one run of the program. The status is its exit status, or 128 plus the signal's
// number if a signal ended the shell that ran it.
struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs vantrel-plan with `args`, `input` on its standard input; `redirect`
// replaces the capture of its standard output (">&-" closes it). The
// variables that name a language are unset, whatever the test's own
// environment has, but for those `language` sets ("LANG=de_DE.UTF-8").
Ran RunPlan(const std::vector<std::string> &args, const std::string &input = "",
            const std::string &redirect = "", const std::string &language = "") {
  // The three files live only as long as this call: their texts are copied into the result before
  // the folder is deleted on return.
  TempFolder folder;
  const fs::path in = folder.path() / "in", out = folder.path() / "out",
                 err = folder.path() / "err";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the command below reads the file.
  std::ofstream(in, std::ios::binary) << input;
  // `language` goes in unquoted on purpose: the shell splits "LC_ALL=C LANG=de_DE.UTF-8" into two
  // assignments, and env applies them after its removals. VANTREL_PLAN is the path of the program
  // under test and is quoted like an argument.
  std::string command = "env -u VANTREL_LANG -u LC_ALL -u LC_MESSAGES -u LANG " + language + " " +
                        ShellQuoted(VANTREL_PLAN);
  for (const auto &arg : args) command += " " + ShellQuoted(arg);
  // Standard input always comes from the file, an empty one if no input was given, so a run cannot
  // wait on a terminal. `redirect` is unquoted because the shell has to act on it; with it the
  // `out` file is not created and run.out stays empty.
  command += " <" + ShellQuoted(in.string()) + " 2>" + ShellQuoted(err.string()) + " " +
             (redirect.empty() ? ">" + ShellQuoted(out.string()) : redirect);
  const int raw = std::system(command.c_str());
  Ran run;
  // std::system gives a wait status, not an exit status, so it has to be taken apart. A signal
  // becomes 128 plus its number, as shells report it, and cannot be mistaken for the 0, 1 or 2 the
  // tests expect.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

// A separator at the very end adds no empty part: "a\nb\n" gives two parts, "a,,b" three, "a,b,"
// only two, and "" none. The line counts in the tests depend on this. It knows nothing of CSV
// quotes, so a row may be split at commas only if no field of it holds one.
std::vector<std::string> Split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// The form's twenty texts after the example's points are typed and
// Calculate is clicked, in the given mode.
std::array<std::string, vantrel::kBoxCount> FormTexts(const PlanExample &e, bool two_decimals) {
  // The form takes the view in its constructor, so the view can get its pointer back to the form
  // only afterwards, and it is set before Load so that it is there for all that follows.
  vantrel::testing::RecordingShell shell;
  vantrel::testing::RecordingView view;
  vantrel::FrmVantrel form(view, shell, fs::temp_directory_path());
  view.form = &form;
  form.Load();
  // The mode is chosen before anything is typed, so the points are entered and calculated under
  // the mode that is to be compared.
  if (two_decimals) form.Clicked(layout::kLbl2);
  // The loop needs kPA to kPC to be consecutive and to be the indexes of the three typed points as
  // well.
  for (int box = vantrel::kPA; box <= vantrel::kPC; ++box)
    view.Type(box, e.typed[static_cast<std::size_t>(box)]);
  form.Clicked(layout::kLblCal);
  // A message would mean the form refused the points, and its texts would then be no plan to
  // compare with. EXPECT is used because ASSERT returns without a value, which a function with a
  // result does not allow.
  EXPECT_TRUE(view.messages.empty());
  return view.text;
}

std::vector<std::string> PointArgs(const PlanExample &e, bool two_decimals,
                                   const std::string &format) {
  // Point C is passed even when the example leaves it empty. It then arrives as an empty argument,
  // which the program takes as a point not given.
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
    // A value row starts with exactly two blanks. Group captions start with none, and the header
    // of the returns grid is indented further, so both drop out here along with the empty lines.
    if (!line.starts_with("  ") || line.starts_with("   "))
      continue;  // captions, the grid's header
    std::vector<std::string> columns;
    // Two blanks end a column, while a single one belongs to it. "  Target 1  .0236  .0481   2.
    // Dont Trade" gives "Target 1", ".0236", ".0481", "2." and "Dont Trade". Wider gaps, which
    // come from the alignment, are skipped whole.
    for (std::size_t i = 2; i < line.size();) {
      const auto gap = line.find("  ", i);
      // In the last column `gap` is npos, and the huge count that results is cut by substr to the
      // end of the line.
      columns.push_back(line.substr(i, gap - i));
      if (gap == std::string::npos) break;
      i = line.find_first_not_of(' ', gap);
    }
    // The first column is the row's caption and is left out. The rows of kPlanText give 3 points,
    // 2 levels, 3 targets and 3 × 4 returns, which makes the twenty figures that kTextOrder names.
    figures.insert(figures.end(), columns.begin() + 1, columns.end());
  }
  return figures;
}

// One example in one mode, the parameter of the test below. The mode need not be the one the
// example's own texts were recorded in.
struct ModeCase {
  PlanExample example;
  bool two_decimals;
};

// GoogleTest finds this by the type of its argument and prints the text with a failing case. It
// has to stay in the namespace of ModeCase to be found.
void PrintTo(const ModeCase &c, std::ostream *os) {
  *os << c.example.name << (c.two_decimals ? " in 2 places" : " in 4 places");
}

std::vector<ModeCase> BothModes() {
  std::vector<ModeCase> cases;
  for (const auto &e : vantrel::testing::kPlanExamples)
    for (const bool two : {false, true}) cases.push_back({e, two});
  return cases;
}

// The fixture holds nothing: each case builds its form and runs the program afresh, so no case
// depends on another.
class SameAsTheWindow : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SameAsTheWindow, InEveryFormat) {
  const auto &[e, two] = GetParam();
  const auto form = FormTexts(e, two);
  // The example holds the shown texts for one mode only. In that mode the form itself is checked
  // first, so a change in the form fails here and not as a difference in the program. In the other
  // mode the form alone gives the expected texts.
  if (two == e.two_decimals) {
    for (std::size_t i = 0; i < form.size(); ++i) ASSERT_EQ(form[i], e.shown[i]) << i;
  }

  const Ran csv = RunPlan(PointArgs(e, two, "csv"));
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto lines = Split(csv.out, '\n');
  ASSERT_EQ(lines.size(), 2u) << csv.out;
  const auto header = Split(lines[0], ',');
  const auto row = Split(lines[1], ',');
  // The two extra columns are the line number and the places. Both sizes are asserted before
  // anything is indexed; a figure that held a comma would also show up here as a column too many.
  ASSERT_EQ(header.size(), 2 + form.size());
  ASSERT_EQ(row.size(), 2 + form.size()) << lines[1];
  EXPECT_EQ(row[0], "1");
  EXPECT_EQ(row[1], two ? "2" : "4");
  // CSV has its figures in the order of the form's box indexes, the risks together, then the
  // rewards and so on, so the same index serves both sides. The text format goes target by target
  // and needs kTextOrder.
  for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(row[2 + i], form[i]) << header[2 + i];

  const Ran json = RunPlan(PointArgs(e, two, "json"));
  ASSERT_EQ(json.status, 0) << json.err;
  std::string expected = std::string("{\"line\":1,\"places\":") + (two ? "2" : "4");
  // The keys are taken from the CSV header, which binds both formats to the same names in the same
  // order. The figures are quoted because texts such as ".0236" and "2." are not valid JSON
  // numbers.
  for (std::size_t i = 0; i < form.size(); ++i)
    expected += ",\"" + header[2 + i] + "\":\"" + form[i] + "\"";
  EXPECT_EQ(json.out, expected + "}\n");

  const Ran text = RunPlan(PointArgs(e, two, "text"));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with(two ? "2 Decimal Places\n" : "4 Decimal Places\n"));
  const auto figures = TextFigures(text.out);
  ASSERT_EQ(figures.size(), kTextOrder.size()) << text.out;
  for (std::size_t i = 0; i < figures.size(); ++i)
    EXPECT_EQ(figures[i], form[static_cast<std::size_t>(kTextOrder[i])]) << text.out;

  // The same setup as a row of a batch, blank-separated.
  const std::string line = std::string(e.typed[0]) + " " + e.typed[1] + " " + e.typed[2] + "\n";
  // The line holds digits, so it is read as a row and not as a header, and it is numbered 1 like a
  // plan from arguments. That is why the whole output can be compared with the one above. An empty
  // Point C leaves a trailing blank, which must not change the row.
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

TEST(PlanText, IsAlignedUnderTheWindowsCaptions) {
  // No option is given, so this also fixes the defaults: the text format and four places.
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
  // A std::string and not a C string, because one case holds a zero byte.
  std::string line;  // without its line end
  const char *point_a;
  const char *error;
};

// Its length is 8 + 1,048,576 bytes, far over the limit of 4096. It is defined ahead of the table
// below because objects in one file are initialised in the order of their definitions, and the
// table copies it.
const std::string kLongLine = "1.2,1.3," + std::string(1 << 20, '9');

// A case's place in the table is its line number, so the header must stay first and the
// unterminated row last. The length 8 is given for the row with a zero byte, since a literal alone
// would end there. In the row of 308 nines each value fits a double, whose largest is about 1.8 ×
// 10^308, but the distance between them, about 2 × 10^308, does not.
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
    {"1.2,1.3,1.2,1.3", nullptr, "more values than the header has columns (4 for 3)"},
    {"1.2;1.3", "1.2", nullptr},                               // semicolons, as spreadsheets write
    {"1,2;1,3", nullptr, "Point B is not a number: \"2;1\""},  // the header's commas
    {"\"1.2\",\"1.3\",\"1.25\"", "1.2", nullptr},
    {"\"1.2,1.3", nullptr, "a quoted field (field 1) has no closing quote on its line"},
    {"\"1.2\"x,1.3", nullptr, "field 1 has text after its closing quote: \"x,1.3\""},
    {"-" + std::string(308, '9') + "," + std::string(308, '9'), nullptr,
     "Calculation Failed: The chart values are too large to calculate."},
    {"A,B,C", nullptr, "Point A is not a number: \"A\""},  // a header only on line 1
    {"1.2,1.3,1.25", "1.2", nullptr},                      // the last, without a line break
};

TEST(PlanBatch, AccountsForEveryRowOfBadInput) {
  // The mark stands directly before the header, so if it were taken as text, the first name would
  // no longer be "Point A".
  std::string input = "\xEF\xBB\xBF";  // a byte order mark, as some editors write
  // The last row gets no line end, to show that a row cut off by the end of the input still
  // counts.
  for (std::size_t i = 0; i < kBadInput.size(); ++i)
    input += kBadInput[i].line + (i + 1 < kBadInput.size() ? "\n" : "");
  const Ran run = RunPlan({"--batch", "-", "--format", "csv"}, input);
  EXPECT_EQ(run.status, 1);
  const auto rows = Split(run.out, '\n');
  const auto errors = Split(run.err, '\n');
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows[0].starts_with("line,places,point_a,"));
  // Two cursors walk through standard output and standard error while the loop goes through the
  // input. `row` starts at 1 to pass the CSV header. A line that is planned moves one, a refused
  // line the other, and the header line neither.
  std::size_t row = 1, error = 0;
  for (std::size_t i = 0; i < kBadInput.size(); ++i) {
    const auto &c = kBadInput[i];
    const std::string number = std::to_string(i + 1);
    SCOPED_TRACE("line " + number);
    if (c.point_a) {
      ASSERT_LT(row, rows.size());
      EXPECT_TRUE(rows[row++].starts_with(number + ",4," + c.point_a + ","));
    } else if (c.error) {
      // ASSERT comes before the index, as a missing message would otherwise read past the end.
      ASSERT_LT(error, errors.size());
      const std::string &message = errors[error++];
      EXPECT_TRUE(message.starts_with("vantrel-plan: line " + number + ": ")) << message;
      EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
  }
  // Both cursors must have reached the end, so an extra row or an extra message fails too, for
  // instance a warning about the header line.
  EXPECT_EQ(row, rows.size()) << run.out;
  EXPECT_EQ(error, errors.size()) << run.err;
  EXPECT_LT(run.err.size(), 2000u);  // the long line is not repeated
}

TEST(PlanBatch, ReadsAFileAndWritesJsonInInputOrder) {
  TempFolder folder;
  const auto file = folder.path() / "setups.txt";
  // CR LF must leave no "\r" in the last value. The second row is the two points 1 and 2, not a
  // decimal comma, and 1 is shown as "1.", as the form writes it.
  std::ofstream(file, std::ios::binary) << "1.2,1.3\r\n1,2\r\n";
  const Ran run = RunPlan({"--format=json", "--batch", file.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto rows = Split(run.out, '\n');
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].starts_with("{\"line\":1,\"places\":4,\"point_a\":\"1.2\",")) << rows[0];
  EXPECT_TRUE(rows[1].starts_with("{\"line\":2,\"places\":4,\"point_a\":\"1.\",")) << rows[1];
  EXPECT_EQ(run.err, "");
}

// An input without rows is no error. The header must still be there: Split would give no parts at
// all for an empty output.
TEST(PlanBatch, EmptyInputGivesTheHeaderAlone) {
  const Ran run = RunPlan({"--batch", "--format", "csv"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Split(run.out, '\n').size(), 1u);
}

// One run and what it must say. The statuses expected are 0 for success, 1 when a setup is
// refused, and 2 when the usage, a file or the header is at fault.
struct StatusCase {
  const char *name;
  std::vector<std::string> args;
  // When this is not empty the output is not captured, so `out` has to be "" in such a case.
  std::string redirect;
  int status;
  const char *out;  // a text the output starts with
  // Every text contains "", so an empty string here checks nothing; it does not mean that standard
  // error must be empty. The same goes for `out`.
  const char *err;  // a text in standard error
  // By default a single good row, so that a batch case has something to plan. Only a case about
  // the input itself sets its own.
  std::string input = "1.2,1.3\n";
};

void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

class PlanStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PlanStatus, IsTold) {
  const auto &c = GetParam();
  const Ran run = RunPlan(c.args, c.input, c.redirect);
  // The program's messages are printed with a wrong status, as they usually tell the cause.
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
  EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
}

// A folder opens for reading on Linux and fails only when read, hence "cannot read" and not
// "cannot open". Writing to /dev/full always fails with "No space left on device". In
// "risk_without_account" the first 1 belongs to --risk, leaving 1 and 2 as the points.
// VANTREL_VERSION is joined to the literals by the compiler, so it must be a string literal. The
// names become part of the test names: they must differ and hold only letters, digits and
// underscores.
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
        StatusCase{
            "version", {"--version"}, "", 0, "vantrel-plan (Vantrel) " VANTREL_VERSION "\n", ""},
        StatusCase{"file_anywhere",
                   {"--batch", "/nonexistent/setups", "--format", "csv"},
                   "",
                   2,
                   "",
                   "cannot open /nonexistent/setups: No such file"},
        StatusCase{"two_files", {"--batch", "a", "b"}, "", 2, "", "give one FILE at most"},
        StatusCase{"risk_without_account", {"--risk", "1", "1", "2"}, "", 2, "", "go together"},
        StatusCase{"risk_above_100",
                   {"--account", "1", "--risk", "101%", "1", "2"},
                   "",
                   2,
                   "",
                   "at most 100"},
        StatusCase{"account_with_comma",
                   {"--account", "10,000", "--risk", "1", "1", "2"},
                   "",
                   2,
                   "",
                   "--account takes a number above 0"},
        StatusCase{"unit_without_size", {"--unit", "100000", "1", "2"}, "", 2, "", "size the"},
        StatusCase{"decimal_comma_alone", {"--decimal-comma", "1", "2"}, "", 2, "", "for --batch"},
        StatusCase{"header_without_B",
                   {"--batch"},
                   "",
                   2,
                   "",
                   "line 1: the header names no Point B column",
                   "Point A,Symbol\n1.2,X\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// A lambda called on the spot lets the object be const although a member is set after its
// construction.
const vantrel::cli::PlanOptions kCsvOptions = [] {
  vantrel::cli::PlanOptions options;
  options.format = vantrel::cli::Format::kCsv;
  return options;
}();

// The reader in process, given its input in pieces of every size from one
// byte up: the same rows and messages, whatever the pieces.
TEST(PlanReader, GivesTheSameRowsWhateverThePieces) {
  // Lines of exactly the longest length kept, with and without "\r", and
  // one byte over it.
  const std::size_t max = vantrel::cli::LineReader::kMaxLine;
  // "1.2,1.3," takes 8 bytes and blanks fill the rest, so the line has exactly the longest length
  // and is still a valid setup: the third field is blank, which means no Point C.
  const std::string longest = "1.2,1.3," + std::string(max - 8, ' ');
  const std::string input = "a b c\n1 2\n" + longest + "\n" + longest + "\r\n" + longest +
                            " \n\n1.2 1.3\r\n" + longest + " ";
  std::string first_out, first_err;
  // With pieces of one byte "\r" and "\n" arrive in different reads. Pieces of max - 1 and max + 1
  // bytes put the borders close to the length limit, and the last size gives all the input at
  // once.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, max - 1, max + 1, input.size()}) {
    SCOPED_TRACE(piece);
    vantrel::cli::TextSource in(input, piece);
    vantrel::cli::TextSink out_text, err_text;
    vantrel::cli::Output out(out_text, 64), err(err_text, 64);
    // "p" stands where the program has its own name, so the messages below begin with it.
    const auto result = vantrel::cli::RunBatch(in, out, err, "p", kCsvOptions);
    EXPECT_EQ(result.rows, 7);
    EXPECT_EQ(result.planned, 4);
    EXPECT_EQ(err_text.text,
              "p: line 5: the line is longer than 4096 bytes\n"
              "p: line 6: Missing Values: Please enter all three Chart Values (Point A and "
              "Point B are empty)\n"
              "p: line 8: the line is longer than 4096 bytes\n");
    // The first piece size sets the output that the later ones must repeat.
    if (first_out.empty()) first_out = out_text.text;
    EXPECT_EQ(out_text.text, first_out);
  }
  // The CSV header and the four planned rows.
  EXPECT_EQ(Split(first_out, '\n').size(), 5u);
}

// Line 1 is a header only when none of its fields holds a digit: anything
// else is a row, planned or refused with its number, never dropped.
TEST(PlanBatch, TakesTheFirstLineAsAHeaderOnlyWithoutDigits) {
  // At most one of the two texts is set. With neither, standard error has to be empty, so a header
  // with known names must pass without a word. "inf,nan," has no digit and is therefore a header,
  // although some number parsers would accept both words.
  const struct {
    std::string first;
    const char *error;    // the message for line 1, or nullptr: a header
    const char *warning;  // a warning on line 1
  } cases[] = {
      {"Point A,Point B,Point C", nullptr, nullptr},
      {"point_a;POINT_B;pointc", nullptr, nullptr},
      {"A B", nullptr, nullptr},
      {"1.2e3 1.3e3", "line 1: Point A is not a number: \"1.2e3\"", nullptr},
      {"1e308,2e308,", "line 1: Point A is not a number: \"1e308\"", nullptr},
      {"0x10,0x20,0x30", "line 1: Point A is not a number: \"0x10\"", nullptr},
      {"1.2E+3,1.3", "line 1: Point A is not a number", nullptr},
      {"", "line 1: Missing Values", nullptr},
      {"x", nullptr, "line 1: warning: the first line is taken as a header"},
      {"inf,nan,", nullptr, "names no column Point A, Point B or Point C"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.first);
    const Ran run = RunPlan({"--batch", "--format", "csv"}, c.first + "\n1.2,1.3\n");
    const auto rows = Split(run.out, '\n');
    ASSERT_EQ(rows.size(), 2u) << run.out;
    EXPECT_TRUE(rows[1].starts_with("2,4,1.2,1.3,")) << rows[1];
    // A warning leaves the status at 0; only a refused row makes it 1.
    EXPECT_EQ(run.status, c.error ? 1 : 0) << run.err;
    const char *said = c.error ? c.error : c.warning;
    if (said)
      EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    else
      EXPECT_EQ(run.err, "");
  }
}

// LF, CR LF and a CR alone each end a line, and number it.
TEST(PlanBatch, TakesEveryKindOfLineEnd) {
  const std::string rows[] = {"Point A,Point B,C", "1.2,1.3", "x", "1,2", "", "1.2,1.3,1.25"};
  std::string first_out, first_err;
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    std::string input;
    for (const auto &row : rows) input += row + end;
    const Ran run = RunPlan({"--batch", "--format", "csv"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Split(run.out, '\n').size(), 4u) << run.out;  // the header and three plans
    EXPECT_NE(run.out.find("\n4,4,1.,2.,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n6,4,1.2,1.3,1.25,"), std::string::npos) << run.out;
    EXPECT_EQ(run.err,
              "vantrel-plan: line 3: Point A is not a number: \"x\"\n"
              "vantrel-plan: line 5: Missing Values: Please enter all three Chart Values (Point A "
              "and Point B are empty)\n");
    // The output must be the same for all three: the line end of the input does not carry over
    // into it.
    if (first_out.empty()) first_out = run.out;
    EXPECT_EQ(run.out, first_out);
  }
}

// An ASCII text as UTF-16 with its byte order mark.
std::string Utf16(const std::string &text, bool little_endian) {
  std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : text) {
    // Each ASCII character takes two bytes, one of them zero: "A" is 41 00 in little endian and 00
    // 41 in big endian. Adding '\0' as a char appends a real zero byte, which a string literal
    // would not.
    out += little_endian ? c : '\0';
    out += little_endian ? '\0' : c;
  }
  return out;
}

// What spreadsheets write: quoted fields, semicolons, decimal commas, a
// UTF-16 export; the same plans from each.
TEST(PlanBatch, ReadsWhatSpreadsheetsWrite) {
  // The plain CSV form is the reference for all the cases below. Its line count is checked first,
  // so that two runs failing alike cannot pass as equal.
  const std::string plain =
      RunPlan({"--batch", "--format", "csv"}, "Point A,Point B,Point C\n1.2,1.3,1.2481\n-5,-4,\n")
          .out;
  ASSERT_EQ(Split(plain, '\n').size(), 3u) << plain;
  // The names in the headers vary, "Point A" or just "A", without showing in the output, since
  // columns that hold points are not passed through. Blanks around quoted fields, an empty quoted
  // field, a missing third field and mixed line ends must make no difference either.
  const struct {
    const char *name;
    std::string input;
    std::vector<std::string> args;
  } cases[] = {
      {"quoted",
       "\"Point A\",\"Point B\",\"Point C\"\r\n\"1.2\",\"1.3\",\"1.2481\"\r\n\"-5\", \"-4\" "
       ",\"\"\r\n",
       {}},
      {"semicolons", "Point A;Point B;Point C\n1.2;1.3;1.2481\n-5;-4;\n", {}},
      {"decimal commas", "Point A;Point B;Point C\n1,2;1,3;1,2481\n-5;-4;\n", {"--decimal-comma"}},
      {"quoted decimal commas", "A,B,C\n\"1,2\",\"1,3\",\"1,2481\"\n-5,-4\n", {"--decimal-comma"}},
      {"UTF-16 LE", Utf16("Point A;B;C\r\n1.2;1.3;1.2481\n-5;-4", true), {}},
      {"UTF-16 BE", Utf16("A,B,C\n1.2,1.3,1.2481\n-5,-4", false), {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--batch", "--format", "csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ran run = RunPlan(args, c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain);
  }
  // Without the option a decimal comma is refused, saying what to change;
  // with it a "." (a thousands separator there) is refused: no number is
  // read as another.
  const Ran comma = RunPlan({"--batch"}, "1,2;1,3\n");
  EXPECT_EQ(comma.status, 1);
  EXPECT_EQ(comma.err,
            "vantrel-plan: line 1: Point A is not a number: \"1,2\" (a decimal comma: write 1.2, "
            "or give --decimal-comma to read a comma as the decimal point)\n");
  // 1.200,5 could be meant as 1200.5, so it must be refused and not read with the point as a
  // decimal one.
  const Ran thousands = RunPlan({"--batch", "--decimal-comma"}, "1.200,5;1.300,5\n");
  EXPECT_EQ(thousands.status, 1);
  EXPECT_NE(thousands.err.find("with --decimal-comma a point is written with a comma"),
            std::string::npos)
      << thousands.err;
}

// UTF-16 text that is not ASCII: a character past the basic plane (a
// surrogate pair, here split across two reads), and a unit that pairs
// with nothing, which becomes U+FFFD, as JSON must have it.
TEST(PlanReader, DecodesUtf16PairsAndLoneSurrogates) {
  // The euro sign takes one unit, U+1F600 the pair D83D DE00, and the DC00 after it is a second
  // half without a first. It follows a complete pair directly, so the decoder must have finished
  // that pair before it judges the next unit.
  const std::u16string text = u"A;B;Note\r\n1,2;1,3;\u20AC\U0001F600\xDC00!\n";
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    // Little endian, as the mark says: the low byte goes first.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  // Pieces of one and of three bytes also cut through single units, so half a unit has to be kept
  // until the next read.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, bytes.size()}) {
    SCOPED_TRACE(piece);
    vantrel::cli::TextSource in(bytes, piece);
    vantrel::cli::TextSink out_text, err_text;
    vantrel::cli::Output out(out_text, 64), err(err_text, 64);
    vantrel::cli::PlanOptions options;
    // JSON because the note is written there ahead of the plan, where the decoded text can be
    // checked as UTF-8. EF BF BD in the expected text is U+FFFD.
    options.format = vantrel::cli::Format::kJson;
    options.decimal_comma = true;
    const auto result = vantrel::cli::RunBatch(in, out, err, "p", options);
    EXPECT_EQ(result.planned, 1) << err_text.text;
    EXPECT_TRUE(out_text.text.starts_with(
        "{\"line\":2,\"Note\":\"\u20AC\U0001F600\xEF\xBF\xBD!\",\"places\":4,\"point_a\":\"1.2\","))
        << out_text.text;
  }
}

// A header's names place the points in any columns; the other columns
// come through unchanged, before the plan's, in CSV and JSON.
TEST(PlanBatch, PassesOtherColumnsThrough) {
  const std::string input =
      "Date;Symbol;point_c;Point B;Point A;Note;line\r\n"
      "2027-01-04;EURUSD;1.2481;1.3;1.2;\"buy; \"\"half\"\"\";old\r\n"
      "2027-01-05;GER40;;;;\r\n"
      "2027-01-06;\"Händler, \xFF\";;-4;-5\r\n";
  const Ran csv = RunPlan({"--batch", "--format", "csv"}, input);
  EXPECT_EQ(csv.status, 1);
  const auto rows = Split(csv.out, '\n');
  ASSERT_EQ(rows.size(), 3u) << csv.out;
  EXPECT_EQ(rows[0],
            "line,Date,Symbol,Note,input_line,places,point_a,point_b,point_c,retracement_0382,"
            "retracement_0618,target_1,target_2,target_3,risk_1,risk_2,risk_3,reward_1,"
            "reward_2,reward_3,ratio_1,ratio_2,ratio_3,verdict_1,verdict_2,verdict_3");
  // The input is separated by semicolons but the output by commas. The note keeps its quotes,
  // doubled, because it contains quotes itself.
  EXPECT_EQ(rows[1],
            "2,2027-01-04,EURUSD,\"buy; \"\"half\"\"\",old,4,1.2,1.3,1.2481,1.2618,1.2382,1.3099,"
            "1.3481,1.4099,.0236,.0236,.0236,.0481,.0863,.1481,2.,3.7,6.3,Dont Trade,"
            "Trade,Trade");
  // CSV passes the byte 0xFF on as it is, unlike JSON below. The three commas after the symbol
  // enclose the two empty values.
  EXPECT_TRUE(rows[2].starts_with("4,2027-01-06,\"Händler, \xFF\",,,4,-5.,-4.,")) << rows[2];
  EXPECT_EQ(csv.err,
            "vantrel-plan: line 3: Missing Values: Please enter all three Chart Values (Point A "
            "and Point B are empty)\n");

  const Ran json = RunPlan({"--batch", "--format", "json"}, input);
  const auto objects = Split(json.out, '\n');
  // JSON has no header line, so two planned rows give two lines.
  ASSERT_EQ(objects.size(), 2u) << json.out;
  EXPECT_TRUE(objects[0].starts_with(
      "{\"line\":2,\"Date\":\"2027-01-04\",\"Symbol\":\"EURUSD\","
      "\"Note\":\"buy; \\\"half\\\"\",\"input_line\":\"old\",\"places\":4,\"point_a\":\"1.2\","))
      << objects[0];
  // Bytes that are not UTF-8 become U+FFFD: JSON is UTF-8.
  EXPECT_TRUE(objects[1].starts_with(
      "{\"line\":4,\"Date\":\"2027-01-06\",\"Symbol\":\"Händler, "
      "\xEF\xBF\xBD\",\"Note\":\"\",\"input_line\":\"\",\"places\":4,\"point_a\":\"-5.\","))
      << objects[1];

  // The text format has no columns for the other values and names them in brackets after the line
  // number.
  const Ran text = RunPlan({"--batch"}, input);
  EXPECT_TRUE(
      text.out.starts_with("Line 2 (Date 2027-01-04, Symbol EURUSD, Note buy; \"half\", "
                           "input_line old), "
                           "4 Decimal Places\n"))
      << text.out;

  // A row with more fields than the header is refused, since the extra value has no name to be
  // passed on under.
  const Ran wide = RunPlan({"--batch"}, "A,B,Note\n1.2,1.3,x,y\n");
  EXPECT_EQ(wide.err, "vantrel-plan: line 2: more values than the header has columns (4 for 3)\n");
}

// Warnings on standard error, with the line, and the figures unchanged.
TEST(PlanBatch, WarnsWhereAFigureCanMislead) {
  const Ran run = RunPlan({"--batch", "--format", "csv", "--account", "10000", "--risk", "1"},
                          "1.08505,1.3\n0.00001,0.00004\n1.2,1.3,1.2500\n1000,1000.1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "vantrel-plan: line 1: warning: Point A 1.08505 has more decimals than the 4 the plan "
            "shows: it is used as 1.0851\n"
            "vantrel-plan: line 2: warning: Point A 0.00001 has more decimals than the 4 the plan "
            "shows: it is used as 0\n"
            "vantrel-plan: line 2: warning: Point B 0.00004 has more decimals than the 4 the plan "
            "shows: it is used as 0\n"
            "vantrel-plan: line 2: warning: the risk shows as 0 (the two retracement levels show "
            "alike): the ratios are 0 and every verdict Dont Trade\n"
            "vantrel-plan: line 2: warning: no position size for a risk of 0: the size is 0\n");
  const auto rows = Split(run.out, '\n');
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[1].starts_with("1,4,1.0851,1.3,")) << rows[1];
  // The last five columns are the size, the money at risk and the three gains. A risk of 0 must
  // give zeros there and not a division by it.
  EXPECT_TRUE(rows[2].ends_with(",0,0,0,0,0,0,0,0,0,Dont Trade,Dont Trade,Dont Trade,0,0,0,0,0"))
      << rows[2];
  // From 1 to 2000 the risk is 0.236 × 1999, about 472 for one step, while only 1 may be risked.
  const Ran zero = RunPlan({"--risk-amount", "1", "1", "2000"});
  EXPECT_NE(zero.err.find("warning: the position size rounds down to 0: one step of it risks "
                          "more than 1\n"),
            std::string::npos)
      << zero.err;
  // A plan with nothing to warn about leaves standard error empty.
  EXPECT_EQ(RunPlan({"1.2", "1.3"}).err, "");
}

// The size as an independent model makes it: the largest whole number of
// steps whose money at risk is at most what was asked, counted in
// millionths with a search rather than a division.
std::string ModelSize(const std::string &money, const std::string &unit, const std::string &step,
                      const std::string &risk) {
  // Reads a decimal as a whole number of millionths, so the model needs no floating point: ".0236"
  // gives 23600 and "2." gives 2000000. The sign is ignored and decimals past the sixth are cut
  // off.
  const auto millionths = [](const std::string &text) {
    __extension__ __int128 value = 0;
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    fraction.resize(6, '0');
    for (const char c : whole + fraction)
      if (c != '-') value = value * 10 + (c - '0');
    return value;
  };
  __extension__ using Big = __int128;
  const Big m = millionths(money), u = millionths(unit), s = millionths(step);
  Big r = millionths(risk);
  // With a risk of 0 the doubling below would never pass the limit and the loop would not end.
  // Unit and step must be above 0 for the same reason.
  if (r == 0) return "0";
  // n steps risk n × s × u × r in millionths^3: at most m × 10^12.
  const Big limit = m * 1000000 * 1000000;
  // `low` always fits the limit and `high`, once doubled far enough, does not; halving the gap
  // keeps both true until they are neighbours. For money 100, unit 1, step 1 and risk .0236,
  // `high` stops at 8192 and `low` ends at 4237: it risks 99.9932, while 4238 would risk 100.0168.
  // If not even one step fits, `low` stays 0.
  Big low = 0, high = 1;
  while (high * s * u * r <= limit) high *= 2;
  while (high - low > 1) {
    const Big mid = (low + high) / 2;
    (mid * s * u * r <= limit ? low : high) = mid;
  }
  // low steps of s millionths, written as a decimal.
  const Big size = low * s;
  std::string digits = std::to_string(static_cast<long long>(size / 1000000));
  // Adding a million and dropping the first digit keeps the leading zeros: 10000 millionths become
  // 1010000, then "010000", and "01" once the trailing zeros are gone, so the result is "0.01".
  std::string fraction = std::to_string(static_cast<long long>(size % 1000000 + 1000000)).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? digits : digits + "." + fraction;
}

TEST(PlanSize, IsWhatAnIndependentModelGives) {
  // The guide's example first: account 10,000, risk 1 %, E1's risk .0236.
  const Ran example =
      RunPlan({"--account", "10000", "--risk", "1%", "--format", "csv", "1.2", "1.3"});
  ASSERT_EQ(example.status, 0) << example.err;
  // One percent of the account is 100. The size is 4237, and the gains are it times the rewards
  // .0618, .1 and .1618 that the plan has without a Point C.
  EXPECT_TRUE(Split(example.out, '\n')[1].ends_with(",4237,99.9932,261.8466,423.7,685.5466"))
      << example.out;

  // The fixed seed repeats the same setups on each run, so a failure can be reproduced.
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> cents(1, 10000000), pips(1, 30000), pick(0, 3);
  const std::string units[] = {"1", "100000", "50", "1000"};
  const std::string steps[] = {"1", "0.01", "0.1", "5"};
  for (int i = 0; i < 120; ++i) {
    // The two conditions run through their four combinations in turn, so each occurs in 30 of the
    // 120 setups.
    const bool two = i % 2 == 1, down = i % 4 >= 2;
    const double a = 1 + pips(random) / 10000.0, move = pips(random) / 10000.0;
    char setup[64];
    std::snprintf(setup, sizeof setup, "%.4f,%.4f", a, down ? a - move / 2 : a + move);
    // The remainder is not padded, so draws of 1234567 and 5 give "12345.5". The program and the
    // model both work from this text, so only its value counts.
    const std::string account =
        std::to_string(cents(random) / 100) + "." + std::to_string(cents(random) % 100);
    const std::string unit = units[pick(random)], step = steps[pick(random)];
    // The setup goes in as a batch row, which needs no care for values that begin with "-".
    const Ran run = RunPlan({"--batch", "--format", "csv", "--places", two ? "2" : "4", "--account",
                             account, "--risk", "0.5%", "--unit", unit, "--step", step},
                            std::string(setup) + "\n");
    std::string trace = setup;
    trace += " account " + account;
    trace += " unit " + unit;
    trace += " step " + step;
    trace += two ? " in 2 places" : " in 4 places";
    SCOPED_TRACE(trace);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto header = Split(Split(run.out, '\n')[0], ',');
    const auto row = Split(Split(run.out, '\n')[1], ',');
    ASSERT_EQ(row.size(), header.size());
    // Columns are looked up by name, so a new one does not shift the others. The name must be one
    // the header has, as the index is not checked.
    const auto column = [&](const std::string &name) {
      return row[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                          header.begin())];
    };
    // The risk of a short is shown with a minus, but the size depends only on its amount.
    std::string risk = column("risk_1");
    if (risk.starts_with('-')) risk.erase(0, 1);
    // 0.5 % of the account, in millionths exactly: account / 200.
    const std::string money = [&] {
      char buffer[64];
      // For an account of 12345.5 this gives "61.727500".
      std::snprintf(buffer, sizeof buffer, "%.6f", std::stod(account) / 200);
      return std::string(buffer);
    }();
    // The account has at most two decimals, so its 200th part has at most
    // five and the text above is exact.
    EXPECT_EQ(column("position_size"), ModelSize(money, unit, step, risk));
    // What it risks and gains: the size × unit × the risk and rewards as
    // shown, in the trade's direction, never more than the money asked.
    const double size = std::stod(column("position_size")), lots = size * std::stod(unit);
    // The tolerance covers only the conversion of the decimal texts to double and the products
    // made here.
    EXPECT_NEAR(std::stod(column("money_at_risk")), lots * std::stod(risk), 1e-6);
    EXPECT_LE(std::stod(column("money_at_risk")), std::stod(money) + 1e-9);
    // The rewards of a short are negative, as its risk is, but money gained counts as positive, so
    // the sign is turned.
    const double direction = down ? -1 : 1;
    for (int t = 1; t <= 3; ++t)
      EXPECT_NEAR(std::stod(column("gain_" + std::to_string(t))),
                  lots * std::stod(column("reward_" + std::to_string(t))) * direction, 1e-6);
  }
}

TEST(PlanSize, ShowsUnderItsOwnCaptionsAndTakesARiskAmount) {
  // One lot risks .0236 × 100000 = 2360. In steps of 0.01 the size is 0.1, which risks 236, while
  // 0.11 would risk 259.6 and exceed the 250.
  const Ran run =
      RunPlan({"--risk-amount", "250", "--unit", "100000", "--step", "0.01", "1.3", "1.2", "1.25"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A short: risk -.0236, so 250 / 2360 per lot gives 0.1 lots (0.10593...).
  EXPECT_TRUE(
      run.out.ends_with("\nPosition Size\n"
                        "  Size              0.1\n"
                        "  Money at risk     236\n"
                        "  Gain at Target 1  500\n"
                        "  Gain at Target 2  882\n"
                        "  Gain at Target 3  1500\n"))
      << run.out;
}

TEST(PlanOutput, GoesToTheFileNamedAndNeverOverTheInput) {
  TempFolder folder;
  const auto in = folder.path() / "setups.csv", out = folder.path() / "plans.csv";
  std::ofstream(in, std::ios::binary) << "1.2,1.3\n";
  // The options stand around the file name, and --batch comes after it, to show that their order
  // does not matter.
  const Ran run = RunPlan({"--format", "csv", in.string(), "--output", out.string(), "--batch"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The file must hold the very bytes that standard output would have received.
  EXPECT_EQ(ReadFile(out), RunPlan({"--format", "csv", "--batch"}, "1.2,1.3\n").out);
  // The file already holds the CSV from above. It has to be replaced and not appended to, so it
  // must now start with the text plan.
  const Ran one = RunPlan({"--output=" + out.string(), "1", "2"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_TRUE(ReadFile(out).starts_with("4 Decimal Places\n"));

  // Opening the output empties a file, so the program must notice the clash before it opens
  // anything for writing. The check of the content below proves that the input survived.
  const Ran same = RunPlan({"--batch", in.string(), "--output", in.string()});
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("--output names the input"), std::string::npos) << same.err;
  EXPECT_EQ(ReadFile(in), "1.2,1.3\n");
  // The folder "no" does not exist, so the file cannot be created in it.
  const Ran bad = RunPlan({"--output", (folder.path() / "no" / "such").string(), "1", "2"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("cannot open"), std::string::npos) << bad.err;
}

// A reader that stops reading (head) ends the program without a message.
TEST(PlanOutput, EndsQuietlyOnAClosedPipe) {
  TempFolder folder;
  const auto in = folder.path() / "in", err = folder.path() / "err",
             status = folder.path() / "status";
  {
    // The rows give far more output than a pipe can hold, so the program is still writing when
    // head leaves. The inner block closes the file before the command runs.
    std::ofstream setups(in, std::ios::binary);
    for (int i = 0; i < 200000; ++i) setups << "1.2,1.3\n";
  }
  // The shell reports the status of head for the whole pipe, so the program's own status is
  // written to a file from within the brackets.
  const std::string command = "(" + ShellQuoted(VANTREL_PLAN) + " --batch <" +
                              ShellQuoted(in.string()) + " 2>" + ShellQuoted(err.string()) +
                              "; echo $? >" + ShellQuoted(status.string()) +
                              ") | head -n 3 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The 2 shows that the program ended by itself. A death by SIGPIPE would be reported by the
  // shell as 141.
  EXPECT_EQ(ReadFile(status), "2\n");
  EXPECT_EQ(ReadFile(err), "");
}

namespace texts = vantrel::texts;
using texts::PlanText;
using texts::PlanTexts;
using texts::Text;

// Whether `out` has the catalogue's `pattern` with something in place of
// each "{N}": its pieces between them, in order.
bool Follows(const std::string &out, std::string_view pattern) {
  // `at` is where the last piece found in `out` ended, so the pieces must follow one another. For
  // "a {0} b" they are "a " and " b". The first must stand at the very start, while text after the
  // last one is not looked at. The step past a placeholder needs its number to have one digit and
  // allows no other "{" in the pattern.
  std::size_t at = 0;
  for (std::size_t i = 0; i <= pattern.size();) {
    const std::size_t brace = std::min(pattern.find('{', i), pattern.size());
    const std::string piece(pattern.substr(i, brace - i));
    const std::size_t found = out.find(piece, at);
    if (found == std::string::npos || (i == 0 && found != 0)) return false;
    at = found + piece.size();
    i = brace + 3;  // past "{N}"
  }
  return true;
}

// The frame each message has on standard error: the program's name before it and a line break
// after it.
std::string Said(std::string_view message) {
  return "vantrel-plan: " + std::string(message) + "\n";
}

// German by VANTREL_LANG or the locale: the help, a usage error, a refusal,
// a warning and the text format's captions, as the catalogue has them.
TEST(PlanLanguage, GermanHelpMessagesAndCaptionsAreTheCatalogues) {
  const auto &de = texts::kGerman;
  // The expected texts come from the catalogue, so a new wording there needs no change here.
  const Ran help = RunPlan({"--help"}, "", "", "VANTREL_LANG=de");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Follows(help.out, PlanTexts(de)[PlanText::kUsage])) << help.out;
  // Follows accepts anything in place of a placeholder, so the option's column and its padding are
  // checked here as plain text.
  EXPECT_TRUE(help.out.find("  --places 4|2        ") != std::string::npos) << help.out;
  const Ran version = RunPlan({"--version"}, "", "", "LANG=de_DE.UTF-8");
  EXPECT_TRUE(version.out.ends_with(PlanTexts(de)[PlanText::kLicense])) << version.out;

  const Ran places = RunPlan({"--places", "3", "1", "2"}, "", "", "VANTREL_LANG=de");
  EXPECT_EQ(places.status, 2);
  // The message and the hint to try the help stand on two lines, but only the first has the
  // program's name before it.
  EXPECT_EQ(
      places.err,
      Said(texts::Fill(PlanTexts(de)[PlanText::kTakes],
                       {"--places", "4" + std::string(PlanTexts(de)[PlanText::kOr]) + "2", "3"}) +
           "\n" + std::string(PlanTexts(de)[PlanText::kTryHelp])));
  const std::string point_a(de[layout::BoxName(vantrel::kPA)]);
  // One caption is spelled out, so the test would notice a catalogue that was still in English.
  EXPECT_EQ(point_a, "Punkt A");
  const Ran refused = RunPlan({"x", "1"}, "", "", "LANG=de_DE.UTF-8");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            Said(texts::Fill(PlanTexts(de)[PlanText::kNotANumber], {point_a, "\"x\"", ""})));
  // Neither the country nor the missing character set matters: the "de" alone selects German.
  const Ran batch = RunPlan({"--batch"}, "1.2,1.3\n,1.3\n", "", "LC_MESSAGES=de_AT");
  EXPECT_EQ(batch.err, Said(texts::Fill(PlanTexts(de)[PlanText::kLineMessage], {"2"}) +
                            std::string(de[Text::kMissingValuesTitle]) + ": " +
                            std::string(de[Text::kMissingValuesText]) + " (" +
                            texts::Fill(PlanTexts(de)[PlanText::kOneEmpty], {point_a}) + ")"));

  // The warning goes to standard error and the plan to standard output, both in German, and the
  // status stays 0.
  const Ran warned = RunPlan({"1.08505", "1.3"}, "", "", "VANTREL_LANG=de");
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err, Said(std::string(PlanTexts(de)[PlanText::kWarning]) +
                             texts::Fill(PlanTexts(de)[PlanText::kMoreDecimals],
                                         {point_a, "1.08505", "4", "1.0851"})));
  EXPECT_TRUE(warned.out.starts_with(std::string(de[Text::kFourDecimalPlaces]) + "\n"));

  // The plan of kPlanText under the German captions, aligned by their
  // widths; the verdicts are the plan's data, as in CSV.
  const Ran text =
      RunPlan({"1.2", "1.3", "1.2481", "--risk-amount", "100"}, "", "", "VANTREL_LANG=de");
  // The caption columns are narrower than in English, as "Punkt A" and "Ziel 1" are short. The
  // block on the size has longer captions and is aligned by itself. The size is 100 / .0236
  // rounded down to 4237, and the first gain is 4237 × .0481 = 203.7997.
  EXPECT_EQ(text.out,
            "4 Dezimalstellen\n"
            "\n"
            "Chartpunkte\n"
            "  Punkt A  1.2\n"
            "  Punkt B  1.3\n"
            "  Punkt C  1.2481\n"
            "\n"
            "Retracements\n"
            "  0.382    1.2618\n"
            "  0.618    1.2382\n"
            "\n"
            "Kursziele\n"
            "  Ziel 1   1.3099\n"
            "  Ziel 2   1.3481\n"
            "  Ziel 3   1.4099\n"
            "\n"
            "Mögliche Erträge\n"
            "           Risiko  Chance  CRV  Trade ja/nein\n"
            "  Ziel 1   .0236   .0481   2.   Dont Trade\n"
            "  Ziel 2   .0236   .0863   3.7  Trade\n"
            "  Ziel 3   .0236   .1481   6.3  Trade\n"
            "\n"
            "Positionsgröße\n"
            "  Größe              4237\n"
            "  Riskiertes Geld    99.9932\n"
            "  Gewinn bei Ziel 1  203.7997\n"
            "  Gewinn bei Ziel 2  365.6531\n"
            "  Gewinn bei Ziel 3  627.4997\n");
  // "C" names no language of its own: English, over LANG.
  EXPECT_EQ(RunPlan({"1.2", "1.3", "1.2481"}, "", "", "LC_ALL=C LANG=de_DE.UTF-8").out, kPlanText);
}

// CSV and JSON are data: the same bytes in every language, passed-through
// columns, sizes and verdicts included; only the messages change.
TEST(PlanLanguage, CsvAndJsonAreTheSameInEveryLanguage) {
  const std::string input =
      "Date;Point A;Point B;Point C;Note\n2027-01-04;1,2;1,3;1,2481;kaufen\n2027-01-05;x;1\n"
      "2027-01-06;1000;1000,1;;\n";
  for (const char *format : {"csv", "json"}) {
    for (const char *places : {"4", "2"}) {
      SCOPED_TRACE(std::string(format) + " in " + places + " places");
      const std::vector<std::string> args = {"--batch", "--format",      format, "--places",
                                             places,    "--risk-amount", "100",  "--decimal-comma"};
      const Ran en = RunPlan(args, input, "", "VANTREL_LANG=en");
      const Ran de = RunPlan(args, input, "", "VANTREL_LANG=de");
      EXPECT_EQ(en.status, 1);
      EXPECT_EQ(de.status, 1);
      // Two rows are planned, and CSV has its header on top of them.
      EXPECT_EQ(Split(en.out, '\n').size(), format == std::string("csv") ? 3u : 2u) << en.out;
      EXPECT_EQ(de.out, en.out);
      EXPECT_NE(de.err, en.err);
      // The wording differs, but each language must report the same number of lines, so no message
      // is lost in one of them.
      EXPECT_EQ(Split(de.err, '\n').size(), Split(en.err, '\n').size()) << de.err;
    }
  }
}

}  // namespace
