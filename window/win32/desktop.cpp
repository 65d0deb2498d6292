#include "window/win32/desktop.h"

#include <algorithm>
#include <cmath>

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

// Filled at the first call; a missing entry stays null, so callers test it before calling.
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

// Is `face` installed as a font that scales (TrueType or another outline)?
bool Scalable(std::wstring_view face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &wanted,
      [](const LOGFONTW *, const TEXTMETRICW *, DWORD type, LPARAM found) -> int {
        if (type & TRUETYPE_FONTTYPE || !(type & RASTER_FONTTYPE))
          *reinterpret_cast<bool *>(found) = true;
        return 1;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The face asked for: the table's own at 96 dpi, where "MS Sans Serif" is
// drawn from its bitmaps as the layout was made; at any other dpi the
// first face of the list that scales, since bitmaps do not.
std::wstring FaceName(layout::Face face, UINT dpi) {
  const auto faces = layout::Faces(face);
  if (dpi != kBaseDpi) {
    for (const std::string_view name : faces)
      if (Scalable(Wide(name))) return Wide(name);
  }
  return Wide(faces.front());
}

// The pixel height of a font of `points` at 96 dpi: 8.25 pt is 11 px.
int PixelHeight(double points) { return static_cast<int>(std::lround(points * kBaseDpi / 72)); }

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
  // FALSE: the window has no menu bar to make room for. The fallback below takes no dpi.
  if (Dpi().adjust && Dpi().adjust(&rect, style, FALSE, ex_style, dpi)) return;
  AdjustWindowRectEx(&rect, style, FALSE, ex_style);
}

LOGFONTW FontAsked(const layout::Font &font, UINT dpi) {
  LOGFONTW logfont{};
  logfont.lfHeight = -Scaled(PixelHeight(font.points), dpi);
  logfont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  logfont.lfCharSet = DEFAULT_CHARSET;
  logfont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logfont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logfont.lfQuality = DEFAULT_QUALITY;
  logfont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  FaceName(font.face, dpi).copy(logfont.lfFaceName, LF_FACESIZE - 1);
  return logfont;
}

}  // namespace vantrel::win32
