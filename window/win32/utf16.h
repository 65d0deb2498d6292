#pragma once
// UTF-8 (the program's texts) to UTF-16 (Windows' W functions) and back:
// the shell backend's pair, header-only, so that the tests use it without
// building the view.

#include "shell/windows_shell.h"

namespace vantrel::win32 {

using shell::Utf8;
using shell::Wide;

}  // namespace vantrel::win32
