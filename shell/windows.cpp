// Windows backend: the shell's own FindExecutableW and ShellExecuteW,
// looked up by name in Shell32.dll on the first call and kept. The
// program's texts are UTF-8 and go to the wide entries as UTF-16, so a
// folder name in any script is handed over as it is, whatever the ANSI
// code page. A missing library or entry is a failure code
// (SE_ERR_DLLNOTFOUND), not a crash.
#include <algorithm>
#include <string>
#include <string_view>
#include <windows.h>

#include "shell/shell.h"
#include "shell/windows_shell.h"

namespace vantrel::shell {

namespace {

using FindExecutableFn = HINSTANCE(WINAPI *)(LPCWSTR, LPCWSTR, LPWSTR);
using ShellExecuteFn = HINSTANCE(WINAPI *)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

struct Shell32 {
  FindExecutableFn find_executable = nullptr;
  ShellExecuteFn shell_execute = nullptr;
};

int lookups = 0;

const Shell32 &Entries() {
  static const Shell32 entries = [] {
    ++lookups;
    Shell32 e;
    if (HMODULE dll = SystemLibrary(L"shell32.dll")) {
      e.find_executable = reinterpret_cast<FindExecutableFn>(
          reinterpret_cast<void *>(GetProcAddress(dll, "FindExecutableW")));
      e.shell_execute = reinterpret_cast<ShellExecuteFn>(
          reinterpret_cast<void *>(GetProcAddress(dll, "ShellExecuteW")));
    }
    return e;
  }();
  return entries;
}

// The shell returns its code as an HINSTANCE.
ResultCode Code(HINSTANCE h) { return static_cast<ResultCode>(reinterpret_cast<INT_PTR>(h)); }

// A text of the interface as a wide entry takes it: null stays null.
struct WideText {
  explicit WideText(const char *utf8)
      : null(utf8 == nullptr), text(utf8 ? Wide(utf8) : std::wstring()) {}
  const wchar_t *get() const { return null ? nullptr : text.c_str(); }
  bool null;
  std::wstring text;
};

// `wide` in UTF-8 into `result`, which has room for kPathChars bytes: cut,
// if it must be, after the last whole character that fits, so that what
// is there is the start of the path (the check asks only whether there is
// one).
void CopyOut(std::wstring_view wide, char *result) {
  std::string utf8 = Utf8(wide);
  if (utf8.size() >= kPathChars) {
    std::size_t end = kPathChars - 1;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.resize(end);
  }
  std::copy(utf8.begin(), utf8.end(), result);
  result[utf8.size()] = '\0';
}

class WindowsShell final : public DesktopShell {
 public:
  ResultCode FindExecutable(const char *file, const char *directory, char *result) override {
    const auto find = Entries().find_executable;
    if (!find) return kDllNotFound;
    // FindExecutableW writes at most MAX_PATH characters, terminator
    // included (its contract: the buffer must have that room).
    wchar_t found[MAX_PATH + 1] = {};
    // What a shell that writes nothing leaves: the caller's buffer as it was.
    const std::wstring before = Wide(result);
    std::copy_n(before.begin(), std::min<std::size_t>(before.size(), MAX_PATH), found);
    const ResultCode code = Code(find(WideText(file).get(), WideText(directory).get(), found));
    found[MAX_PATH] = L'\0';
    CopyOut(found, result);
    return code;
  }

  ResultCode ShellExecute(std::uintptr_t window, const char *verb, const char *file,
                          const char *parameters, const char *directory,
                          int show_command) override {
    const auto execute = Entries().shell_execute;
    if (!execute) return kDllNotFound;
    // The window travels as an integer through the plain C++ interface.
    const auto parent = reinterpret_cast<HWND>(window);  // NOLINT(performance-no-int-to-ptr)
    return Code(execute(parent, WideText(verb).get(), WideText(file).get(),
                        WideText(parameters).get(), WideText(directory).get(), show_command));
  }
};

bool Unreserved(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
         c == L'-' || c == L'.' || c == L'_' || c == L'~' || c == L':';
}

// Whether `text` is whole UTF-16: every surrogate in a pair.
bool WholeUtf16(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

using SetDefaultDllDirectoriesFn = BOOL(WINAPI *)(DWORD);

SetDefaultDllDirectoriesFn SetDefaultDllDirectoriesEntry() {
  // Kernel32 is in every process; asked by name, never imported.
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  return kernel32 ? reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void *>(
                        GetProcAddress(kernel32, "SetDefaultDllDirectories")))
                  : nullptr;
}

}  // namespace

int Shell32Lookups() { return lookups; }

std::string FileUrl(std::wstring_view path) {
  if (!WholeUtf16(path)) return {};
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return FileUrl(L"\\\\" + std::wstring(path.substr(8)));
  if (path.rfind(L"\\\\?\\", 0) == 0) path.remove_prefix(4);
  std::wstring url = L"file:///";
  if (path.rfind(L"\\\\", 0) == 0) {
    path.remove_prefix(2);  // file://server/share/...
    url = L"file://";
  }
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  for (const wchar_t c : path) {
    if (c >= 0x80 || Unreserved(c)) {
      url += c;
    } else if (c == L'\\') {
      url += L'/';
    } else {
      url += L'%';
      url += kHex[(c >> 4) & 0xF];
      url += kHex[c & 0xF];
    }
  }
  return Utf8(url);
}

std::string GuideUrl(std::string_view file) {
  // GetModuleFileNameW cannot be asked for the length: it cuts a path that
  // does not fit and says so only by filling the buffer. Grow it until the
  // path fits.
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
  return FileUrl(self.substr(0, folder_end + 1) + std::wstring(file.begin(), file.end()));
}

std::wstring SystemFolder() {
  const UINT size = GetSystemDirectoryW(nullptr, 0);  // terminator included
  if (size == 0) return {};
  std::wstring folder(size, L'\0');
  const UINT length = GetSystemDirectoryW(folder.data(), size);
  if (length == 0 || length >= size) return {};
  folder.resize(length);
  if (folder.back() != L'\\') folder += L'\\';
  return folder;
}

LibrarySearch SystemLibrarySearch() {
  static const LibrarySearch how =
      SetDefaultDllDirectoriesEntry() ? LibrarySearch::kSystemFolderFlag : LibrarySearch::kFullPath;
  return how;
}

bool SearchSystemFolderOnly() {
  const auto set = SetDefaultDllDirectoriesEntry();
  return set && set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE SystemLibrary(const wchar_t *name, LibrarySearch how) {
  if (HMODULE loaded = GetModuleHandleW(name)) return loaded;
  if (how == LibrarySearch::kSystemFolderFlag)
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  // The flag would fail here (ERROR_INVALID_PARAMETER). By its full path,
  // the libraries it loads in turn are searched for in its folder first.
  const std::wstring folder = SystemFolder();
  if (folder.empty()) return nullptr;
  return LoadLibraryExW((folder + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<WindowsShell>(); }

}  // namespace vantrel::shell
