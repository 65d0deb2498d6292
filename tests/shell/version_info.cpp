// Prints a program file's version strings as Windows' file properties
// show them, one "Name=value" a line, in the order asked for.
//   version_info <file.exe> <name>...
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

#include "window/win32/utf16.h"

int wmain(int argc, wchar_t **argv) {
  // Keeps "\n" as one byte; text mode would write CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 3) return 2;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  if (size == 0) {
    std::printf("no version resource\n");
    return 1;
  }
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(argv[1], 0, size, block.data())) return 1;
  struct Translation {
    WORD language, code_page;
  } *translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void **>(&translation), &length) ||
      length < sizeof(Translation))
    return 1;
  wchar_t prefix[64];
  // Only the first language and code page pair is used. Language 0x0409 with code page 0x04b0
  // gives "\StringFileInfo\040904b0\", the key of that pair's strings.
  swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
           translation->code_page);
  for (int i = 2; i < argc; ++i) {
    // This will point into block, which must therefore stay alive and unresized while the value is
    // read.
    wchar_t *value = nullptr;
    const std::wstring query = std::wstring(prefix) + argv[i];
    const bool found =
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) &&
        length > 0;
    // A name the resource lacks is printed as "Name=" with nothing after it and does not change
    // the exit code.
    const std::string utf8 = found ? vantrel::win32::Utf8(value) : "";
    std::printf("%ls=%s\n", argv[i], utf8.c_str());
  }
  return 0;
}
