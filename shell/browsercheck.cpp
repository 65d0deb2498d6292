#include "shell/browsercheck.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define WIN32_LEAN_AND_MEAN  // no shellapi.h: its FindExecutable macro
#include <windows.h>
#define VANTREL_GETPID _getpid
#include "shell/windows_shell.h"
#else
#include <unistd.h>
#define VANTREL_GETPID getpid
#endif

namespace vantrel::shell {

namespace {

// The probe's path in the platform's own form (UTF-16 on Windows), and the
// few file operations the check needs on it.
#ifdef _WIN32
using NativePath = std::wstring;
constexpr int kCreateNew = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int kMode = _S_IREAD | _S_IWRITE;

NativePath Join(const FolderPath &folder, const std::string &name) {
  NativePath path = folder;
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  for (const char c : name) path += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return path;  // the probe names are ASCII
}
int OpenNew(const NativePath &path) { return _wopen(path.c_str(), kCreateNew, kMode); }
int Write(int fd, const char *data, unsigned size) { return _write(fd, data, size); }
int Close(int fd) { return _close(fd); }
void Remove(const NativePath &path) { _wunlink(path.c_str()); }

// The path as the shell takes it: UTF-8, which the Windows backend hands
// on to the shell's wide entry; none for a path UTF-8 cannot spell (a lone
// surrogate).
std::optional<std::string> ShellPath(const NativePath &path) {
  std::string utf8 = Utf8(path);
  if (Wide(utf8) != path) return std::nullopt;
  return utf8;
}
#else
using NativePath = std::string;
constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
constexpr int kMode = 0600;

NativePath Join(const FolderPath &folder, const std::string &name) {
  return (std::filesystem::path(folder) / name).native();
}
int OpenNew(const NativePath &path) { return open(path.c_str(), kCreateNew, kMode); }
int Write(int fd, const char *data, unsigned size) {
  return static_cast<int>(write(fd, data, size));
}
int Close(int fd) { return close(fd); }
void Remove(const NativePath &path) { unlink(path.c_str()); }
std::optional<std::string> ShellPath(const NativePath &path) { return path; }
#endif

// Creates `path` only if nothing stands there, writes the probe's line and
// closes it. False if the file could not be made whole; a part-written one
// is removed again.
bool WriteNewProbe(const NativePath &path, bool &name_taken) {
  const int fd = OpenNew(path);
  name_taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return false;
  const bool written = Write(fd, kProbeContent, kProbeBytes) == static_cast<int>(kProbeBytes);
  const bool closed = Close(fd) == 0;
  if (written && closed) return true;
  Remove(path);
  return false;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string ProbeExtension(std::string_view url) {
  constexpr std::string_view kWebPage = ".HTM";
  constexpr std::string_view kFile = "file:";
  if (url.size() < kFile.size()) return std::string(kWebPage);
  for (std::size_t i = 0; i < kFile.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kFile[i]) return std::string(kWebPage);
  const std::string_view path = url.substr(0, url.find_first_of("?#"));
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return std::string(kWebPage);
  return std::string(name.substr(dot));
}

std::string UniqueProbeName(std::string_view extension) {
  static std::atomic<unsigned> counter{0};
  static const auto seed = std::random_device{}();
  std::mt19937 mix(
      seed ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return "vantrel-" + std::to_string(VANTREL_GETPID()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(mix()) + std::string(extension);
}

bool HasAssociatedBrowser(DesktopShell &shell, const FolderPath &folder,
                          const std::function<std::string()> &next_name) {
  if (shell.IsBrowser()) return true;  // the page opens where the program runs: nothing to probe
  // 255 blanks and a NUL, in a buffer with room for the longest path.
  std::array<char, kPathChars + 1> result{};
  result.fill('\0');
  for (std::size_t i = 0; i < 255; ++i) result[i] = ' ';

  if (folder.empty()) return false;  // no temporary folder: nowhere to probe
  NativePath probe;
  bool created = false;
  for (int attempt = 0; attempt < 16 && !created; ++attempt) {
    probe = Join(folder, next_name());
    bool name_taken = false;
    created = WriteNewProbe(probe, name_taken);
    if (!created && !name_taken) return false;
  }
  if (!created) return false;

  // A probe the shell cannot be given finds no browser.
  bool found = false;
  if (const auto shell_path = ShellPath(probe)) {
    const ResultCode code = shell.FindExecutable(shell_path->c_str(), nullptr, result.data());
    result.back() = '\0';
    found = Succeeded(code) && !Trimmed(result.data()).empty();
  }
  Remove(probe);
  return found;
}

}  // namespace vantrel::shell
