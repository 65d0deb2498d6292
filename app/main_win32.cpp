// The Windows program: the Win32 window over the form, the shell's own
// web page launch, the probe file in the user's temporary folder.
#include <string>
#include <windows.h>

#include "shell/shell.h"
#include "window/win32/window.h"

namespace {

// GetTempPathW's folder (TEMP, TMP or the profile's); none if it has none,
// and then the browser check finds no browser.
std::wstring TemporaryFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length > folder.size()) {
    folder.resize(length);
    length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  }
  folder.resize(length <= folder.size() ? length : 0);
  return folder;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  // Every library loaded from here on, and those the system's own load in
  // turn, comes from the system folder: a DLL put beside the program (a
  // downloads folder) is never loaded in place of the system's.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  const auto shell = vantrel::shell::MakeDesktopShell();
  vantrel::win32::Window window(instance, *shell, TemporaryFolder());
  if (!window.hwnd()) return 1;
  window.Show(show_command);
  return vantrel::win32::RunMessageLoop(window.hwnd());
}
