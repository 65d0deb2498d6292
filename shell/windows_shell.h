#pragma once
// What only the Windows backend has: the program's texts (UTF-8) as the
// wide entries of Windows take them, the guide's URL, and system libraries
// loaded from the system folder alone.

#include <string>
#include <string_view>
#include <windows.h>

namespace vantrel::shell {

// UTF-8 (the program's texts) to UTF-16 (Windows' W functions) and back.
inline std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

inline std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

// The language the user asks programs for: VANTREL_LANG when it is set (a
// bare language, "de", or a tag, "de-AT"), else the user's language of the
// desktop's menus and dialogs (GetUserDefaultUILanguage, which Wine takes
// from LC_MESSAGES or LANG), as a tag such as "de-DE"; "" when Windows
// cannot name it. The formats' locale (GetUserDefaultLocaleName) is not
// asked: a German user may well keep an English desktop, and then reads
// English.
inline std::string UserLanguage() {
  wchar_t own[LOCALE_NAME_MAX_LENGTH] = {};
  const DWORD length = GetEnvironmentVariableW(L"VANTREL_LANG", own, LOCALE_NAME_MAX_LENGTH);
  if (length > 0 && length < LOCALE_NAME_MAX_LENGTH) return Utf8(own);
  wchar_t tag[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID ui = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(ui, tag, LOCALE_NAME_MAX_LENGTH, 0) > 0) return Utf8(tag);
  return {};
}

// The file: URL of a file named by its full Windows path, as ShellExecuteW
// takes it, in UTF-8: backslashes become "/"; ASCII characters other than
// letters, digits, "-._~" and ":" are percent-encoded (C:\My Files\#1\guide.html
// becomes file:///C:/My%20Files/%231/guide.html); every other character
// stays as it is, whatever the ANSI code page. A UNC path
// (\\server\share\...) keeps its server as the URL's host; a \\?\ prefix
// is dropped. Empty for a path that is not UTF-16 (a lone surrogate),
// which no URL can name.
std::string FileUrl(std::wstring_view path);

// How many times Shell32.dll and its entries were looked up: once at most.
int Shell32Lookups();

// How the program loads a library of the system: with LoadLibraryEx told
// to search the system folder alone, which Windows 8 on has and Windows 7
// once its update KB2533623 is in (with SetDefaultDllDirectories); else by
// the library's full path in the system folder.
enum class LibrarySearch { kSystemFolderFlag, kFullPath };
LibrarySearch SystemLibrarySearch();

// Has every library loaded from now on, and those the system's own load in
// turn, come from the system folder alone, where the system can be told
// so (SetDefaultDllDirectories, looked up at run time: Windows 7 without
// its update refuses to start a program that imports it). False where it
// cannot; SystemLibrary goes by full paths then.
bool SearchSystemFolderOnly();

// The system library `name` ("shell32.dll"): the one already loaded, else
// loaded from the system folder, never from the program's own folder,
// where anyone who could write there would be run. Null if it cannot be.
HMODULE SystemLibrary(const wchar_t *name, LibrarySearch how = SystemLibrarySearch());

// The system folder (GetSystemDirectoryW), with a trailing backslash;
// empty if the system cannot tell it.
std::wstring SystemFolder();

}  // namespace vantrel::shell
