// vantrel-plan: the calculator's trade plans from the command line, one
// setup from the arguments or one per line of a file or standard input.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/frmvantrel.h"
#include "window/modes.h"
#include "window/texts.h"

#include "cli/planio.h"
#include "cli/position.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "shell/windows_shell.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using vantrel::cli::Format;
using vantrel::texts::Fill;
using vantrel::texts::PlanText;
using vantrel::texts::PlanTexts;

constexpr std::string_view kProgram = "vantrel-plan";
constexpr int kAllPlanned = 0, kSomeRefused = 1, kTrouble = 2;

// The language of the help and the messages: VANTREL_LANG, else the
// desktop's (vantrel::texts::EnvironmentLanguage on Linux, the user's UI
// language on Windows).
const vantrel::texts::Catalogue &Texts();

// The values --places takes: the places of the window's modes, in their
// order ("4", "2").
std::vector<std::string> PlacesValues() {
  std::vector<std::string> values;
  values.reserve(vantrel::kModes.size());
  for (const auto &mode : vantrel::kModes) values.push_back(std::to_string(mode.places));
  return values;
}

std::string Usage() {
  // The --places values as the help lists them, "4|2", filled out to where
  // the options' descriptions start.
  std::string places;
  for (const auto &value : PlacesValues()) places += (places.empty() ? "" : "|") + value;
  places.resize(std::max<std::size_t>(places.size() + 1, 11), ' ');
  return Fill(PlanTexts(Texts())[PlanText::kUsage],
              {VANTREL_CONTACT, places, std::to_string(vantrel::kModes[0].places)});
}

std::string Version() {
  return "vantrel-plan (Vantrel) " VANTREL_VERSION "\n" VANTREL_COPYRIGHT "\n" +
         std::string(PlanTexts(Texts())[PlanText::kLicense]);
}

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
using vantrel::shell::Utf8;
using vantrel::shell::Wide;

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
    const std::wstring wide = Wide(line);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  vantrel::cli::FdSink sink(2);
  sink.Write(line.data(), line.size());
}

int UsageError(std::string_view message) {
  Say(std::string(message) + "\n" + std::string(PlanTexts(Texts())[PlanText::kTryHelp]));
  return kTrouble;
}

// A reader that went away (a closed pipe, as `| head` leaves) ends the
// program quietly, as filters end; any other failure is told.
int WriteFailed(const vantrel::cli::Output &out) {
  if (out.error_number() != EPIPE)
    Say(Fill(PlanTexts(Texts())[PlanText::kCannotWritePlans], {std::strerror(out.error_number())}));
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
  return arg.size() > 1 && arg[0] == '-' && !vantrel::FrmVantrel::KeepsPointText(arg);
}

// Parses the arguments (UTF-8; on Windows also as Windows gave them, for
// the file names): nothing to go on with them, or the exit status to end
// with at once (after --help, --version or a usage error).
std::optional<int> Parse(const std::vector<std::string> &args,
                         [[maybe_unused]] const std::vector<std::wstring> &wide, Options &options) {
  const vantrel::texts::Catalogue &texts = Texts();
  options.plan.texts = &texts;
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
    if (arg == "--help" || arg == "-h") return Print(Usage());
    if (arg == "--version") return Print(Version());
    // --name VALUE or --name=VALUE.
    const auto equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name == "--batch" || name == "--decimal-comma") {
      if (equals != std::string_view::npos)
        return UsageError(Fill(PlanTexts(texts)[PlanText::kTakesNoValue], {name}));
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
      return UsageError(Fill(PlanTexts(texts)[PlanText::kUnknownOption], {arg}));
    std::string_view value;
    std::size_t value_arg = i;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else {
      if (i + 1 == args.size())
        return UsageError(Fill(PlanTexts(texts)[PlanText::kNeedsValue], {name}));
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
      const auto places = PlacesValues();
      const auto mode = std::find(places.begin(), places.end(), value);
      if (mode == places.end())
        return UsageError(
            Fill(PlanTexts(texts)[PlanText::kTakes],
                 {name, vantrel::texts::Listed(places, PlanTexts(texts)[PlanText::kOr]), value}));
      options.plan.mode = static_cast<std::size_t>(mode - places.begin());
    } else if (value == "text") {
      options.plan.format = Format::kText;
    } else if (value == "csv") {
      options.plan.format = Format::kCsv;
    } else if (value == "json") {
      options.plan.format = Format::kJson;
    } else {
      return UsageError(Fill(
          PlanTexts(texts)[PlanText::kTakes],
          {name, vantrel::texts::Listed({"text", "csv", "json"}, PlanTexts(texts)[PlanText::kOr]),
           value}));
    }
  }
  if (options.batch) {
    if (options.operands.size() > 1) return UsageError(PlanTexts(texts)[PlanText::kBatchOperands]);
    if (!options.operands.empty() && options.operands[0] != "-") {
      options.file = options.operands[0];
#ifdef _WIN32
      for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] == options.file) options.wide_file = wide[i];
#endif
    }
  } else {
    if (options.operands.size() < 2 || options.operands.size() > 3)
      return UsageError(
          PlanTexts(texts)[options.operands.empty() ? PlanText::kNoPoints : PlanText::kPointCount]);
    if (options.plan.decimal_comma)
      return UsageError(PlanTexts(texts)[PlanText::kDecimalCommaAlone]);
  }
  const bool sized =
      !options.account.empty() || !options.risk.empty() || !options.risk_amount.empty();
  if (!options.risk_amount.empty() && (!options.account.empty() || !options.risk.empty()))
    return UsageError(PlanTexts(texts)[PlanText::kAmountAndAccount]);
  if (options.risk_amount.empty() && sized && (options.account.empty() || options.risk.empty()))
    return UsageError(PlanTexts(texts)[PlanText::kAccountAlone]);
  if (!sized && (!options.unit.empty() || !options.step.empty()))
    return UsageError(PlanTexts(texts)[PlanText::kUnitAlone]);
  if (sized) {
    std::string reason;
    options.plan.size =
        vantrel::cli::MakeSizeRule(options.account, options.risk, options.risk_amount, options.unit,
                                   options.step, reason, texts);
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
  const std::wstring path = OpenableName(wide.empty() ? Wide(name) : wide);
  return output ? _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                         _S_IREAD | _S_IWRITE)
                : _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
#else
  return output ? open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                : open(name.c_str(), O_RDONLY | O_CLOEXEC);
#endif
}

int Close(int fd) {
#ifdef _WIN32
  return _close(fd);
#else
  return close(fd);
#endif
}

// Whether the output would be the input itself, which opening it to write
// would empty before it is read.
bool IsTheInput(const Options &options, [[maybe_unused]] int input) {
#ifdef _WIN32
  // The two files by their volume and index, each opened only to ask.
  const auto open = [](const std::wstring &wide, const std::string &name) {
    return CreateFileW(OpenableName(wide.empty() ? Wide(name) : wide).c_str(), 0,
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
      Say(Fill(PlanTexts(Texts())[PlanText::kOutputIsInput], {options.output}));
      return -1;
    }
    fd_ = OpenFile(options, true);
    if (fd_ < 0)
      Say(Fill(PlanTexts(Texts())[PlanText::kCannotOpenWrite],
               {options.output, std::strerror(errno)}));
    return fd_;
  }
  // False when closing the file failed (told).
  bool Close(const Options &options) {
    if (fd_ <= 2) return true;
    const int closed = ::Close(fd_);
    if (closed != 0)
      Say(Fill(PlanTexts(Texts())[PlanText::kCannotWriteFile],
               {options.output, std::strerror(errno)}));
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
  for (const auto &warning : warnings)
    Say(std::string(PlanTexts(Texts())[PlanText::kWarning]) + warning);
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
      Say(Fill(PlanTexts(Texts())[PlanText::kCannotOpen], {options.file, std::strerror(errno)}));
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
    const std::string_view name = options.file.empty()
                                      ? PlanTexts(Texts())[PlanText::kStandardInput]
                                      : std::string_view(options.file);
    Say(Fill(PlanTexts(Texts())[PlanText::kCannotRead],
             {name, std::to_string(result.rows), std::strerror(result.read_error)}));
    return kTrouble;
  }
  if (result.header_failed) return kTrouble;
  return result.refused > 0 ? kSomeRefused : kAllPlanned;
}

int Run(const std::vector<std::string> &args, const std::vector<std::wstring> &wide) {
  Options options;
  if (const auto status = Parse(args, wide, options)) return *status;
  return options.batch ? RunBatch(options) : RunOne(options);
}

const vantrel::texts::Catalogue &Texts() {
#ifdef _WIN32
  // Of the variables only VANTREL_LANG: Windows keeps the desktop's
  // language in its settings (under Wine, LC_ALL and LANG are Linux's,
  // which Wine has made the UI language already).
  static const auto &texts = vantrel::texts::CatalogueFor(vantrel::shell::UserLanguage());
#else
  static const auto &texts =
      vantrel::texts::CatalogueFor(vantrel::texts::EnvironmentLanguage(std::getenv));
#endif
  return texts;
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
  for (const auto &arg : wide) args.push_back(Utf8(arg));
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
