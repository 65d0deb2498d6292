#pragma once
// What only the Windows backend has.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::shell {

// The file: URL of a file named by its full Windows path, as ShellExecuteA
// takes it: backslashes become "/"; ASCII characters other than letters,
// digits, "-._~" and ":" are percent-encoded (C:\My Files\#1\guide.html
// becomes file:///C:/My%20Files/%231/guide.html); every other character
// stays as it is, in the ANSI code page. A UNC path (\\server\share\...)
// keeps its server as the URL's host; a \\?\ prefix is dropped. Empty when
// the ANSI code page lacks a character of the path.
std::string FileUrl(std::wstring_view path);

// `text` in the system's ANSI code page, whichever it is (UTF-8 too), if
// the code page spells every character of it: converted and back, it is
// the same text. Nothing otherwise.
std::optional<std::string> InCodePage(std::wstring_view text);

// How many times Shell32.dll and its entries were looked up: once at most.
int Shell32Lookups();

}  // namespace vantrel::shell
