#pragma once
// The bare windows that Vantrel's Win32 window is measured against: a
// top-level window of its style, place and client size, with the children
// a bench gives it and nothing else.
#include <windows.h>

namespace vantrel::bench {

// Registers `window_class`, shows its window with the children that
// `add_children(window)` makes (it returns the one to focus, or null), and
// runs it until it is closed.
template <class AddChildren>
int RunBareWindow(HINSTANCE instance, int show_command, const wchar_t *window_class,
                  AddChildren add_children) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(window, message, w, l);
  };
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = window_class;
  RegisterClassW(&wc);
  constexpr DWORD kStyle =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT r{27, 31, 27 + 350, 31 + 478};  // the client area on the screen
  AdjustWindowRectEx(&r, kStyle, FALSE, 0);
  HWND window = CreateWindowExW(0, window_class, L"Bare", kStyle, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  const HWND focus = add_children(window);
  ShowWindow(window, show_command);
  if (focus) SetFocus(focus);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace vantrel::bench
