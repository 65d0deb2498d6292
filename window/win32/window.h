#pragma once
// The Win32 view of frmVantrel: one child window per control of the layout
// table, built with USER32 and GDI32 alone, each event handed to the form,
// which owns every bit of state. The view keeps its windows, their fonts
// and brushes and what each window paints with, nothing else.
//
// What the program's tests rely on, and what this view keeps to:
//  - Built by `cmake --preset windows && cmake --build --preset windows`
//    (mingw-w64, Release, no Qt, the plain tests too) as
//    build/windows/app/vantrel.exe.
//  - The main window is a top-level window of the registered class
//    "frmVantrel" with the window text "Vantrel".
//  - Every one of the 47 controls of layout::kControls is its own child
//    window, with the control ID (GetDlgCtrlID) 1000 + its index in
//    layout::kControls and its caption in the window's language
//    (layout::Controls) as its window text. A frame's
//    controls are children of the frame's window, placed from the frame's
//    outer top-left. Classes:
//      value boxes                      "Edit"
//      caption labels, button labels    "Static"
//      frames                           "VantrelFrame" (window/win32/controls.h)
//      the logo and the banner          "VantrelPicture" (likewise)
//  - The form's messages are system MessageBox dialogs (class #32770)
//    owned by the main window, OK only: no icon for "Missing Values",
//    MB_ICONWARNING for the browser messages and "Calculation Failed".
//  - The browser check's probe folder is GetTempPathW's folder, so TEMP
//    and TMP choose it.
//  - Close (lblClose) and the title bar's close end the process with exit
//    code 0.
//
// Colours are the table's through colours::Scheme (window/colours.h), read
// from the desktop again on WM_SYSCOLORCHANGE; where the desktop's colours
// are not those the layout was made for (a high-contrast scheme), the
// button labels and value boxes draw their borders themselves (OwnBorder).
//
// Places, sizes and fonts are the table's at 96 dpi (Px(twips) pixels) and
// scale by dpi / 96 elsewhere, following the window to each monitor
// (WM_DPICHANGED). Keyboard: IsDialogMessage in the message loop
// (RunMessageLoop) moves the focus by Tab position among the value boxes
// and the banner; the frames are control parents (WS_EX_CONTROLPARENT) and
// every window lies in the z-order of its Tab position. Enter, Escape and
// Alt+letter do nothing.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

#include "window/colours.h"
#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/win32/controls.h"

namespace vantrel::win32 {

inline constexpr wchar_t kWindowClass[] = L"frmVantrel";
// The control ID of the control at `index` in layout::kControls.
inline constexpr int kFirstControlId = 1000;
constexpr int ControlId(int index) { return kFirstControlId + index; }
// The control ID of the live region that holds the last announcement for
// a screen reader (Accessibility::Announce), a child of the main window.
inline constexpr int kLiveRegionId = ControlId(layout::kControlCount);

class Accessibility;

class Window final : private View {
 public:
  // Creates the window and its 47 controls and runs Load; the window is not
  // shown yet. `shell` opens the web page; the browser check puts its probe
  // file in `probe_folder`. Every text the window shows or a screen reader
  // says comes from `texts`. Resources (the icon, the hand pointer) come
  // from `instance`, with the desktop's own where it has none.
  Window(HINSTANCE instance, shell::DesktopShell &shell, shell::FolderPath probe_folder,
         const texts::Catalogue &texts = texts::kEnglish);
  ~Window();
  Window(const Window &) = delete;
  Window &operator=(const Window &) = delete;

  // Null when the window could not be created (no desktop).
  HWND hwnd() const { return hwnd_; }
  // The child window of the control at `index` in layout::kControls.
  HWND control(int index) const { return controls_[static_cast<std::size_t>(index)].hwnd; }

  // Shows the window with the focus in the control with Tab position 0.
  void Show(int show_command);

 private:
  struct Control {
    HWND hwnd = nullptr;
    OleColor back = 0, text = 0;
  };

  // The control at `index` of the table, in the window's language.
  const layout::Control &At(int index) const { return table_[static_cast<std::size_t>(index)]; }
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  // Makes every control in place at dpi_.
  void CreateControls();
  // Places every control for `dpi` and dresses it.
  void Lay(UINT dpi);
  // Gives every control its font, margins, picture and pointer for `dpi`.
  void Dress(UINT dpi);
  void Command(int index, int code);
  HBRUSH Colours(HWND control, HDC dc);
  HFONT FontFor(const layout::Font &font);
  HBRUSH BrushFor(OleColor color);
  HWND Box(int box) const { return control(layout::kBoxControls[static_cast<std::size_t>(box)]); }

  // View
  std::string Text(int box) const override;
  void SetText(int box, const std::string &text) override;
  void SetBackColor(int box, OleColor color) override;
  void SetVisible(int control, bool visible) override;
  void SetFrameCaption(layout::FrameIndex frame, std::string_view caption) override;
  void ShowMessage(std::string_view text, std::string_view title, Icon icon) override;
  std::uintptr_t NativeHandle() const override;
  void Unload() override;
  void Announce(std::string_view message) override;
  bool StartTimer(int ms) override;

  HINSTANCE instance_;
  const texts::Catalogue &texts_;
  const std::array<layout::Control, layout::kControlCount> table_;
  FrmVantrel form_;
  HWND hwnd_ = nullptr;
  std::array<Control, layout::kControlCount> controls_{};
  Picture logo_, banner_;
  UINT dpi_ = 0;
  // The desktop's colours (again on WM_SYSCOLORCHANGE), and the text rule.
  colours::Scheme scheme_;
  HCURSOR hand_ = nullptr;
  bool own_hand_ = false;
  HWND last_focus_ = nullptr;  // given back when the window is activated again

  // Made once per font of the table (per dpi), and once per colour.
  struct MadeFont {
    layout::Font asked;
    HFONT font;
  };
  std::vector<MadeFont> fonts_;
  struct MadeBrush {
    COLORREF color;
    HBRUSH brush;
  };
  std::vector<MadeBrush> brushes_;
  std::unique_ptr<Accessibility> accessibility_;
};

// Runs the thread's messages until WM_QUIT, Tab and Shift+Tab moving the
// focus within `window` (IsDialogMessage); returns WM_QUIT's exit code.
int RunMessageLoop(HWND window);

}  // namespace vantrel::win32
