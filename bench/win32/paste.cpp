// Times a long paste into Point A of vantrel.exe against the same paste
// into the one EDIT of bare_edit.exe, both started once and pasted into in
// turn:
//
//   paste <runs> <vantrel.exe> <bare_edit.exe> <length>...
//
// For each length and run, and each program in turn, the box is emptied
// (WM_SETTEXT "", then painted), the clipboard given "0.777...7" of that
// length (a number: both boxes keep it), and WM_PASTE sent to the box, as
// its Ctrl+V sends it. It prints
//   <program> length=N paste_us=N paint_us=N
// with the time from just before the WM_PASTE to its answer (the paste
// and everything the program does on it before it returns: the change
// rule), and to the box painted again (no update region left, polled
// every millisecond).
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

#include "window/layout.h"

#include "tests/window/win32/other_process.h"

namespace {

struct Program {
  const wchar_t *label, *exe, *window_class;
  PROCESS_INFORMATION process{};
  HWND main = nullptr, box = nullptr;
};

BOOL CALLBACK FindEdit(HWND window, LPARAM arg) {
  auto &found = *reinterpret_cast<HWND *>(arg);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // vantrel.exe's Point A by its control ID (1000 + its index in the
  // table); the bare window's only edit.
  const int id = GetDlgCtrlID(window);
  if (lstrcmpiW(name, L"Edit") == 0 &&
      (id == 1000 + vantrel::layout::IndexOf("txtPA") || id == 0)) {
    found = window;
    return FALSE;
  }
  return TRUE;
}

bool Start(Program &p) {
  std::wstring command = L"\"" + std::wstring(p.exe) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(p.exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &p.process))
    return false;
  for (int i = 0; i < 1000 && !p.main; ++i) {
    p.main = vantrel::win32test::WindowOf(p.process.dwProcessId, p.window_class);
    if (!p.main) Sleep(10);
  }
  if (p.main) EnumChildWindows(p.main, FindEdit, reinterpret_cast<LPARAM>(&p.box));
  return p.box != nullptr;
}

long long Us(const LARGE_INTEGER &from, const LARGE_INTEGER &frequency) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (now.QuadPart - from.QuadPart) * 1000000 / frequency.QuadPart;
}

// Waits until the box has no update region left; false after a minute.
bool Painted(HWND box) {
  for (int i = 0; i < 60000; ++i) {
    if (!GetUpdateRect(box, nullptr, FALSE)) return true;
    Sleep(1);
  }
  return false;
}

bool Paste(const Program &p, std::size_t length, const LARGE_INTEGER &frequency) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(p.box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_NORMAL, 60000,
                      &answer);
  if (!Painted(p.box)) return false;
  const std::wstring text = L"0." + std::wstring(length - 2, L'7');
  if (!vantrel::win32test::SetClipboard(text)) return false;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!SendMessageTimeoutW(p.box, WM_PASTE, 0, 0, SMTO_NORMAL, 120000, &answer)) return false;
  const long long paste_us = Us(start, frequency);
  if (!Painted(p.box)) return false;
  const long long paint_us = Us(start, frequency);
  DWORD_PTR kept = 0;
  SendMessageTimeoutW(p.box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 60000, &kept);
  std::printf("%ls length=%zu paste_us=%lld paint_us=%lld kept=%llu\n", p.label, length, paste_us,
              paint_us, static_cast<unsigned long long>(kept));
  std::fflush(stdout);
  return kept == length;
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 5) {
    std::printf("usage: paste <runs> <vantrel.exe> <bare_edit.exe> <length>...\n");
    return 2;
  }
  const int runs = _wtoi(argv[1]);
  Program programs[] = {{L"vantrel", argv[2], L"frmVantrel"}, {L"bare", argv[3], L"BareEdit"}};
  for (Program &p : programs)
    if (!Start(p)) {
      std::printf("%ls did not start, or has no edit box\n", p.label);
      return 1;
    }
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  bool all = true;
  for (int length_arg = 4; length_arg < argc; ++length_arg) {
    const auto length = static_cast<std::size_t>(_wtoi(argv[length_arg]));
    for (int run = 0; run < runs; ++run)
      for (const Program &p : programs) all &= Paste(p, length, frequency);
  }
  for (Program &p : programs) {
    PostMessageW(p.main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(p.process.hProcess, 10000) != WAIT_OBJECT_0)
      TerminateProcess(p.process.hProcess, 1);
    CloseHandle(p.process.hThread);
    CloseHandle(p.process.hProcess);
  }
  return all ? 0 : 1;
}
