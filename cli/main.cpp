// vantrel-plan: the calculator's trade plans from the command line, one
// setup from the arguments or one per line of a file or standard input.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arith/numtext.h"

#include "cli/planio.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using vantrel::cli::Format;

constexpr std::string_view kProgram = "vantrel-plan";
constexpr int kAllPlanned = 0, kSomeRefused = 1, kTrouble = 2;

constexpr std::string_view kUsage =
    "Usage: vantrel-plan [OPTION]... A B [C]\n"
    "       vantrel-plan [OPTION]... --batch [FILE]\n"
    "The trade plan of Vantrel for the chart points A, B and C (C may be left\n"
    "out or empty), with the figures exactly as the window shows them.\n"
    "\n"
    "  --places 4|2     decimal places of the figures, as the window's two modes\n"
    "                   (default 4)\n"
    "  --format text|csv|json\n"
    "                   text: the plan under the window's captions (default);\n"
    "                   csv: a header line, then one line per plan;\n"
    "                   json: one object per plan, one per line\n"
    "  --batch [FILE]   one setup per line of FILE, or of standard input when\n"
    "                   FILE is left out or is \"-\": A,B,C or A B C\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "A point is written as in the window: digits with an optional \".\" and an\n"
    "optional leading \"-\" (-5 is a point, not an option).\n"
    "Exit status: 0 when every setup gave a plan, 1 when some did not, 2 for a\n"
    "usage error or when the input cannot be read or the output written.\n";

// What Parse gathers for RunOne or RunBatch. The defaults are what holds when an option is left
// out, and the views in mask and points need their text to outlive this object, as argv's does.
struct Options {
  std::string_view mask = vantrel::kMask4;
  Format format = Format::kText;
  bool batch = false;
  std::string file;  // empty: standard input
  std::vector<std::string_view> points;
};

// A message on standard error, unbuffered.
void Say(std::string_view message) {
  // The whole line goes out in one Write, past any Output still holding plans. Its result is
  // dropped: with standard error gone there is nowhere to tell it.
  vantrel::cli::FdSink sink(2);
  const std::string line = std::string(kProgram) + ": " + std::string(message) + "\n";
  sink.Write(line.data(), line.size());
}

int UsageError(std::string_view message) {
  Say(std::string(message) + "\nTry 'vantrel-plan --help' for more information.");
  return kTrouble;
}

// Call it once out has failed: the error number was kept at the failing write, so calls made since
// then cannot have changed it.
int WriteFailed(const vantrel::cli::Output &out) {
  Say(std::string("cannot write the plans: ") + std::strerror(out.error_number()));
  return kTrouble;
}

// Writes a text to standard output, for --help and --version.
int Print(std::string_view text) {
  vantrel::cli::FdSink sink(1);
  vantrel::cli::Output out(sink, 4096);
  out.Put(text);
  return out.Flush() ? kAllPlanned : WriteFailed(out);
}

// Parses the arguments: nothing to go on with them, or the exit status to
// end with at once (after --help, --version or a usage error).
std::optional<int> Parse(int argc, char **argv, Options &options) {
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The number test comes before the dash test, so -5 is a point while -x goes on as an option.
    // An empty argument is a point as well, which is how an empty C is given, and it must be
    // caught before arg[0] is read.
    if (options_end || vantrel::IsNumericText(arg) || arg.empty() || arg[0] != '-') {
      options.points.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") return Print(kUsage);
    if (arg == "--version") return Print("vantrel-plan " VANTREL_VERSION "\n");
    // --name VALUE or --name=VALUE.
    const auto equals = arg.find('=');
    // Without an equals sign the position is npos and substr gives the whole argument.
    // "--places=2" splits into the name "--places" and the value "2".
    const std::string_view name = arg.substr(0, equals);
    std::string_view value;
    bool has_value = equals != std::string_view::npos;
    if (has_value) value = arg.substr(equals + 1);
    if (name == "--batch") {
      options.batch = true;
      // The file is optional, so the next argument is taken just when it does not begin with two
      // dashes: "--batch --format csv" reads standard input, and a file named --x needs
      // --batch=--x. A single "-" passes the test and is sorted out below.
      if (!has_value && i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
        value = argv[++i];
        has_value = true;
      }
      if (has_value && value != "-") options.file = value;
      continue;
    }
    if (name != "--places" && name != "--format")
      return UsageError("unknown option '" + std::string(arg) + "'");
    if (!has_value) {
      // The bound is checked before argv is read. Whatever follows is taken as the value, so
      // "--places --batch" complains about the value --batch.
      if (i + 1 == argc) return UsageError(std::string(name) + " needs a value");
      value = argv[++i];
    }
    if (name == "--places") {
      if (value == "4") {
        options.mask = vantrel::kMask4;
      } else if (value == "2") {
        options.mask = vantrel::kMask2;
      } else {
        return UsageError("--places takes 4 or 2, not '" + std::string(value) + "'");
      }
    } else if (value == "text") {
      options.format = Format::kText;
    } else if (value == "csv") {
      options.format = Format::kCsv;
    } else if (value == "json") {
      options.format = Format::kJson;
    } else {
      return UsageError("--format takes text, csv or json, not '" + std::string(value) + "'");
    }
  }
  // These checks wait for the end of the loop because options and points may come in any order.
  if (options.batch && !options.points.empty())
    return UsageError("--batch reads the points from its input, not from the arguments");
  if (!options.batch && (options.points.size() < 2 || options.points.size() > 3))
    return UsageError(options.points.empty() ? "no chart points given"
                                             : "give two or three chart points: A B [C]");
  return std::nullopt;
}

// Plans before it writes: a refused setup leaves standard output empty, without even the CSV
// header. Points starts out empty, so a C that was left out reads as an empty box, and Parse has
// already held the count to three.
int RunOne(const Options &options) {
  vantrel::cli::Points points{};
  for (std::size_t i = 0; i < options.points.size(); ++i) points[i] = options.points[i];
  vantrel::cli::Planner planner(options.mask, options.format);
  std::string reason;
  if (!planner.Plan(points, reason)) {
    Say(reason);
    return kSomeRefused;
  }
  vantrel::cli::FdSink sink(1);
  vantrel::cli::Output out(sink, 4096);
  planner.WriteStart(out);
  planner.WritePlan(out, 1);
  return out.Flush() ? kAllPlanned : WriteFailed(out);
}

int RunBatch(const Options &options) {
  int fd = 0;
  if (!options.file.empty()) {
#ifdef _WIN32
    fd = _open(options.file.c_str(), _O_RDONLY | _O_BINARY);
#else
    fd = open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (fd < 0) {
      Say("cannot open " + options.file + ": " + std::strerror(errno));
      return kTrouble;
    }
  }
  vantrel::cli::FdSource in(fd);
  vantrel::cli::FdSink out_sink(1), err_sink(2);
  vantrel::cli::Output out(out_sink), err(err_sink, std::size_t{64} * 1024);
  const auto result = vantrel::cli::RunBatch(in, out, err, kProgram, options.mask, options.format);
  // Only a descriptor opened above is closed; standard input is left open. The read error was
  // stored in result, so a close that sets errno cannot spoil the message below.
  if (fd != 0) {
#ifdef _WIN32
    _close(fd);
#else
    close(fd);
#endif
  }
  // The order ranks the outcomes: a failed write comes before a failed read, and both before
  // refused setups. Three refused lines and a full disk end with 2, not 1.
  if (out.failed()) return WriteFailed(out);
  if (result.read_failed) {
    const std::string name = options.file.empty() ? "standard input" : options.file;
    Say("cannot read " + name + " after line " + std::to_string(result.rows) + ": " +
        std::strerror(result.read_error));
    return kTrouble;
  }
  return result.refused > 0 ? kSomeRefused : kAllPlanned;
}

}  // namespace

int main(int argc, char **argv) {
#ifdef _WIN32
  // Bytes in and out as they are: "\n" stays "\n", as on Linux.
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
#else
  // A reader that goes away is a failed write, told and ended with a status.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  Options options;
  // The test is whether a status is there, not what it is: --help gives 0 and still ends the
  // program here.
  if (const auto status = Parse(argc, argv, options)) return *status;
  return options.batch ? RunBatch(options) : RunOne(options);
}
