#pragma once
// The two kinds of child window that Windows has no ready control for:
//  - a frame (class "VantrelFrame"): a white page with an etched border and
//    its caption (the window text) set into the top edge, in the font it is
//    given (WM_SETFONT) and the colours its top-level window answers to
//    WM_CTLCOLORSTATIC. It hands the notifications and colour questions of
//    the controls inside it on to the top-level window.
//  - a picture (class "VantrelPicture"): a picture drawn unscaled from the
//    top-left corner on the back colour its top-level window answers to
//    WM_CTLCOLORSTATIC, clipped to the window, with its own pointer; one
//    that takes clicks also takes the focus on a click and tells its parent
//    of a click (WM_COMMAND, STN_CLICKED) when the button comes up over it.
// And a flat border drawn over the one the system draws (WS_BORDER), in a
// colour the top-level window chooses (OwnBorder).

#include <functional>
#include <string>
#include <utility>
#include <windows.h>

#include "window/win32/accessibility.h"

#include "res/pixels.h"

namespace vantrel::win32 {

inline constexpr wchar_t kFrameClass[] = L"VantrelFrame";
// A frame's caption starts this many pixels (at 96 dots per inch) in from
// the frame's left edge, as a Windows group box sets it.
inline constexpr int kFrameCaptionInset = 7;
inline constexpr wchar_t kPictureClass[] = L"VantrelPicture";

// Registers both classes (again: no harm).
void RegisterControlClasses(HINSTANCE instance);

// Sent to the top-level window by a control with its own border, whenever
// the border is drawn (l: the control): the answer is the border's
// COLORREF, or CLR_INVALID for the system's own border.
inline constexpr UINT kBorderColour = WM_APP + 1;
// Has `window`, which has WS_BORDER, draw its border itself after the
// system has, in the colour its top-level window answers to kBorderColour.
void OwnBorder(HWND window);

// Has the edit box `window` take text from outside the program as
// FrmVantrel::PastedLine has it, whatever the system's edit control does
// with line breaks: the text up to its first line break, and only if its
// top-level window, asked with kTakesPaste, takes it. So are taken a paste
// (Ctrl+V, Shift+Insert, its menu's Paste: WM_PASTE), in place of the
// selection, and a text set from outside (WM_SETTEXT from a screen
// reader's set-text or another program), in place of the whole text. A
// clipboard without text, or one that cannot be opened, leaves the box and
// its selection as they were. (An edit box takes no drop: it is no drop
// target, and does not accept files.)
void PasteFirstLine(HWND window);
// Sent to the top-level window before text from outside goes into an edit
// box (w: the std::wstring the box would hold after it, l: the box):
// nonzero to put the text in, zero to leave the box to the top-level
// window.
inline constexpr UINT kTakesPaste = WM_APP + 2;
// The program's own assignment of `text` to the edit box `window`, under
// the rule of PasteFirstLine. The box reports the change (EN_CHANGE) before
// this returns.
void SetBoxText(HWND window, const std::wstring &text);

// What a picture window shows: the picture for its dots per inch, made
// from the 1x or 2x pixels, and its pointer. Handed to CreateWindowEx as
// the creation parameter; must outlive the window.
class Picture {
 public:
  using Source = std::function<pictures::Image(int scale)>;
  // `role`, `name` and `action` say what it is to a screen reader; one with
  // an action (not empty) takes clicks.
  Picture(Source source, long role, std::wstring name, std::wstring action)
      : source_(std::move(source)),
        name_(std::move(name)),
        action_(std::move(action)),
        what_{role, name_, action_, 0} {}
  ~Picture();
  Picture(const Picture &) = delete;
  Picture &operator=(const Picture &) = delete;

  // Remakes the bitmap: the picture's size times dpi / 96.
  void SetDpi(UINT dpi);
  void SetCursor(HCURSOR cursor) { cursor_ = cursor; }

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l);

 private:
  void Paint(HWND window, HDC dc) const;

  bool Clickable() const { return !action_.empty(); }

  Source source_;
  const std::wstring name_, action_;
  const Description what_;
  bool pressed_ = false;
  HCURSOR cursor_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace vantrel::win32
