// Stands in for a browser in the Windows backend's tests: writes the one
// argument it was started with, in UTF-8 whatever the ANSI code page, into
// a file next to itself.
#include <string>
#include <windows.h>

#include "shell/windows_shell.h"

int wmain(int argc, wchar_t **argv) {
  if (argc < 2) return 1;
  std::wstring self(32768, L'\0');  // room for the longest path
  const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  if (n == 0 || n >= self.size()) return 1;
  self.resize(n);
  const std::wstring name = self.substr(0, self.find_last_of(L'\\') + 1) + L"record-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount64());
  const std::string text = vantrel::shell::Utf8(argv[1]);
  HANDLE f = CreateFileW((name + L".part").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const bool whole =
      WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      written == text.size();
  CloseHandle(f);
  return whole && MoveFileW((name + L".part").c_str(), (name + L".txt").c_str()) ? 0 : 1;
}
