#include "window/win32/desktop.h"

#include <algorithm>

#include "window/colours.h"

namespace vantrel::win32 {

namespace {

using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);

struct DpiEntries {
  GetDpiForWindowFn for_window = Entry<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  AdjustWindowRectExForDpiFn adjust =
      Entry<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
  GetDpiForMonitorFn for_monitor = Entry<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
};

const DpiEntries &Dpi() {
  static const DpiEntries entries;
  return entries;
}

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

COLORREF ToColorRef(OleColor color) {
  if (colours::IsSystem(color)) return GetSysColor(colours::SystemIndex(color));
  return static_cast<COLORREF>(colours::Plain(color));
}

UINT DpiOf(HWND window) {
  if (Dpi().for_window) {
    if (const UINT dpi = Dpi().for_window(window)) return dpi;
  }
  return ScreenDpi();
}

UINT DpiAt(POINT point) {
  if (Dpi().for_monitor) {
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY);
    if (SUCCEEDED(Dpi().for_monitor(monitor, kEffectiveDpi, &x, &y)) && y > 0) return y;
  }
  return ScreenDpi();
}

void AdjustForDpi(RECT &rect, DWORD style, DWORD ex_style, UINT dpi) {
  if (Dpi().adjust && Dpi().adjust(&rect, style, FALSE, ex_style, dpi)) return;
  AdjustWindowRectEx(&rect, style, FALSE, ex_style);
}

}  // namespace vantrel::win32
