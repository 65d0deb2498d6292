// Windows backend: the shell's own FindExecutableA and ShellExecuteA,
// looked up by name in Shell32.dll on the first call and kept. A missing
// library or entry is a failure code (SE_ERR_DLLNOTFOUND), not a crash.
#include <windows.h>

#include "shell/shell.h"
#include "shell/windows_shell.h"

namespace vantrel::shell {

namespace {

using FindExecutableFn = HINSTANCE(WINAPI *)(LPCSTR, LPCSTR, LPSTR);
using ShellExecuteFn = HINSTANCE(WINAPI *)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

struct Shell32 {
  FindExecutableFn find_executable = nullptr;
  ShellExecuteFn shell_execute = nullptr;
};

int lookups = 0;

const Shell32 &Entries() {
  static const Shell32 entries = [] {
    ++lookups;
    Shell32 e;
    if (HMODULE dll = LoadLibraryA("Shell32.dll")) {
      e.find_executable = reinterpret_cast<FindExecutableFn>(
          reinterpret_cast<void *>(GetProcAddress(dll, "FindExecutableA")));
      e.shell_execute = reinterpret_cast<ShellExecuteFn>(
          reinterpret_cast<void *>(GetProcAddress(dll, "ShellExecuteA")));
    }
    return e;
  }();
  return entries;
}

// The shell returns its code as an HINSTANCE.
ResultCode Code(HINSTANCE h) { return static_cast<ResultCode>(reinterpret_cast<INT_PTR>(h)); }

class WindowsShell final : public DesktopShell {
 public:
  ResultCode FindExecutable(const char *file, const char *directory, char *result) override {
    const auto find = Entries().find_executable;
    if (!find) return kDllNotFound;
    return Code(find(file, directory, result));
  }

  ResultCode ShellExecute(std::uintptr_t window, const char *verb, const char *file,
                          const char *parameters, const char *directory,
                          int show_command) override {
    const auto execute = Entries().shell_execute;
    if (!execute) return kDllNotFound;
    return Code(
        execute(reinterpret_cast<HWND>(window), verb, file, parameters, directory, show_command));
  }
};

}  // namespace

int Shell32Lookups() { return lookups; }

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<WindowsShell>(); }

}  // namespace vantrel::shell
