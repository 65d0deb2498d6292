#pragma once
// Does the desktop have a program for HTML files? Asked with a probe file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "shell/shell.h"

namespace vantrel::shell {

// The probe file's one line: "<HTML> <\HTML>" in double quotes, then CR LF.
inline constexpr char kProbeContent[] = "\"<HTML> <\\HTML>\"\r\n";
inline constexpr std::size_t kProbeBytes = sizeof kProbeContent - 1;  // 18

// A folder's path in the platform's own characters (UTF-16 on Windows). A
// std::filesystem::path converts to it; the Windows program passes one as
// it is, and so links none of std::filesystem's code.
using FolderPath = std::filesystem::path::string_type;

// The probe's extension for a page `url`: a file: URL's own (".html" for
// the user guide), so that the check asks about the kind of file that is
// then opened; ".HTM" for any other address, which a browser opens.
std::string ProbeExtension(std::string_view url);

// A fresh file name ending in `extension`, different on every call.
std::string UniqueProbeName(std::string_view extension = ".HTM");

// Creates a probe file in `folder` (never opening a file that is already
// there: an existing name is passed over for the next one), asks `shell`
// which program opens it, deletes the probe, and tells whether a program
// was found: a code above 32 and a path that is not blank. A probe that
// cannot be created (or an empty folder) counts as no program found. In a
// web browser (DesktopShell::IsBrowser) there is one, and no probe is made.
bool HasAssociatedBrowser(
    DesktopShell &shell, const FolderPath &folder,
    const std::function<std::string()> &next_name = [] { return UniqueProbeName(); });

}  // namespace vantrel::shell
