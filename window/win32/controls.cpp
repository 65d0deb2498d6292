#include "window/win32/controls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <objbase.h>
#include <oleacc.h>
#include <optional>
#include <string>
#include <windowsx.h>

#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/win32/desktop.h"

namespace vantrel::win32 {

namespace {

// The 2x pictures (the logo, the banner, the hand pointer) are shown above
// this many dots per inch, where the bitmaps are scaled.
constexpr UINT kTwicePicturesAboveDpi = 96;

// The window that answers colours and takes notifications.
HWND TopLevel(HWND window) { return GetAncestor(window, GA_ROOT); }

// The back brush for `window`, with the DC's text and back colours set, as
// its top-level window answers WM_CTLCOLORSTATIC.
HBRUSH Colours(HWND window, HDC dc) {
  // Asked just as a static asks its parent, the DC in w and the control in l, so the top-level
  // window needs no separate case for frames and pictures.
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(TopLevel(window), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(window)));
  return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

// ---- frame

constexpr Description kFrameDescription{ROLE_SYSTEM_GROUPING, {}, {}, 0};

// The font a frame was given, in its window's extra bytes.
HFONT FrameFont(HWND window) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(window, 0)); }

void PaintFrame(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, Colours(window, dc));

  const std::wstring caption = WindowText(window);
  const int length = static_cast<int>(caption.size());

  const HGDIOBJ old_font =
      SelectObject(dc, FrameFont(window) ? FrameFont(window) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  // The border runs through the middle of the caption's line.
  RECT border = client;
  border.top = metrics.tmHeight / 2;
  DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    const UINT dpi = DpiOf(window);
    SIZE extent;
    GetTextExtentPoint32W(dc, caption.c_str(), length, &extent);
    const int pad = Scaled(1, dpi);
    RECT band{Scaled(kFrameCaptionInset, dpi), 0, 0, metrics.tmHeight};
    band.right = band.left + extent.cx + 2 * pad;
    SetBkMode(dc, OPAQUE);
    // The band blanks the border behind the caption, but does not clip
    // it: a face drawn without anti-aliasing can reach a few pixels past
    // the width it measures (the last "n" of "4 Dezimalstellen" would lose
    // its stem, and read as an "r").
    ExtTextOutW(dc, band.left + pad, 0, ETO_OPAQUE, &band, caption.c_str(),
                static_cast<UINT>(length), nullptr);
  }
  SelectObject(dc, old_font);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SETFONT:
      // Just the handle is stored; whoever sent the font still owns it and must keep it alive
      // while the frame may paint.
      SetWindowLongPtrW(window, 0, static_cast<LONG_PTR>(w));
      if (LOWORD(l)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(window, 0);
    case WM_SETTEXT: {
      // The default procedure stores the text first. The whole frame is then repainted, since the
      // gap in the border changes with the caption's width.
      const LRESULT result = DefWindowProcW(window, message, w, l);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintFrame(window, dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintFrame(window, reinterpret_cast<HDC>(w));
      return 0;
    case WM_GETOBJECT:  // a grouping, named by its caption
      if (const LRESULT object = AccessibleObject(window, w, l, kFrameDescription)) return object;
      break;
    // What the controls inside tell their parent goes to the top-level window.
    case WM_COMMAND:
    // Sent straight to the root, so nested frames cost a single hop. w and l stay as they are: the
    // receiver finds the control by the handle in l.
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
      return SendMessageW(TopLevel(window), message, w, l);
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

// ---- picture

Picture *PictureOf(HWND window) {
  // Null until WM_NCCREATE has stored the pointer and again after WM_NCDESTROY.
  return reinterpret_cast<Picture *>(GetWindowLongPtrW(window, 0));
}

// Premultiplied ARGB words resampled to width x height (bilinear, each
// channel apart).
void Resample(const pictures::Image &from, int width, int height, std::uint32_t *to) {
  const double sx = static_cast<double>(from.width) / width;
  const double sy = static_cast<double>(from.height) / height;
  // Reads past an edge give the edge pixel, so the neighbours x0 - 1 or y0 + 1 need no test of
  // their own in the loop.
  const auto at = [&](int x, int y) {
    x = std::clamp(x, 0, from.width - 1);
    y = std::clamp(y, 0, from.height - 1);
    return from.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) +
                       static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < height; ++y) {
    // Maps the centre of a target pixel to the source. Going from 84 to 126 rows, sy is 2/3: row 0
    // lands at -0.17 and row 1 at 0.5, halfway between source rows 0 and 1.
    const double fy = (y + 0.5) * sy - 0.5;
    // Rounded down, not towards zero: -0.17 gives row -1 and weight 0.83, where a plain cast would
    // give row 0 and a negative weight.
    const int y0 = static_cast<int>(std::floor(fy));
    const double wy = fy - y0;
    for (int x = 0; x < width; ++x) {
      const double fx = (x + 0.5) * sx - 0.5;
      const int x0 = static_cast<int>(std::floor(fx));
      const double wx = fx - x0;
      const std::uint32_t p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
      // The four weights add up to 1, so an area of one colour keeps that colour.
      const double weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
      std::uint32_t out = 0;
      // Takes the four bytes of a pixel in turn, alpha like the rest. Premultiplied colours can be
      // averaged this way without transparent pixels tinting the edges.
      for (int shift = 0; shift < 32; shift += 8) {
        double v = 0;
        for (int i = 0; i < 4; ++i) v += weight[i] * ((p[i] >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
      }
      to[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x)] = out;
    }
  }
}

// ---- own border

constexpr wchar_t kUnderBorder[] = L"VantrelUnderBorder";  // the procedure under it

void PaintBorder(HWND window) {
  const auto colour = static_cast<COLORREF>(
      SendMessageW(TopLevel(window), kBorderColour, 0, reinterpret_cast<LPARAM>(window)));
  // The system's border, already drawn by the procedure underneath, stays.
  if (colour == CLR_INVALID) return;
  RECT outer;
  GetWindowRect(window, &outer);
  // A window DC has its origin at the window's outer corner, so screen coordinates are turned into
  // a size: (100, 50) to (300, 70) becomes (0, 0) to (200, 20).
  const RECT frame{0, 0, outer.right - outer.left, outer.bottom - outer.top};
  HDC dc = GetWindowDC(window);
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &frame, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

LRESULT CALLBACK OwnBorderProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  const auto under = reinterpret_cast<WNDPROC>(GetPropW(window, kUnderBorder));
  // The procedure beneath runs first, for two reasons: the system's border must be there before it
  // is painted over, and WM_NCDESTROY must reach it before the property that names it is removed.
  const LRESULT result = CallWindowProcW(under, window, message, w, l);
  if (message == WM_NCPAINT) PaintBorder(window);
  if (message == WM_NCDESTROY) RemovePropW(window, kUnderBorder);
  return result;
}

// ---- paste

constexpr wchar_t kUnderPaste[] = L"VantrelUnderPaste";  // the procedure under it

WNDPROC UnderPaste(HWND window) { return reinterpret_cast<WNDPROC>(GetPropW(window, kUnderPaste)); }

// The clipboard's text: nothing when it holds none (a picture, or nothing
// at all) or cannot be opened (another program holds it open), which is
// not the same as an empty text.
std::optional<std::wstring> ClipboardText(HWND window) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window)) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
      // NUL-ended, within the memory's size.
      const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
      text.emplace(chars, std::find(chars, chars + room, L'\0'));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring FirstLine(const std::wstring &text) {
  return Wide(FrmVantrel::PastedLine(Utf8(text)));
}

// Whether the top-level window (asked with kTakesPaste, which asks the
// form) takes what `line`, in place of the characters from `start` to
// `end` of the box, would leave in it.
bool Takes(HWND window, const std::wstring &line, DWORD start, DWORD end) {
  std::wstring after = WindowText(window);
  start = std::min<DWORD>(start, static_cast<DWORD>(after.size()));
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(after.size()));
  after.replace(start, end - start, line);
  return SendMessageW(TopLevel(window), kTakesPaste, reinterpret_cast<WPARAM>(&after),
                      reinterpret_cast<LPARAM>(window)) != 0;
}

// A paste: Ctrl+V, Shift+Insert, the box's menu's Paste (WM_PASTE).
void Paste(HWND window) {
  if (GetWindowLongW(window, GWL_STYLE) & ES_READONLY) return;
  // No text to paste leaves the box and its selection as they were.
  const std::optional<std::wstring> text = ClipboardText(window);
  if (!text) return;
  const std::wstring line = FirstLine(*text);
  DWORD start = 0, end = 0;
  SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (line.empty() && start == end) return;  // nothing to put in, nothing to replace
  if (Takes(window, line, start, end))
    SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

// WM_SETTEXT from outside the program: a screen reader's set-text (UI
// Automation's ValuePattern.SetValue and MSAA's accValue, which Windows'
// proxies for an edit carry out with WM_SETTEXT), or any other program's.
// It takes the place of the whole text. The program's own assignments go
// under it (SetBoxText).
LRESULT SetTextFromOutside(HWND window, const wchar_t *text) {
  const std::wstring line = FirstLine(text ? text : L"");
  if (!Takes(window, line, 0, static_cast<DWORD>(-1)))
    return TRUE;  // the form has emptied the box: taken all the same
  return CallWindowProcW(UnderPaste(window), window, WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(line.c_str()));
}

// The keys that paste in an edit box: Ctrl+V (as the character it types)
// and Shift+Insert. Windows' edit sends itself WM_PASTE for them, but not
// every edit control does (Wine's pastes Shift+Insert itself).
bool PasteKey(UINT message, WPARAM w) {
  constexpr WPARAM kCtrlV = 0x16;
  if (message == WM_CHAR) return w == kCtrlV;
  return message == WM_KEYDOWN && w == VK_INSERT && GetKeyState(VK_SHIFT) < 0 &&
         GetKeyState(VK_CONTROL) >= 0;
}

LRESULT CALLBACK PasteProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  const auto under = UnderPaste(window);
  if (message == WM_PASTE || PasteKey(message, w)) {
    Paste(window);
    return 0;
  }
  if (message == WM_SETTEXT)
    return SetTextFromOutside(window, reinterpret_cast<const wchar_t *>(l));
  const LRESULT result = CallWindowProcW(under, window, message, w, l);
  if (message == WM_NCDESTROY) RemovePropW(window, kUnderPaste);
  return result;
}

// Puts `procedure` over `window`'s own, which it finds under `prop`.
void Subclass(HWND window, WNDPROC procedure, const wchar_t *prop) {
  const auto under = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  // A window whose topmost procedure is already this one is left alone. The property is set before
  // the switch, since the new procedure needs it from its first message; if it cannot be set, the
  // window keeps its old procedure.
  if (under == procedure || !SetPropW(window, prop, reinterpret_cast<HANDLE>(under))) return;
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

}  // namespace

void PasteFirstLine(HWND window) { Subclass(window, PasteProc, kUnderPaste); }

void SetBoxText(HWND window, const std::wstring &text) {
  if (const auto under = UnderPaste(window))
    CallWindowProcW(under, window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  else
    SetWindowTextW(window, text.c_str());
}

// Has a property of its own, so it can lie on top of PasteFirstLine on the same edit box.
void OwnBorder(HWND window) { Subclass(window, OwnBorderProc, kUnderBorder); }

void RegisterControlClasses(HINSTANCE instance) {
  WNDCLASSEXW frame{};
  frame.cbSize = sizeof frame;
  // The border follows the window's size, so a change of size must repaint all of it, not just the
  // strip uncovered.
  frame.style = CS_HREDRAW | CS_VREDRAW;
  frame.lpfnWndProc = FrameProc;
  frame.cbWndExtra = sizeof(LONG_PTR);  // the font
  frame.hInstance = instance;
  frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  frame.lpszClassName = kFrameClass;
  RegisterClassExW(&frame);

  WNDCLASSEXW picture{};
  picture.cbSize = sizeof picture;
  picture.lpfnWndProc = Picture::Proc;
  picture.cbWndExtra = sizeof(LONG_PTR);  // the Picture
  picture.hInstance = instance;
  picture.lpszClassName = kPictureClass;
  RegisterClassExW(&picture);
}

// The cursor is not freed here: it belongs to whoever called SetCursor.
Picture::~Picture() {
  if (bitmap_) DeleteObject(bitmap_);
}

void Picture::SetDpi(UINT dpi) {
  const pictures::Image small = source_(1);
  const pictures::Image image = source_(dpi > kTwicePicturesAboveDpi ? 2 : 1);
  const int width = Scaled(small.width, dpi), height = Scaled(small.height, dpi);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as the pixels are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return;
  auto *words = static_cast<std::uint32_t *>(bits);
  if (image.width == width && image.height == height)
    std::copy_n(image.pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                words);
  else
    Resample(image, width, height, words);
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  width_ = width;
  height_ = height;
}

void Picture::Paint(HWND window, HDC dc) const {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, Colours(window, dc));
  if (bitmap_) {
    HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, bitmap_);
    // The constant alpha of 255 leaves the pixels' own alpha in charge; AC_SRC_ALPHA expects them
    // premultiplied.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, 0, 0, width_, height_, memory, 0, 0, width_, height_, blend);
    // Deselected so that a later SetDpi can delete the bitmap.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  // DrawFocusRect inverts, so drawing it twice would erase it; the background filled above gives
  // it a fresh start at each paint.
  if (GetFocus() == window) DrawFocusRect(dc, &client);
}

LRESULT CALLBACK Picture::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  // CreateWindowEx's last argument arrives here, before WM_CREATE, and is kept for the messages
  // that follow.
  if (message == WM_NCCREATE) {
    const auto *create = reinterpret_cast<const CREATESTRUCTW *>(l);
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Picture *picture = PictureOf(window);
  if (!picture) return DefWindowProcW(window, message, w, l);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      picture->Paint(window, dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      picture->Paint(window, reinterpret_cast<HDC>(w));
      return 0;
    case WM_GETOBJECT:
      if (const LRESULT object = AccessibleObject(window, w, l, picture->what_)) return object;
      break;
    case WM_SETCURSOR:
      if (LOWORD(l) == HTCLIENT && picture->cursor_) {
        ::SetCursor(picture->cursor_);
        return TRUE;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      if (!picture->Clickable()) break;
      SetFocus(window);
      // With the capture the button's release arrives here even when the pointer has left the
      // window.
      SetCapture(window);
      picture->pressed_ = true;
      return 0;
    case WM_LBUTTONUP: {
      if (!picture->pressed_) break;
      // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back into this procedure
      // before it returns.
      picture->pressed_ = false;
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      // Read as signed: with the capture held, a release 5 px left of the window has x = -5, which
      // LOWORD would turn into 65531.
      const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      if (PtInRect(&client, at))
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), STN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the press is dropped and a later release is no click.
      picture->pressed_ = false;
      return 0;
    case WM_NCDESTROY:
      // The window may be gone before its Picture is; nothing reaches the Picture through it after
      // this.
      SetWindowLongPtrW(window, 0, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace vantrel::win32
