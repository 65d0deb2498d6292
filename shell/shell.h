#pragma once
// The desktop's shell, as the web page launch needs it: which program opens
// a file, and "open" a URL. Two operations in the shape of the Windows
// shell's FindExecutableA and ShellExecuteA, with their result codes, so the
// logic above them is one and the same on every platform. Texts are
// UTF-8 (on Windows the backend hands them to the shell's wide entries).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vantrel::shell {

// Result codes are signed 32-bit integers; above 32 is success.
using ResultCode = std::int32_t;
constexpr bool Succeeded(ResultCode code) { return code > 32; }

// Codes that the backends other than Windows' own report.
inline constexpr ResultCode kFileNotFound = 2;    // ERROR_FILE_NOT_FOUND
inline constexpr ResultCode kDllNotFound = 32;    // SE_ERR_DLLNOTFOUND
inline constexpr ResultCode kNoAssociation = 31;  // SE_ERR_NOASSOC
inline constexpr ResultCode kDone = 42;           // any code above 32
inline constexpr ResultCode kAccessDenied = 5;    // SE_ERR_ACCESSDENIED

// Room for the longest path, terminator included (MAX_PATH).
inline constexpr std::size_t kPathChars = 260;

inline constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

class DesktopShell {
 public:
  virtual ~DesktopShell() = default;

  // The program associated with `file`'s type: its full path, NUL-ended, in
  // `result` (kPathChars chars); `directory` may be null.
  virtual ResultCode FindExecutable(const char *file, const char *directory, char *result) = 0;

  // Has the desktop carry out `verb` on `file` (here: "open" a URL).
  virtual ResultCode ShellExecute(std::uintptr_t window, const char *verb, const char *file,
                                  const char *parameters, const char *directory,
                                  int show_command) = 0;

  // True when the program runs inside a web browser: every page opens
  // there, so there is no program for HTML files to look for.
  virtual bool IsBrowser() const { return false; }

  // True when the desktop has a handler of `url`'s kind of web address
  // (http or https) that would open it, whatever program has HTML files:
  // a desktop that opens such an address by its scheme. False for any
  // other address, and where the backend has no such handlers.
  virtual bool HasWebAddressHandler(const char *url) {
    static_cast<void>(url);
    return false;
  }
};

// A desktop without a shell: no program has any file, and nothing opens.
// For a form that is loaded but never shown (the page's markup is written
// from one at build time).
class NoShell final : public DesktopShell {
 public:
  ResultCode FindExecutable(const char *, const char *, char *) override { return kNoAssociation; }
  ResultCode ShellExecute(std::uintptr_t, const char *, const char *, const char *, const char *,
                          int) override {
    return kNoAssociation;
  }
};

// The backend of the platform the program was built for.
std::unique_ptr<DesktopShell> MakeDesktopShell();

// The address of the user guide `file` ("guide.html", or the guide in
// another language beside it; a plain ASCII name). On a freedesktop
// system, `file` in the documentation folder of the prefix the program
// file sits in (an install or the build folder), else the one in the
// install prefix fixed at build time; on Windows, whose program folder can
// be anywhere, `file` beside the program file, empty when the program
// file's own path cannot be had; in a web browser, `file` beside the page.
std::string GuideUrl(std::string_view file);

}  // namespace vantrel::shell
