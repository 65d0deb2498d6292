/*
 * Puts the form on screen as a tree of child windows built from the layout table, and carries
 * events to the form and the form's orders back. The constructor makes the main window, then the
 * controls, dresses them for the dpi and loads the form last. From then on Proc finds the object
 * through the window's user data, Handle sorts the messages, and Command turns a control's
 * notification into a call on the form. Fonts belong to one dpi and are remade by Dress; solid
 * brushes are kept by colour until the window is destroyed. hwnd_ is null again after
 * WM_NCDESTROY.
 */
#include "window/win32/window.h"

#include <algorithm>
#include <numeric>
#include <objbase.h>
#include <oleacc.h>
#include <utility>

#include "window/win32/accessibility.h"
#include "window/win32/desktop.h"
#include "window/win32/resources.h"

namespace vantrel::win32 {

namespace {

using layout::Kind;
using layout::Px;

// A sizable border, a system menu and close box, a minimise box and no
// maximise box.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// The form's one timer (View::StartTimer).
constexpr UINT_PTR kFormTimer = 1;

// The control at `index`, known from its ID; -1 for any other window.
int IndexOfWindow(HWND window) {
  // The live region's ID, 1000 + kControlCount, gives an index one past the end and so -1. The ID
  // alone does not prove that a window is one of the table's, so Command and Colours are reached
  // only after a comparison with control(index), too.
  const int index = GetDlgCtrlID(window) - kFirstControlId;
  return index >= 0 && index < layout::kControlCount ? index : -1;
}

// The window's outer rectangle for a client area at the table's place and
// size, at `dpi`.
RECT OuterRect(UINT dpi) {
  // The table places the client area, so the border and title bar grow outwards from it. Position
  // and size are scaled apart: a client 400 px wide is 600 px at 144 dpi wherever it stands.
  const auto &w = layout::kWindow;
  RECT rect{Scaled(Px(w.left), dpi), Scaled(Px(w.top), dpi), 0, 0};
  rect.right = rect.left + Scaled(Px(w.width), dpi);
  rect.bottom = rect.top + Scaled(Px(w.height), dpi);
  AdjustForDpi(rect, kStyle, kExStyle, dpi);
  return rect;
}

colours::Scheme DesktopScheme() {
  return colours::Scheme([](int index) { return static_cast<OleColor>(GetSysColor(index)); });
}

}  // namespace

// Members are built in the order the class declares them: table_ has to come before logo_ and
// banner_, whose texts are read through At. form_ gets this view before hwnd_, controls_ and the
// pictures are built, so its constructor must not call back into the view; Load is the first
// moment for that.
Window::Window(HINSTANCE instance, shell::DesktopShell &shell, shell::FolderPath probe_folder,
               const texts::Catalogue &texts)
    : instance_(instance),
      texts_(texts),
      table_(layout::Controls(texts)),
      form_(*this, shell, std::move(probe_folder), texts),
      logo_(pictures::Logo, ROLE_SYSTEM_GRAPHIC, Wide(At(layout::kImage1).accessible), {}),
      // The banner's picture, drawn with the words of the window's language.
      banner_([&texts](int scale) { return pictures::Banner(scale, texts); }, ROLE_SYSTEM_LINK,
              Wide(At(layout::kPicture1).accessible), Wide(texts[texts::Text::kJumpAction])),
      scheme_(DesktopScheme()) {
  // The frame and picture classes have to be registered before CreateControls names them.
  RegisterControlClasses(instance_);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = Proc;
  window_class.hInstance = instance_;
  const auto icon = [&](int metric_x, int metric_y) {
    // LR_SHARED leaves the icon to the system, so nothing here destroys it.
    auto *h = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(VANTREL_IDI_WINDOW),
                                            IMAGE_ICON, GetSystemMetrics(metric_x),
                                            GetSystemMetrics(metric_y), LR_SHARED));
    return h ? h : LoadIconW(nullptr, IDI_APPLICATION);
  };
  window_class.hIcon = icon(SM_CXICON, SM_CYICON);
  window_class.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kWindowClass;
  // The result is not looked at: a second Window in the process finds the class already there and
  // can use it, and a real failure shows as a null window below.
  RegisterClassExW(&window_class);

  const auto &w = layout::kWindow;
  // No window exists yet to ask for its dpi, so the monitor at the table's unscaled position gives
  // a first value.
  const UINT dpi = DpiAt(POINT{Px(w.left), Px(w.top)});
  const RECT outer = OuterRect(dpi);
  // `this` travels as the create parameter to WM_NCCREATE, where Proc stores it. hwnd_ is
  // therefore already set while this call is still running.
  hwnd_ = CreateWindowExW(kExStyle, kWindowClass, Wide(texts_[texts::Text::kWindowCaption]).c_str(),
                          kStyle, outer.left, outer.top, outer.right - outer.left,
                          outer.bottom - outer.top, nullptr, nullptr, instance_, this);
  if (!hwnd_) return;
  dpi_ = DpiOf(hwnd_);
  // The window may have landed on a monitor with another dpi. It is resized before the controls
  // exist, so they are made once, at the right scale.
  if (dpi_ != dpi) {
    const RECT again = OuterRect(dpi_);
    SetWindowPos(hwnd_, nullptr, again.left, again.top, again.right - again.left,
                 again.bottom - again.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CreateControls();
  Dress(dpi_);
  accessibility_ = std::make_unique<Accessibility>(Wide(texts_[texts::Text::kPressAction]));
  for (int index = 0; index < layout::kControlCount; ++index) {
    accessibility_->Describe(control(index), At(index));
    if (At(index).border) OwnBorder(control(index));
  }
  accessibility_->AddLiveRegion(hwnd_, kLiveRegionId);
  form_.Load();
}

// DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, while the members they use
// are still alive. After a close by the user hwnd_ is already null. The hand goes last, and only
// if it was loaded from the program; the desktop's is shared.
Window::~Window() {
  if (hwnd_) DestroyWindow(hwnd_);
  if (own_hand_) DestroyCursor(hand_);
}

void Window::Show(int show_command) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, show_command);
  UpdateWindow(hwnd_);
  SetFocus(control(layout::kFirstFocus));
}

void Window::CreateControls() {
  // The dialog manager tabs through siblings in z-order, and each new child
  // goes below its siblings: siblings are made in Tab order, containers
  // before what they hold (one level of nesting after another).
  std::array<int, layout::kControlCount> depth{};
  // A control directly in the window has depth 0, one in a frame 1, one in a frame within that
  // frame 2. The container's depth is read as already worked out, so a nested container has to
  // stand before its contents in the table.
  for (int index = 0; index < layout::kControlCount; ++index) {
    const std::string_view container = At(index).container;
    if (container != layout::kWindow.name)
      depth[static_cast<std::size_t>(index)] =
          depth[static_cast<std::size_t>(layout::IndexOf(container))] + 1;
  }
  std::array<int, layout::kControlCount> order;
  std::iota(order.begin(), order.end(), 0);
  // Tab positions are compared across different parents as well, which does no harm, since z-order
  // counts only among siblings. Equal positions keep the table's order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int da = depth[static_cast<std::size_t>(a)], db = depth[static_cast<std::size_t>(b)];
    return da != db ? da < db : At(a).tab < At(b).tab;
  });

  for (const int index : order) {
    const layout::Control &c = At(index);
    // The container has a smaller depth, so its window has already been made and recorded.
    HWND parent =
        c.container == layout::kWindow.name ? hwnd_ : control(layout::IndexOf(c.container));
    const wchar_t *window_class = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (c.visible ? WS_VISIBLE : 0);
    DWORD ex_style = 0;
    void *create_param = nullptr;
    const bool centred = c.align == layout::Align::kCenter;
    switch (c.kind) {
      case Kind::kFrame:
        window_class = kFrameClass;
        style |= WS_CLIPCHILDREN;
        ex_style = WS_EX_CONTROLPARENT;  // Tab goes into it
        break;
      case Kind::kCaption:
      case Kind::kHeader:
        // SS_NOPREFIX shows an & as it is instead of underlining the next letter. Left-aligned
        // text stays on one line; centred text may wrap.
        style |= SS_NOPREFIX | (centred ? SS_CENTER : SS_LEFTNOWORDWRAP);
        break;
      case Kind::kButton:
        // A click (STN_CLICKED), never the focus; one line centred both
        // ways, or wrapped within the width.
        style |= SS_NOTIFY | SS_NOPREFIX | SS_CENTER | (c.wraps ? 0 : SS_CENTERIMAGE);
        if (c.border) style |= WS_BORDER;
        break;
      case Kind::kValue:
      case Kind::kVerdict:
        window_class = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL | (centred ? ES_CENTER : ES_LEFT);
        if (c.border) style |= WS_BORDER;
        break;
      case Kind::kImage:
        window_class = kPictureClass;
        // The address of a member: it stays valid because a Window cannot be copied and its
        // destructor destroys the windows before the members go.
        create_param = &logo_;
        break;
      case Kind::kPicture:
        window_class = kPictureClass;
        create_param = &banner_;
        style |= WS_TABSTOP;
        break;
    }
    // Made in place: at the window's dpi.
    HWND hwnd = CreateWindowExW(
        ex_style, window_class, Wide(c.caption).c_str(), style, Scaled(Px(c.left), dpi_),
        Scaled(Px(c.top), dpi_), Scaled(Px(c.width), dpi_), Scaled(Px(c.height), dpi_), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(index))), instance_, create_param);
    if (c.kind == Kind::kValue || c.kind == Kind::kVerdict) {
      SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);  // no length limit
      PasteFirstLine(hwnd);
    }
    // Recorded last: until here control(index) is null, so a notification sent while the control
    // is being filled fails the comparison in Handle and does not reach the form.
    controls_[static_cast<std::size_t>(index)] = {hwnd, c.back, c.text};
  }
}

// Sizes are worked out from the table each time, not from the present size, so moving between
// monitors adds up no rounding: 100 px becomes 150 at 144 dpi and 100 again at 96. Redrawing is
// held back for one pass at the end.
void Window::Lay(UINT dpi) {
  for (int index = 0; index < layout::kControlCount; ++index) {
    const layout::Control &c = At(index);
    SetWindowPos(control(index), nullptr, Scaled(Px(c.left), dpi), Scaled(Px(c.top), dpi),
                 Scaled(Px(c.width), dpi), Scaled(Px(c.height), dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  Dress(dpi);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Window::Dress(UINT dpi) {
  // Set first, because FontFor makes its fonts at dpi_.
  dpi_ = dpi;
  // A control goes on using the font handle it was given, so the old fonts are kept until each
  // control has its new one and are deleted only after the loop.
  std::vector<MadeFont> old_fonts = std::move(fonts_);
  fonts_.clear();
  for (int index = 0; index < layout::kControlCount; ++index) {
    const layout::Control &c = At(index);
    if (c.kind != Kind::kImage && c.kind != Kind::kPicture)
      SendMessageW(control(index), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c.font)), FALSE);
    if (c.box != layout::kNoBox) {
      // The text 2 px inside the border, whatever the font says.
      const int margin = Scaled(layout::kValueTextMarginX, dpi);
      SendMessageW(control(index), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                   MAKELPARAM(margin, margin));
    }
  }
  for (const MadeFont &made : old_fonts) DeleteObject(made.font);

  logo_.SetDpi(dpi);
  banner_.SetDpi(dpi);
  // The hand at the pointer size of this dpi, from the program's own
  // picture; the desktop's hand where there is none.
  const int size = Scaled(32, dpi);
  // Loaded without LR_SHARED, so this cursor is the view's to destroy, which own_hand_ records. At
  // 144 dpi the size asked for is 48.
  HCURSOR hand = static_cast<HCURSOR>(
      LoadImageW(instance_, MAKEINTRESOURCEW(VANTREL_IDC_HAND), IMAGE_CURSOR, size, size, 0));
  if (own_hand_) DestroyCursor(hand_);
  own_hand_ = hand != nullptr;
  hand_ = hand ? hand : LoadCursorW(nullptr, IDC_HAND);
  // The pictures' pointers as the table has them (an edit box has its own).
  const auto pointer = [this](int index) {
    return At(index).pointer == layout::Pointer::kHand ? hand_ : LoadCursorW(nullptr, IDC_ARROW);
  };
  // Both pictures need the pointer again after each change of dpi, as the handle they had may be
  // gone.
  banner_.SetCursor(pointer(layout::kPicture1));
  logo_.SetCursor(pointer(layout::kImage1));
}

// The search leaves out the dpi, which works only because Dress empties fonts_ whenever it sets
// dpi_. A font that could not be made is kept as null, and WM_SETFONT with null gives the control
// the system font.
HFONT Window::FontFor(const layout::Font &font) {
  for (const MadeFont &made : fonts_)
    if (made.asked.face == font.face && made.asked.points == font.points &&
        made.asked.bold == font.bold)
      return made.font;
  const LOGFONTW logfont = FontAsked(font, dpi_);
  HFONT made = CreateFontIndirectW(&logfont);
  fonts_.push_back({font, made});
  return made;
}

// A system colour's brush belongs to the system, so it is neither kept nor deleted here. Others
// are made once per RGB value, so two boxes with the same background share one brush, and the
// caller must not delete it.
HBRUSH Window::BrushFor(OleColor color) {
  if (colours::IsSystem(color)) return GetSysColorBrush(colours::SystemIndex(color));
  const COLORREF rgb = ToColorRef(color);
  for (const MadeBrush &made : brushes_)
    if (made.color == rgb) return made.brush;
  HBRUSH brush = CreateSolidBrush(rgb);
  brushes_.push_back({rgb, brush});
  return brush;
}

HBRUSH Window::Colours(HWND window, HDC dc) {
  const int index = IndexOfWindow(window);
  // Null sends Handle on to DefWindowProcW, which picks the default colours.
  if (index < 0 || control(index) != window) return nullptr;
  const Control &c = controls_[static_cast<std::size_t>(index)];
  SetTextColor(dc, scheme_.Text(c.text, c.back));
  // The text's own background has to match the brush, or each line of text would stand in a strip
  // of another colour.
  SetBkColor(dc, scheme_.Resolve(c.back));
  return BrushFor(c.back);
}

// Notification codes mean different things for different window classes, so each is paired with a
// test of the control: EN_CHANGE counts only for a value box, STN_CLICKED only for a button or the
// banner. A click on the logo does nothing.
void Window::Command(int index, int code) {
  const layout::Control &c = At(index);
  if (code == EN_CHANGE && c.box != layout::kNoBox) {
    form_.Changed(c.box);
  } else if (code == STN_CLICKED && (c.kind == Kind::kButton || c.kind == Kind::kPicture)) {
    form_.Clicked(index);
  }
}

LRESULT CALLBACK Window::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto *self = static_cast<Window *>(reinterpret_cast<CREATESTRUCTW *>(l)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto *self = reinterpret_cast<Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages come before WM_NCCREATE, such as WM_GETMINMAXINFO, when no object is stored yet;
  // after WM_NCDESTROY there is none any more.
  if (!self) return DefWindowProcW(window, message, w, l);
  return self->Handle(message, w, l);
}

LRESULT Window::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: {
      // Enter and Escape come as IDOK and IDCANCEL from no window: ignored.
      const auto from = reinterpret_cast<HWND>(l);
      const int index = from ? IndexOfWindow(from) : -1;
      if (index >= 0 && control(index) == from) Command(index, HIWORD(w));
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = Colours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w)))
        return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(w), &client, BrushFor(layout::kWindow.back));
      // Tells the system that the background is done, so that it does not erase it again.
      return 1;
    }
    case WM_ACTIVATE:
      // The focus goes back where it was when the window was left.
      if (LOWORD(w) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Where the focus is on none of the window's children, the earlier choice is kept.
        if (focus && IsChild(hwnd_, focus)) last_focus_ = focus;
        return 0;
      }
      // A non-zero high word means the window is minimised, and then the focus is left alone.
      if (!HIWORD(w))
        SetFocus(last_focus_ && IsWindow(last_focus_) ? last_focus_ : control(layout::kFirstFocus));
      return 0;
    case WM_SETFOCUS:
      // The main window takes no input itself, so focus that lands on it is passed to a control.
      SetFocus(last_focus_ && IsWindow(last_focus_) ? last_focus_ : control(layout::kFirstFocus));
      return 0;
    // w points to the sender's own string, so this has to be sent, not posted. A window that is no
    // value box gets TRUE, as the form has no say over it.
    case kTakesPaste: {
      const int index = IndexOfWindow(reinterpret_cast<HWND>(l));
      if (index < 0 || At(index).box == layout::kNoBox) return TRUE;
      return form_.TakesPaste(At(index).box, Utf8(*reinterpret_cast<const std::wstring *>(w)));
    }
    case kBorderColour: {
      // The system's border on the desktop the layout was made for.
      const int index = IndexOfWindow(reinterpret_cast<HWND>(l));
      if (index < 0 || scheme_.AsLaidOut()) return static_cast<LRESULT>(CLR_INVALID);
      return static_cast<LRESULT>(scheme_.Border(At(index)));
    }
    case WM_TIMER:
      if (w != kFormTimer) break;
      // Stopped before the form is told, so that a timer the form starts from TimerElapsed is not
      // killed here.
      KillTimer(hwnd_, kFormTimer);  // it runs out once
      form_.TimerElapsed();
      return 0;
    case WM_SYSCOLORCHANGE:
      // brushes_ can stay: it holds only fixed RGB colours, and the system keeps its own brushes
      // up to date. RDW_FRAME below has the borders painted again as well.
      scheme_ = DesktopScheme();
      RedrawWindow(hwnd_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      return 0;
    case WM_DPICHANGED: {
      const auto *suggested = reinterpret_cast<const RECT *>(l);
      // The window takes the size the system suggests first; Lay then places the controls inside
      // it for the new dpi in the high word.
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Lay(HIWORD(w));
      return 0;
    }
    case WM_DESTROY:
      // The child windows still exist at WM_DESTROY, so Accessibility can let go of them here; at
      // WM_NCDESTROY they are gone.
      if (accessibility_) accessibility_->Forget();
      for (const MadeFont &made : fonts_) DeleteObject(made.font);
      fonts_.clear();
      for (const MadeBrush &made : brushes_) DeleteObject(made.brush);
      brushes_.clear();
      // Ends RunMessageLoop with exit code 0.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      // The last message the window gets. hwnd_ is cleared so that the destructor and Unload do
      // not destroy it twice, and the local copy serves the final DefWindowProcW.
      HWND window = std::exchange(hwnd_, nullptr);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      for (Control &c : controls_) c.hwnd = nullptr;
      return DefWindowProcW(window, message, w, l);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, w, l);
}

std::string Window::Text(int box) const { return Utf8(WindowText(Box(box))); }

void Window::SetText(int box, const std::string &text) {
  // The edit tells its parent (EN_CHANGE) before this returns.
  SetBoxText(Box(box), Wide(text));
}

// Changes only the colour kept in controls_, which Colours reads at the next paint; the table's
// own entry stays as laid out.
void Window::SetBackColor(int box, OleColor color) {
  const int index = layout::kBoxControls[static_cast<std::size_t>(box)];
  controls_[static_cast<std::size_t>(index)].back = color;
  InvalidateRect(control(index), nullptr, TRUE);
}

void Window::SetVisible(int index, bool visible) {
  // SW_SHOWNA shows the control without activating it.
  ShowWindow(control(index), visible ? SW_SHOWNA : SW_HIDE);
}

void Window::SetFrameCaption(layout::FrameIndex frame, std::string_view caption) {
  SetWindowTextW(control(frame.index), Wide(caption).c_str());
}

// Returns once the user has closed the box. MessageBoxW runs its own message loop meanwhile, so
// the timer and other messages still reach Handle, and through it the form, during this call.
void Window::ShowMessage(std::string_view text, std::string_view title, Icon icon) {
  const UINT style = MB_OK | (icon == Icon::kWarning ? MB_ICONWARNING : 0);
  MessageBoxW(hwnd_, Wide(text).c_str(), Wide(title).c_str(), style);
}

std::uintptr_t Window::NativeHandle() const { return reinterpret_cast<std::uintptr_t>(hwnd_); }

// The window is gone when this returns, but the Window object and its form live on, so a form that
// calls this from within Clicked can still return normally.
void Window::Unload() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void Window::Announce(std::string_view message) {
  if (accessibility_) accessibility_->Announce(hwnd_, message);
}

bool Window::StartTimer(int ms) {
  // Setting it again starts it again from now.
  return SetTimer(hwnd_, kFormTimer, static_cast<UINT>(ms), nullptr) != 0;
}

int RunMessageLoop(HWND window) {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    // The window may be destroyed before WM_QUIT is read, hence IsWindow. A message
    // IsDialogMessageW has handled is already dealt with and must not be dispatched again.
    if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // GetMessageW gives 0 for WM_QUIT, whose wParam is the exit code, and -1 for an error, which
  // becomes exit code 1.
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace vantrel::win32
