// The floor for a Win32 window that shows text: one top-level window of
// Vantrel's style, place and client size with a single STATIC label.
#include "bench/win32/bare.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  return vantrel::bench::RunBareWindow(
      instance, show_command, L"BareWindow", [&](HWND window) -> HWND {
        CreateWindowExW(0, L"Static", L"Vantrel", WS_CHILD | WS_VISIBLE, 8, 8, 200, 20, window,
                        nullptr, instance, nullptr);
        return nullptr;
      });
}
