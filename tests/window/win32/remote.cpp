/*
 * Starts a program, feeds it synthetic mouse and keyboard input, and reads back its windows and
 * pixels. The constructor finds the main window first, because Control, Sync, MessageBoxes and the
 * hook work from `main_`. Clicks and key strokes become INPUT records that go through Deliver,
 * which waits on the release count shared with the hook and then on Sync. What the program shows
 * later, such as a box, a menu, a colour or an icon, is polled for with a deadline, so a program
 * that hangs yields a negative result instead of blocking the driver.
 */
#include "remote.h"

#include <cwctype>

#include "window/win32/window.h"

namespace vantrel::win32test {

namespace {

// Ignores case because Windows does so for environment names and window classes: "Path" in `env`
// must replace "PATH".
bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The driver's environment with `env` put over it, as a block for
// CreateProcessW.
std::wstring EnvironmentBlock(const Environment &env) {
  std::wstring block;
  wchar_t *own = GetEnvironmentStringsW();
  // The block is a run of null-terminated entries closed by an empty one, so stepping over each
  // terminator reaches the next entry, and `*p` is null at the end.
  for (const wchar_t *p = own; *p; p += wcslen(p) + 1) {
    const std::wstring_view entry(p);
    // The search starts at 1 because Windows keeps entries whose names begin with '='. In
    // "=C:=C:\work" it finds the '=' at 3 and the name is "=C:"; from 0 the name would be empty.
    const auto eq = entry.find(L'=', 1);
    bool replaced = false;
    for (const auto &[name, value] : env) replaced |= SameName(entry.substr(0, eq), name);
    if (!replaced) block.append(entry).push_back(L'\0');
  }
  FreeEnvironmentStringsW(own);
  for (const auto &[name, value] : env)
    block.append(name).append(L"=").append(value).push_back(L'\0');
  // The extra null closes the block; without it CreateProcessW would read on past the last entry.
  block.push_back(L'\0');
  return block;
}

// Question and answer of one enumeration, passed to FindControl by address through LPARAM; `found`
// stays null when no control matches.
struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK FindControl(HWND window, LPARAM arg) {
  auto &s = *reinterpret_cast<ControlSearch *>(arg);
  // TRUE goes on to the next window and FALSE ends the enumeration, so the first match wins.
  if (GetDlgCtrlID(window) != s.id) return TRUE;
  s.found = window;
  return FALSE;
}

struct BoxSearch {
  HWND owner;
  std::vector<HWND> found;
};

BOOL CALLBACK FindBoxes(HWND window, LPARAM arg) {
  auto &s = *reinterpret_cast<BoxSearch *>(arg);
  // A message box is a top-level window tied to the main window by ownership, not a child of it,
  // so it is found among the top-level windows by its owner.
  if (GetWindow(window, GW_OWNER) == s.owner && IsWindowVisible(window) &&
      ClassOf(window) == L"#32770")
    s.found.push_back(window);
  return TRUE;
}

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM arg) {
  auto &box = *reinterpret_cast<MessageBoxSeen *>(arg);
  if (!IsWindowVisible(child)) return TRUE;
  const std::wstring name = ClassOf(child);
  if (SameName(name, L"Button")) box.buttons.push_back(GetDlgCtrlID(child));
  // The kind of a static is a number in the low style bits, not a flag, so it is masked out and
  // compared whole.
  if (SameName(name, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    DWORD_PTR icon = 0;
    // If the program does not answer within a second, `icon` keeps its 0 and the box counts as
    // showing none.
    SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_NORMAL, 1000, &icon);
    if (icon) box.icon = child;
  }
  return TRUE;
}

// The pointer moved to `screen`, with `button` (0 for none) pressed or
// released there.
INPUT MouseInput(POINT screen, DWORD button) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute positions run over 65536 steps across the primary screen, and the division rounds up
  // so that scaling back down lands on the same pixel. At width 1920, x = 100 gives 3414, which
  // scales back to 100; rounding down would give 3413, which scales back to 99.
  in.mi.dx = (screen.x * 65536 + w - 1) / w;
  in.mi.dy = (screen.y * 65536 + h - 1) / h;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
  return in;
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  // These keys share their scan codes with the numeric keypad, and the extended flag tells them
  // apart. Without it, Shift+End in Empty could be taken for a keypad key, whose meaning depends
  // on Num Lock.
  switch (vk) {
    case VK_HOME:
    case VK_END:
    case VK_DELETE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_INSERT:
      in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  if (up) in.ki.dwFlags |= KEYEVENTF_KEYUP;
  return in;
}

// Reads the screen itself, so whatever covers the point is what counts. A COLORREF is 0x00BBGGRR,
// the reverse byte order of Capture's pixels; the two must not be compared directly.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

// The pixels of a screen rectangle, as 0x00RRGGBB, row by row.
std::vector<DWORD> Capture(const RECT &r, HICON over = nullptr) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  BITMAPINFO info{};
  // The negative height puts the top row first, and at 32 bits a row has no padding, so the pixels
  // can be copied as one run of w * h values.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (over) {
    // The background the window shows at its top-left corner, the icon on it.
    HBRUSH back = CreateSolidBrush(GetPixel(screen, r.left, r.top));
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, back);
    DeleteObject(back);
    // Zero sizes without DI_DEFAULTSIZE draw the icon at its own size, the size ShowsIcon gives
    // the rectangle.
    DrawIconEx(dc, 0, 0, over, 0, 0, 0, nullptr, DI_NORMAL);
  } else {
    BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  }
  // GDI may hold drawing calls back in a batch; they must be carried out before the bitmap's
  // memory is read directly.
  GdiFlush();
  std::vector<DWORD> pixels(static_cast<const DWORD *>(bits),
                            static_cast<const DWORD *>(bits) + static_cast<std::size_t>(w) * h);
  // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
  // first. `pixels` is already a copy and outlives it.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace

bool ShowsIcon(HWND window, HICON icon) {
  ICONINFO info{};
  BITMAP bm{};
  if (!window || !icon || !GetIconInfo(icon, &info)) return false;
  // GetIconInfo hands over copies of the bitmaps that the caller must delete. An icon without
  // colour has only a mask, so the size is taken from that.
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // A mask-only icon stacks two masks in one bitmap: a 32 by 64 mask means an icon 32 high.
  RECT r{0, 0, bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&r), 2);
  // Painting is asynchronous: the box may not have drawn its icon yet.
  const ULONGLONG end = GetTickCount64() + 10000;
  for (;;) {
    // Both pictures are taken afresh on each round, since the background colour under the icon
    // also comes from the screen and may not be painted yet.
    if (Capture(r) == Capture(r, icon)) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
}

Program::Program(const std::wstring &exe, const std::wstring &window_class,
                 const Environment &env) {
  // The quotes keep a path with spaces as one argument. The string is a local copy because
  // CreateProcessW may write into its command line.
  std::wstring command = L"\"" + exe + L"\"";
  std::wstring block = EnvironmentBlock(env);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE,
                      CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &process_))
    return;
  // Ends early if the program dies, so a crash at the start does not cost the full wait. `main_`
  // then stays null, which callers can see through Main().
  for (int i = 0; i < 2400 && !main_ && Alive(); ++i) {  // a minute
    main_ = WindowOf(process_.dwProcessId, window_class.c_str());
    if (!main_) Sleep(25);
  }
  if (!main_) return;
  // The hook that tells when the program has taken input from its queue.
  shared_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                               L"Local\\vantrel-win32-driver-input");
  // The mapping has to exist before the hook is set: the hook DLL opens it once, at the first
  // release it sees, and keeps the result, even a null.
  if (shared_)
    taken_ = static_cast<volatile LONG *>(MapViewOfFile(shared_, FILE_MAP_WRITE, 0, 0, 0));
  wchar_t self[MAX_PATH];
  const std::wstring path(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
  HMODULE dll =
      LoadLibraryW((path.substr(0, path.find_last_of(L'\\') + 1) + L"input_hook.dll").c_str());
  const auto proc =
      reinterpret_cast<HOOKPROC>(reinterpret_cast<void *>(GetProcAddress(dll, "TakenFromQueue")));
  if (proc && taken_)
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, proc, dll, GetWindowThreadProcessId(main_, nullptr));
  // Without a hook the count would never rise and Deliver would run into its deadline on every
  // input; a null `taken_` makes it rely on Sync alone.
  if (!hook_) taken_ = nullptr;
  Sync();
}

// Copes with a constructor that stopped at any step, as each handle is checked. The program is
// terminated, not asked to close, and given up to five seconds to be gone.
Program::~Program() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (taken_) UnmapViewOfFile(const_cast<LONG *>(taken_));
  if (shared_) CloseHandle(shared_);
  if (!process_.hProcess) return;
  if (Alive()) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND Program::Control(int index) const {
  if (!main_) return nullptr;
  ControlSearch search{vantrel::win32::ControlId(index), nullptr};
  EnumChildWindows(main_, FindControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Program::Foreground(HWND window) const {
  // As a user clicks into a window that another program (the recording
  // browser) has left without the foreground: it takes it first.
  const HWND top = GetAncestor(window, GA_ROOT);
  const ULONGLONG end = GetTickCount64() + 10000;
  // Windows may refuse a change of foreground, so the request is repeated for up to ten seconds.
  // Giving up is not reported; the input is sent regardless.
  while (GetForegroundWindow() != top && GetTickCount64() < end) {
    SetForegroundWindow(top);
    if (GetForegroundWindow() != top) Sleep(20);
  }
}

void Program::Click(HWND window) { ClickIn(window, false); }

void Program::RightClick(HWND window) { ClickIn(window, true); }

void Program::ClickIn(HWND window, bool right) {
  if (!window) return;
  RECT r;
  GetWindowRect(window, &r);
  const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // Another program's window may lie over it for a while (the console of
  // the recording browser): a user waits until it has gone.
  const HWND top = GetAncestor(window, GA_ROOT);
  // Waits at most 250 * 20 ms, five seconds, and then clicks even if the point is still covered.
  for (int i = 0; i < 250 && GetAncestor(WindowFromPoint(middle), GA_ROOT) != top; ++i) Sleep(20);
  Foreground(window);
  ClickAt(middle, right);
}

void Program::ClickAt(POINT screen, bool right) {
  // Each event carries the place: a pointer motion that the X server
  // reports late, from an earlier move, cannot slip in between.
  const DWORD down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  const DWORD up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  std::vector<INPUT> inputs;
  for (const DWORD button : {0ul, down, up}) inputs.push_back(MouseInput(screen, button));
  // Three events but one release: the move and the press are not counted by the hook.
  Deliver(inputs, 1);
}

void Program::PointAt(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  INPUT move = MouseInput({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0);
  SendInput(1, &move, sizeof move);
}

// Modifiers go down before the key and come up after it in reverse order. Keys reach whatever
// control has the focus, so the caller must set that first, as Empty does with its click.
void Program::Key(WORD vk, bool shift, bool control, bool alt) {
  if (main_) Foreground(main_);
  std::vector<INPUT> inputs;
  if (alt) inputs.push_back(KeyInput(VK_MENU, false));
  if (control) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (control) inputs.push_back(KeyInput(VK_CONTROL, true));
  if (alt) inputs.push_back(KeyInput(VK_MENU, true));
  // Each press has its release, so half the events are releases: Shift+End is four events and two
  // releases.
  Deliver(inputs, static_cast<LONG>(inputs.size() / 2));
}

void Program::Deliver(const std::vector<INPUT> &inputs, LONG releases) {
  // The count is read before sending, or a release taken at once would be missed. With 7 taken so
  // far, Shift+End waits for 9.
  const LONG target = (taken_ ? *taken_ : 0) + releases;
  SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT *>(inputs.data()), sizeof(INPUT));
  // A release comes after the WM_CHAR of its key (posted messages come
  // before queued input), so once the program has taken the last release,
  // only that release is left to handle: one round trip more waits for it.
  // A modal message box that the input opened disables the main window,
  // and a release over a disabled window is dropped, never taken.
  const ULONGLONG end = GetTickCount64() + 10000;
  while (taken_ && *taken_ < target && IsWindowEnabled(main_) && Alive() && GetTickCount64() < end)
    Sleep(1);
  Sync();
}

void Program::Type(std::wstring_view text) {
  for (const wchar_t c : text) {
    // The low byte is the virtual key, the high byte the modifiers: bit 1 is Shift, bit 2 Control.
    const SHORT key = VkKeyScanW(c);
    if (key == -1) continue;  // not on the keyboard: paste it instead
    Key(LOBYTE(key), (HIBYTE(key) & 1) != 0, (HIBYTE(key) & 2) != 0);
  }
}

void Program::Empty(HWND box) {
  Click(box);
  Key(VK_HOME);
  Key(VK_END, true);
  Key(VK_DELETE);
}

// Also false when there is no main window. The timeout keeps a hung program from hanging the
// driver.
bool Program::Sync(DWORD timeout_ms) const {
  DWORD_PTR ignored = 0;
  return main_ && SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, timeout_ms, &ignored) != 0;
}

// Sends the messages itself because GetWindowText does not fetch a control's text from another
// process. The texts in angle brackets keep a missing window or a silent program distinct from an
// empty box.
std::wstring Program::Text(HWND window) const {
  if (!window) return L"<no window>";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length))
    return L"<no answer>";
  // One more for the terminator, which WM_GETTEXT counts in the buffer size but not in its result:
  // "1.3" needs 4 and reports 3. The later resize also covers a text that got shorter between the
  // two calls.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_NORMAL, 10000, &copied))
    return L"<no answer>";
  text.resize(copied);
  return text;
}

// GetFocus sees only the caller's own thread, so the focus is asked of the program's first thread.
HWND Program::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info)) return nullptr;
  return info.hwndFocus;
}

COLORREF Program::BackColour(HWND box, COLORREF expected, DWORD wait_ms) const {
  if (!box) return CLR_INVALID;
  COLORREF seen = CLR_INVALID;
  const ULONGLONG end = GetTickCount64() + wait_ms;
  do {
    RECT c;
    GetClientRect(box, &c);
    // One pixel inside each edge: a client area of 80 by 20 is read at x 1 and 78, y 1 and 18.
    POINT corners[] = {{1, 1}, {c.right - 2, 1}, {1, c.bottom - 2}, {c.right - 2, c.bottom - 2}};
    MapWindowPoints(box, nullptr, corners, 4);
    seen = ScreenPixel(corners[0].x, corners[0].y);
    // Once one corner differs, `seen` stays CLR_INVALID for this round; the next round starts
    // again from the first corner.
    for (const POINT &p : corners)
      if (ScreenPixel(p.x, p.y) != seen) seen = CLR_INVALID;
    if (seen == expected) break;
    Sleep(20);
  } while (GetTickCount64() < end);
  return seen;
}

HWND Program::WaitForMenu(DWORD wait_ms) const {
  struct Search {
    DWORD thread;
    HWND found;
  } search{process_.dwThreadId, nullptr};
  const ULONGLONG end = GetTickCount64() + wait_ms;
  do {
    EnumWindows(
        [](HWND window, LPARAM arg) -> BOOL {
          auto &s = *reinterpret_cast<Search *>(arg);
          // A popup menu is a top-level window of its own, so it is recognised by the program's
          // thread and the menu class, not by searching under the main window.
          if (GetWindowThreadProcessId(window, nullptr) != s.thread || !IsWindowVisible(window) ||
              ClassOf(window) != L"#32768")
            return TRUE;
          s.found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) break;
    Sleep(20);
  } while (GetTickCount64() < end);
  return search.found;
}

std::vector<MessageBoxSeen> Program::MessageBoxes() const {
  BoxSearch search{main_, {}};
  if (main_) EnumWindows(FindBoxes, reinterpret_cast<LPARAM>(&search));
  std::vector<MessageBoxSeen> boxes;
  // The boxes are read after the enumeration has ended, as each Text call may wait on the program.
  for (HWND window : search.found) {
    MessageBoxSeen box;
    box.window = window;
    box.title = Text(window);
    box.text = Text(GetDlgItem(window, 0xFFFF));
    EnumChildWindows(window, ReadBoxChild, reinterpret_cast<LPARAM>(&box));
    boxes.push_back(std::move(box));
  }
  return boxes;
}

std::vector<MessageBoxSeen> Program::WaitForMessageBox(DWORD wait_ms) const {
  const ULONGLONG end = GetTickCount64() + wait_ms;
  for (;;) {
    auto boxes = MessageBoxes();
    // Looks at least once, even with `wait_ms` 0; an empty list means the time ran out.
    if (!boxes.empty() || GetTickCount64() >= end) return boxes;
    Sleep(20);
  }
}

bool Program::AnswerOk(const MessageBoxSeen &box) {
  Click(GetDlgItem(box.window, IDOK));
  // While the box is open the main window is disabled, so Deliver may return before the click is
  // handled; the box's disappearance is the real sign. It gets three seconds, which also pass if
  // the box has no OK button.
  for (int i = 0; i < 150 && IsWindow(box.window); ++i) Sleep(20);
  Sync();
  return !IsWindow(box.window);
}

bool Program::Alive() const {
  // A process handle is signalled once the process ends, so a zero wait that times out means it
  // still runs.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// `code` is left untouched unless the program has ended in time.
bool Program::WaitForExit(DWORD wait_ms, DWORD &code) const {
  if (!process_.hProcess || WaitForSingleObject(process_.hProcess, wait_ms) != WAIT_OBJECT_0)
    return false;
  return GetExitCodeProcess(process_.hProcess, &code) != 0;
}

std::string Shown(std::wstring_view text) {
  constexpr std::size_t kShort = 40;
  std::string out(1, '\'');
  // Cut before the conversion, so the limit counts UTF-16 units, not bytes or escapes: 45 units
  // show the first 40 and then "... (45 chars)".
  for (const char c : Utf8(text.substr(0, kShort))) {
    switch (c) {  // line breaks and tabs as they are typed in C++
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  out += '\'';
  if (text.size() > kShort) out += "... (" + std::to_string(text.size()) + " chars)";
  return out;
}

std::vector<DWORD> ClientPixels(HWND window, SIZE &size) {
  RECT r;
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&r), 2);
  size = {r.right - r.left, r.bottom - r.top};
  std::vector<DWORD> last = Capture(r);
  // After 50 rounds without two equal captures, as with a window that keeps changing, the latest
  // one is returned all the same.
  for (int tries = 0; tries < 50; ++tries) {
    Sleep(50);
    std::vector<DWORD> again = Capture(r);
    if (again == last) break;
    last = std::move(again);
  }
  return last;
}

}  // namespace vantrel::win32test
