#pragma once
// Small pieces of the Windows desktop the view needs: UTF-8 <-> UTF-16,
// OLE colours, the fonts it asks for, the dots per inch of a window, which older systems cannot
// tell (those entries are looked up at run time), and entries of system
// libraries loaded only when first needed.

#include <string>
#include <string_view>
#include <windows.h>

#include "arith/plan.h"
#include "shell/windows_shell.h"
#include "window/layout.h"
#include "window/win32/utf16.h"

namespace vantrel::win32 {

// The entry `name` of the system library `library`, loaded from the
// system folder if it is not loaded yet (never from the program's own
// folder, where anyone who could write there would be run); null where
// either is missing.
template <typename Fn>
Fn Entry(const wchar_t *library, const char *name) {
  HMODULE module = shell::SystemLibrary(library);
  if (!module) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// The window's text (GetWindowTextW), its length asked first.
std::wstring WindowText(HWND window);

// An OLE colour as GDI takes it: a value whose top byte is 0x80 names the
// desktop's colour of that index (0x80000005 COLOR_WINDOW, 0x80000008
// COLOR_WINDOWTEXT, 0x80000012 COLOR_BTNTEXT); any other is 0x00BBGGRR.
COLORREF ToColorRef(OleColor color);

// The layout's pixels are made for 96 dpi.
inline constexpr UINT kBaseDpi = 96;
inline int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), kBaseDpi); }

// The window's dots per inch (GetDpiForWindow); the screen's where the
// system cannot tell one window's.
UINT DpiOf(HWND window);
// The dots per inch of the monitor that holds `point`.
UINT DpiAt(POINT point);
// AdjustWindowRectExForDpi, or AdjustWindowRectEx where it is missing.
void AdjustForDpi(RECT &rect, DWORD style, DWORD ex_style, UINT dpi);

// The font the view asks for to draw `font` of the table at `dpi` (for
// CreateFontIndirectW); a test measures texts with the same.
LOGFONTW FontAsked(const layout::Font &font, UINT dpi);

}  // namespace vantrel::win32
