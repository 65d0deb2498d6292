// Starts Win32 programs one after another and times each one's start-up:
//
//   launcher <runs> <label> <program.exe> <window class> [<label> <exe> <class>]...
//
// Each round starts every program once, in the order given (a first,
// uncounted round warms Wine's caches). For each start it prints
//   <label> map_us=N paint_us=N peak_kb=N exit=N
// with the time from just before CreateProcess to
//  - map: a visible top-level window of that class belongs to the process;
//  - paint: that window and every window under it has been painted once:
//    none has an update region left (GetUpdateRect, polled every
//    millisecond; a window's update region empties when it handles its
//    first WM_PAINT, so this is when the last control has drawn itself);
// and the process's peak working set (PeakWorkingSetSize) read then, just
// before the window is closed with WM_CLOSE.
// clang-format off
#include <windows.h>  // first: psapi.h needs its types
#include <psapi.h>
// clang-format on
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

#include "tests/window/win32/other_process.h"

namespace {

struct Program {
  std::wstring label, exe, window_class;
};

BOOL CALLBACK StillToPaint(HWND window, LPARAM arg) {
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool *>(arg) = true;
    return FALSE;
  }
  return TRUE;
}

bool Painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(window, StillToPaint, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

// One start; false when the program did not show and paint its window
// within ten seconds or did not end after WM_CLOSE.
bool Run(const Program &p, LARGE_INTEGER frequency, bool report) {
  auto us = [&](const LARGE_INTEGER &from) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (now.QuadPart - from.QuadPart) * 1000000 / frequency.QuadPart;
  };
  std::wstring command = L"\"" + p.exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(p.exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  HWND found = nullptr;
  long long map_us = 0, paint_us = 0;
  while (us(start) < 10000000 && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    if (!found) {
      found = vantrel::win32test::WindowOf(process.dwProcessId, p.window_class.c_str());
      if (found) map_us = us(start);
    }
    if (found && Painted(found)) {
      paint_us = us(start);
      break;
    }
    Sleep(1);
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
  if (found) PostMessageW(found, WM_CLOSE, 0, 0);
  DWORD code = 259;
  if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (report) {
    std::printf("%ls map_us=%lld paint_us=%lld peak_kb=%llu exit=%lu\n", p.label.c_str(), map_us,
                paint_us, static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024),
                static_cast<unsigned long>(code));
    std::fflush(stdout);
  }
  return paint_us > 0 && code == 0;
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 5 || (argc - 2) % 3) {
    std::printf("usage: launcher <runs> <label> <program.exe> <window class> ...\n");
    return 2;
  }
  const int runs = _wtoi(argv[1]);
  std::vector<Program> programs;
  for (int i = 2; i + 2 < argc; i += 3) programs.push_back({argv[i], argv[i + 1], argv[i + 2]});
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  bool all = true;
  for (int round = 0; round <= runs; ++round)
    for (const Program &p : programs) all &= Run(p, frequency, round > 0);
  return all ? 0 : 1;
}
