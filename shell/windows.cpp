// Windows backend: the shell's own FindExecutableA and ShellExecuteA,
// looked up by name in Shell32.dll on the first call and kept. A missing
// library or entry is a failure code (SE_ERR_DLLNOTFOUND), not a crash.
#include <optional>
#include <string>
#include <string_view>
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
    // From the system folder only, whatever lies beside the program.
    if (HMODULE dll = LoadLibraryExW(L"Shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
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
    // The window travels as an integer through the plain C++ interface.
    const auto parent = reinterpret_cast<HWND>(window);  // NOLINT(performance-no-int-to-ptr)
    return Code(execute(parent, verb, file, parameters, directory, show_command));
  }
};

}  // namespace

int Shell32Lookups() { return lookups; }

std::optional<std::string> InCodePage(std::wstring_view text) {
  if (text.empty()) return std::string();
  const UINT code_page = GetACP();
  // WC_NO_BEST_FIT_CHARS keeps "\u0141" from passing as "L"; the UTF-8 code
  // page takes no flags (the call fails with them), and spells everything
  // but a lone surrogate, which the round trip below finds.
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int wide = static_cast<int>(text.size());
  const int n =
      WideCharToMultiByte(code_page, flags, text.data(), wide, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(code_page, flags, text.data(), wide, bytes.data(), n, nullptr, nullptr);
  std::wstring back(text.size() + 1, L'\0');
  const int m = MultiByteToWideChar(code_page, 0, bytes.data(), n, back.data(), wide + 1);
  back.resize(static_cast<std::size_t>(m > 0 ? m : 0));
  if (back != text) return std::nullopt;
  return bytes;
}

namespace {

bool Unreserved(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
         c == L'-' || c == L'.' || c == L'_' || c == L'~' || c == L':';
}

}  // namespace

std::string FileUrl(std::wstring_view path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return FileUrl(L"\\\\" + std::wstring(path.substr(8)));
  if (path.rfind(L"\\\\?\\", 0) == 0) path.remove_prefix(4);
  std::string url = "file:///";
  if (path.rfind(L"\\\\", 0) == 0) {
    path.remove_prefix(2);  // file://server/share/...
    url = "file://";
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::size_t i = 0;
  while (i < path.size()) {
    const wchar_t c = path[i];
    if (c >= 0x80) {  // a run of other characters, surrogate pairs whole
      std::size_t end = i;
      while (end < path.size() && path[end] >= 0x80) ++end;
      const auto bytes = InCodePage(path.substr(i, end - i));
      if (!bytes) return {};
      url += *bytes;
      i = end;
      continue;
    }
    if (c == L'\\') {
      url += '/';
    } else if (Unreserved(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[(c >> 4) & 0xF];
      url += kHex[c & 0xF];
    }
    ++i;
  }
  return url;
}

std::string GuideUrl(std::string_view file) {
  // GetModuleFileNameW cuts a path that does not fit and says so only by
  // filling the buffer: grow it until the path fits.
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return {};
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    if (self.size() >= 32768) return {};  // longer than any Windows path
    self.resize(self.size() * 2);
  }
  const auto folder_end = self.find_last_of(L'\\');
  if (folder_end == std::wstring::npos) return {};
  // The name is plain ASCII: each char is its own UTF-16 unit.
  const std::wstring guide =
      self.substr(0, folder_end + 1) + std::wstring(file.begin(), file.end());
  std::string url = FileUrl(guide);
  if (url.empty()) {
    // A folder name the ANSI code page cannot spell: its short (8.3) name,
    // where the volume keeps them, is plain ASCII.
    std::wstring short_path(guide.size() + 1, L'\0');
    const DWORD length =
        GetShortPathNameW(guide.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
    if (length > 0 && length < short_path.size()) {
      short_path.resize(length);
      url = FileUrl(short_path);
    }
  }
  return url;
}

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<WindowsShell>(); }

}  // namespace vantrel::shell
