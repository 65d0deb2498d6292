// The Windows program: the Win32 window over the form in the user's
// language, the shell's own web page launch, the probe file in the user's
// temporary folder.
#include <string>
#include <windows.h>

#include "shell/shell.h"
#include "shell/windows_shell.h"
#include "window/texts.h"
#include "window/win32/utf16.h"
#include "window/win32/window.h"

namespace {

// GetTempPathW's folder (TEMP, TMP or the profile's), its length asked
// first; none if it has none, and then the browser check finds no
// browser.
std::wstring TemporaryFolder() {
  for (DWORD size = GetTempPathW(0, nullptr); size > 0;) {
    std::wstring folder(size, L'\0');
    const DWORD length = GetTempPathW(size, folder.data());
    if (length == 0) break;
    if (length < size) {
      folder.resize(length);
      return folder;
    }
    size = length + 1;  // TEMP grew in between
  }
  return {};
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  // Every library loaded from here on, and those the system's own load in
  // turn, comes from the system folder: a DLL put beside the program (a
  // downloads folder) is never loaded in place of the system's. Where the
  // system cannot be told so (Windows 7 without KB2533623), the program
  // loads each system library by its full path (shell::SystemLibrary).
  vantrel::shell::SearchSystemFolderOnly();
  const auto shell = vantrel::shell::MakeDesktopShell();
  const vantrel::texts::Catalogue &texts =
      vantrel::texts::CatalogueFor(vantrel::shell::UserLanguage());
  vantrel::win32::Window window(instance, *shell, TemporaryFolder(), texts);
  if (!window.hwnd()) return 1;
  window.Show(show_command);
  return vantrel::win32::RunMessageLoop(window.hwnd());
}
