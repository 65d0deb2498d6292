#include "shell/browsercheck.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define VANTREL_OPEN _open
#define VANTREL_WRITE _write
#define VANTREL_CLOSE _close
#define VANTREL_GETPID _getpid
#else
#include <unistd.h>
#define VANTREL_OPEN open
#define VANTREL_WRITE write
#define VANTREL_CLOSE close
#define VANTREL_GETPID getpid
#endif

namespace vantrel::shell {

namespace {

#ifdef _WIN32
constexpr int kCreateNew = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int kMode = _S_IREAD | _S_IWRITE;
#else
constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
constexpr int kMode = 0600;
#endif

// Creates `path` only if nothing stands there, writes the probe's line and
// closes it. False if the file could not be made whole; a part-written one
// is removed again.
bool WriteNewProbe(const std::filesystem::path &path, bool &name_taken) {
  const int fd = VANTREL_OPEN(path.string().c_str(), kCreateNew, kMode);
  name_taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return false;
  const bool written =
      VANTREL_WRITE(fd, kProbeContent, kProbeBytes) == static_cast<int>(kProbeBytes);
  const bool closed = VANTREL_CLOSE(fd) == 0;
  if (written && closed) return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string UniqueProbeName() {
  static std::atomic<unsigned> counter{0};
  static const auto seed = std::random_device{}();
  std::mt19937 mix(
      seed ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return "vantrel-" + std::to_string(VANTREL_GETPID()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(mix()) + ".HTM";
}

bool HasAssociatedBrowser(DesktopShell &shell, const std::filesystem::path &folder,
                          const std::function<std::string()> &next_name) {
  // 255 blanks and a NUL, in a buffer with room for the longest path.
  std::array<char, kPathChars + 1> result{};
  result.fill('\0');
  for (std::size_t i = 0; i < 255; ++i) result[i] = ' ';

  if (folder.empty()) return false;  // no temporary folder: nowhere to probe
  std::filesystem::path probe;
  bool created = false;
  for (int attempt = 0; attempt < 16 && !created; ++attempt) {
    probe = folder / next_name();
    bool name_taken = false;
    created = WriteNewProbe(probe, name_taken);
    if (!created && !name_taken) return false;
  }
  if (!created) return false;

  const ResultCode code = shell.FindExecutable(probe.string().c_str(), nullptr, result.data());
  result.back() = '\0';
  const bool found = Succeeded(code) && !Trimmed(result.data()).empty();

  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return found;
}

}  // namespace vantrel::shell
