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
#include "cli/position.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using vantrel::cli::Format;

constexpr std::string_view kProgram = "vantrel-plan";
constexpr int kAllPlanned = 0, kSomeRefused = 1, kTrouble = 2;

constexpr std::string_view kUsage =
    "Usage: vantrel-plan [OPTION]... A B [C]\n"
    "  or:  vantrel-plan [OPTION]... --batch [FILE]\n"
    "The trade plan of Vantrel for the chart points A, B and C (C may be left\n"
    "out or empty), with the figures exactly as the window shows them.\n"
    "\n"
    "  --places 4|2        decimal places of the figures, as the window's two\n"
    "                      modes (default 4)\n"
    "  --format text|csv|json\n"
    "                      text: the plan under the window's captions (default);\n"
    "                      csv: a header line, then one line per plan;\n"
    "                      json: one object per plan, one per line\n"
    "  --batch             one setup per line of FILE, or of standard input when\n"
    "                      FILE is left out or is \"-\": A,B,C or A;B;C or A B C,\n"
    "                      or the columns a header line names\n"
    "  --decimal-comma     in a batch, read \"1,2345\" as 1.2345\n"
    "  --output FILE       write the plans to FILE instead of standard output\n"
    "\n"
    "Position size (added to each plan):\n"
    "  --account AMOUNT    the account's balance, with --risk\n"
    "  --risk PERCENT      the per cent of the account put at risk: 1 or 1%\n"
    "  --risk-amount MONEY the money put at risk, instead of --account and --risk\n"
    "  --unit SIZE         price units in one lot or contract (default 1)\n"
    "  --step STEP         the size in whole multiples of STEP lots (default 1)\n"
    "\n"
    "  --help              display this help and exit\n"
    "  --version           output version information and exit\n"
    "\n"
    "A point is written as in the window: digits with an optional \".\" and an\n"
    "optional leading \"-\" (-5 is a point, not an option).\n"
    "\n"
    "Exit status: 0 when every setup gave a plan, 1 when some did not, 2 for a\n"
    "usage error, a header without Point A and Point B, or when the input cannot\n"
    "be read or the output written.\n"
    "\n"
    "Full documentation: man vantrel-plan, and the user guide.\n"
    "Report bugs to: " VANTREL_CONTACT "\n";

constexpr std::string_view kVersion =
    "vantrel-plan (Vantrel) " VANTREL_VERSION "\n" VANTREL_COPYRIGHT
    "\n"
    "License: proprietary. You may use this program as installed; no licence to\n"
    "copy, change or pass it on is granted.\n";

struct Options {
  vantrel::cli::PlanOptions plan;
  bool batch = false;
  std::string file;    // empty: standard input
  std::string output;  // empty: standard output
#ifdef _WIN32
  std::wstring wide_file, wide_output;  // the names as Windows gave them
#endif
  std::string account, risk, risk_amount, unit, step;
  std::vector<std::string> operands;
};

#ifdef _WIN32
std::wstring Widened(std::string_view text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Narrowed(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

// A name for CreateFileW however long it is: past MAX_PATH, the full path
// with the "\\?\" prefix, which lifts the limit.
std::wstring OpenableName(const std::wstring &name) {
  if (name.size() < MAX_PATH - 12 || name.starts_with(L"\\\\?\\")) return name;
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(name.c_str(), size, full.data(), nullptr));
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}
#endif

// A message on standard error, unbuffered. A console shows it in its own
// characters (a file name in any script); anywhere else it is UTF-8.
void Say(std::string_view message) {
  const std::string line = std::string(kProgram) + ": " + std::string(message) + "\n";
#ifdef _WIN32
  HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
    const std::wstring wide = Widened(line);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  vantrel::cli::FdSink sink(2);
  sink.Write(line.data(), line.size());
}

int UsageError(std::string_view message) {
  Say(std::string(message) + "\nTry 'vantrel-plan --help' for more information.");
  return kTrouble;
}

// A reader that went away (a closed pipe, as `| head` leaves) ends the
// program quietly, as filters end; any other failure is told.
int WriteFailed(const vantrel::cli::Output &out) {
  if (out.error_number() != EPIPE)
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

bool IsOption(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && !vantrel::IsNumericText(arg);
}

// Parses the arguments (UTF-8; on Windows also as Windows gave them, for
// the file names): nothing to go on with them, or the exit status to end
// with at once (after --help, --version or a usage error).
std::optional<int> Parse(const std::vector<std::string> &args,
                         [[maybe_unused]] const std::vector<std::wstring> &wide, Options &options) {
  bool options_end = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_end || !IsOption(arg)) {
      options.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") return Print(kUsage);
    if (arg == "--version") return Print(kVersion);
    // --name VALUE or --name=VALUE.
    const auto equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name == "--batch" || name == "--decimal-comma") {
      if (equals != std::string_view::npos)
        return UsageError(std::string(name) + " takes no value; give FILE on its own");
      (name == "--batch" ? options.batch : options.plan.decimal_comma) = true;
      continue;
    }
    std::string *text = name == "--output"        ? &options.output
                        : name == "--account"     ? &options.account
                        : name == "--risk"        ? &options.risk
                        : name == "--risk-amount" ? &options.risk_amount
                        : name == "--unit"        ? &options.unit
                        : name == "--step"        ? &options.step
                                                  : nullptr;
    if (!text && name != "--places" && name != "--format")
      return UsageError("unknown option '" + std::string(arg) + "'");
    std::string_view value;
    std::size_t value_arg = i;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else {
      if (i + 1 == args.size()) return UsageError(std::string(name) + " needs a value");
      value = args[value_arg = ++i];
    }
    if (text) {
      text->assign(value);
#ifdef _WIN32
      if (text == &options.output) {
        const std::wstring &w = wide[value_arg];
        options.wide_output = equals == std::string_view::npos ? w : w.substr(w.find(L'=') + 1);
      }
#endif
    } else if (name == "--places") {
      if (value == "4") {
        options.plan.mask = vantrel::kMask4;
      } else if (value == "2") {
        options.plan.mask = vantrel::kMask2;
      } else {
        return UsageError("--places takes 4 or 2, not '" + std::string(value) + "'");
      }
    } else if (value == "text") {
      options.plan.format = Format::kText;
    } else if (value == "csv") {
      options.plan.format = Format::kCsv;
    } else if (value == "json") {
      options.plan.format = Format::kJson;
    } else {
      return UsageError("--format takes text, csv or json, not '" + std::string(value) + "'");
    }
  }
  if (options.batch) {
    if (options.operands.size() > 1)
      return UsageError(
          "--batch reads the points from its input, not from the arguments: give "
          "one FILE at most");
    if (!options.operands.empty() && options.operands[0] != "-") {
      options.file = options.operands[0];
#ifdef _WIN32
      for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] == options.file) options.wide_file = wide[i];
#endif
    }
  } else {
    if (options.operands.size() < 2 || options.operands.size() > 3)
      return UsageError(options.operands.empty() ? "no chart points given"
                                                 : "give two or three chart points: A B [C]");
    if (options.plan.decimal_comma) return UsageError("--decimal-comma is for --batch");
  }
  const bool sized =
      !options.account.empty() || !options.risk.empty() || !options.risk_amount.empty();
  if (!options.risk_amount.empty() && (!options.account.empty() || !options.risk.empty()))
    return UsageError("give --risk-amount, or --account with --risk, not both");
  if (options.risk_amount.empty() && sized && (options.account.empty() || options.risk.empty()))
    return UsageError("--account and --risk go together (or give --risk-amount alone)");
  if (!sized && (!options.unit.empty() || !options.step.empty()))
    return UsageError(
        "--unit and --step size the position: give --account and --risk, or "
        "--risk-amount");
  if (sized) {
    std::string reason;
    options.plan.size = vantrel::cli::MakeSizeRule(
        options.account, options.risk, options.risk_amount, options.unit, options.step, reason);
    if (!options.plan.size) return UsageError(reason);
  }
  return std::nullopt;
}

// Opens a file for reading, or for writing (created, emptied): its
// descriptor, or -1 with errno set.
int OpenFile(const Options &options, bool output) {
  const std::string &name = output ? options.output : options.file;
#ifdef _WIN32
  const std::wstring &wide = output ? options.wide_output : options.wide_file;
  const std::wstring path = OpenableName(wide.empty() ? Widened(name) : wide);
  return output ? _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                         _S_IREAD | _S_IWRITE)
                : _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
#else
  return output ? open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                : open(name.c_str(), O_RDONLY | O_CLOEXEC);
#endif
}

void Close(int fd) {
#ifdef _WIN32
  _close(fd);
#else
  close(fd);
#endif
}

// Whether the output would be the input itself, which opening it to write
// would empty before it is read.
bool IsTheInput(const Options &options, [[maybe_unused]] int input) {
#ifdef _WIN32
  // The two files by their volume and index, each opened only to ask.
  const auto open = [](const std::wstring &wide, const std::string &name) {
    return CreateFileW(OpenableName(wide.empty() ? Widened(name) : wide).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  };
  HANDLE output = open(options.wide_output, options.output);
  if (output == INVALID_HANDLE_VALUE) return false;
  HANDLE in =
      options.file.empty() ? GetStdHandle(STD_INPUT_HANDLE) : open(options.wide_file, options.file);
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const bool same = in != INVALID_HANDLE_VALUE && GetFileInformationByHandle(output, &a) &&
                    GetFileInformationByHandle(in, &b) &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  if (!options.file.empty() && in != INVALID_HANDLE_VALUE) CloseHandle(in);
  CloseHandle(output);
  return same;
#else
  struct stat in {
  }, out{};
  return fstat(input, &in) == 0 && stat(options.output.c_str(), &out) == 0 &&
         S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
#endif
}

// The plans' destination: standard output, or the --output file.
class Destination {
 public:
  // -1 for a file that could not be opened (told).
  int Open(const Options &options, int input) {
    if (options.output.empty()) return fd_ = 1;
    if (IsTheInput(options, input)) {
      Say("--output names the input, " + options.output + ": the plans would overwrite it");
      return -1;
    }
    fd_ = OpenFile(options, true);
    if (fd_ < 0) Say("cannot open " + options.output + " to write: " + std::strerror(errno));
    return fd_;
  }
  // False when closing the file failed (told).
  bool Close(const Options &options) {
    if (fd_ <= 2) return true;
#ifdef _WIN32
    const int closed = _close(fd_);
#else
    const int closed = close(fd_);
#endif
    if (closed != 0) Say("cannot write " + options.output + ": " + std::strerror(errno));
    return closed == 0;
  }

 private:
  int fd_ = -1;
};

int RunOne(const Options &options) {
  vantrel::cli::Points points{};
  for (std::size_t i = 0; i < options.operands.size(); ++i) points[i] = options.operands[i];
  vantrel::cli::Planner planner(options.plan);
  std::string reason;
  std::vector<std::string> warnings;
  if (!planner.Plan(points, reason, warnings)) {
    Say(reason);
    return kSomeRefused;
  }
  for (const auto &warning : warnings) Say("warning: " + warning);
  Destination destination;
  const int fd = destination.Open(options, 0);
  if (fd < 0) return kTrouble;
  vantrel::cli::FdSink sink(fd);
  vantrel::cli::Output out(sink, 4096);
  planner.WriteStart(out);
  planner.WritePlan(out, 1);
  if (!out.Flush()) return WriteFailed(out);
  return destination.Close(options) ? kAllPlanned : kTrouble;
}

int RunBatch(const Options &options) {
  int fd = 0;
  if (!options.file.empty()) {
    fd = OpenFile(options, false);
    if (fd < 0) {
      Say("cannot open " + options.file + ": " + std::strerror(errno));
      return kTrouble;
    }
  }
  Destination destination;
  const int out_fd = destination.Open(options, fd);
  if (out_fd < 0) return kTrouble;
  vantrel::cli::FdSource in(fd);
  vantrel::cli::FdSink out_sink(out_fd), err_sink(2);
  vantrel::cli::Output out(out_sink), err(err_sink, std::size_t{64} * 1024);
  const auto result = vantrel::cli::RunBatch(in, out, err, kProgram, options.plan);
  if (fd != 0) Close(fd);
  if (out.failed()) return WriteFailed(out);
  if (!destination.Close(options)) return kTrouble;
  if (result.read_failed) {
    const std::string name = options.file.empty() ? "standard input" : options.file;
    Say("cannot read " + name + " after line " + std::to_string(result.rows) + ": " +
        std::strerror(result.read_error));
    return kTrouble;
  }
  if (result.header_failed) return kTrouble;
  return result.refused > 0 ? kSomeRefused : kAllPlanned;
}

int Run(const std::vector<std::string> &args, const std::vector<std::wstring> &wide) {
  Options options;
  if (const auto status = Parse(args, wide, options)) return *status;
  options.plan.batch = options.batch;
  return options.batch ? RunBatch(options) : RunOne(options);
}

}  // namespace

#ifdef _WIN32
// The arguments as Windows holds them, UTF-16: every name reaches the
// program as typed, whatever the ANSI code page could spell.
int wmain(int argc, wchar_t **argv) {
  // Bytes in and out as they are: "\n" stays "\n", as on Linux.
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
  std::vector<std::wstring> wide(argv, argv + argc);
  std::vector<std::string> args;
  args.reserve(wide.size());
  for (const auto &arg : wide) args.push_back(Narrowed(arg));
  return Run(args, wide);
}
#else
int main(int argc, char **argv) {
  // A reader that goes away is a failed write, which ends the program
  // quietly (see WriteFailed) rather than by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  return Run(std::vector<std::string>(argv, argv + argc), {});
}
#endif
