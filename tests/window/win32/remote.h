#pragma once
// A program in another process, driven the way its user drives it: real
// input through SendInput (keys as virtual-key strokes, clicks as a cursor
// move and a left button press and release), state read back from its
// windows and from the screen's pixels.
//
// Every input is waited for until the program has handled it: a message
// hook (input_hook.dll, next to the driver) counts the key and button
// releases the program takes from its queue, and a WM_NULL round trip
// after the last one waits for its handling. (Round trips alone do not
// do: a sent message is answered before posted and queued input.) A modal
// message box answers the round trip from its own loop.
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

#include "window/win32/utf16.h"

#include "other_process.h"

namespace vantrel::win32test {

// Variables set for the program over the driver's own environment.
using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

// A message box as the user sees it.
struct MessageBoxSeen {
  HWND window = nullptr;
  std::wstring title, text;
  std::vector<int> buttons;  // the control IDs of the visible buttons
  HWND icon = nullptr;       // the static that shows an icon, if any
};

// Whether `window` shows `icon` at its top-left corner: its pixels on the
// screen against the icon drawn here over the window's own background.
// (Icon handles are the program's own: another process cannot read them.)
bool ShowsIcon(HWND window, HICON icon);

class Program {
 public:
  // Starts `exe` and waits until a visible top-level window of
  // `window_class` belongs to it.
  Program(const std::wstring &exe, const std::wstring &window_class, const Environment &env = {});
  ~Program();  // ends the program if it still runs
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  HWND Main() const { return main_; }
  // Whether the driver sees the program take its input (else it only waits
  // for round trips).
  bool Hooked() const { return taken_ != nullptr; }
  // The control with the ID 1000 + `index`, anywhere under the main window.
  HWND Control(int index) const;

  // Input. A click lands in the middle of the window; null windows are
  // passed over (the caller reports them missing).
  void Click(HWND window);
  void ClickAt(POINT screen, bool right = false);
  // A click of the right button, which opens a box's menu.
  void RightClick(HWND window);
  // The pointer moved to the middle of the window. A move has no release
  // to wait for: the caller waits for what it does.
  void PointAt(HWND window);
  // The visible popup menu (#32768) of the program, once one shows within
  // `wait_ms`.
  HWND WaitForMenu(DWORD wait_ms = 10000) const;
  void Key(WORD vk, bool shift = false, bool control = false, bool alt = false);
  // Each character as the key strokes the keyboard layout gives it.
  void Type(std::wstring_view text);
  // Empties a box as a user does: Home, Shift+End, Delete.
  void Empty(HWND box);
  // A WM_NULL round trip: false when the program did not answer within
  // `timeout_ms`.
  bool Sync(DWORD timeout_ms = 5000) const;

  // State.
  std::wstring Text(HWND window) const;  // WM_GETTEXT
  HWND Focus() const;
  // The colour the box shows at the four corners of its client area, once
  // it is `expected` (or when `wait_ms` has passed); CLR_INVALID when the
  // corners differ.
  COLORREF BackColour(HWND box, COLORREF expected, DWORD wait_ms = 10000) const;
  // The visible message boxes (#32770) the main window owns.
  std::vector<MessageBoxSeen> MessageBoxes() const;
  // Waits up to `wait_ms` for a message box to show.
  std::vector<MessageBoxSeen> WaitForMessageBox(DWORD wait_ms = 30000) const;
  // Clicks OK on the box and waits until it has gone.
  bool AnswerOk(const MessageBoxSeen &box);

  bool Alive() const;
  // The exit code, once the program has ended within `wait_ms`.
  bool WaitForExit(DWORD wait_ms, DWORD &code) const;

 private:
  void Foreground(HWND window) const;
  void ClickIn(HWND window, bool right);
  // Sends the input, in which keys or buttons are released `releases`
  // times, and waits until the program has handled it.
  void Deliver(const std::vector<INPUT> &inputs, LONG releases);

  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  HANDLE shared_ = nullptr;
  volatile LONG *taken_ = nullptr;  // releases the program has taken
  HHOOK hook_ = nullptr;
};

// UTF-8 (the plan tables' texts) to UTF-16, and back for reports.
using vantrel::win32::Utf8;
using vantrel::win32::Wide;
// Text for a report: quoted, cut to its first 40 characters.
std::string Shown(std::wstring_view text);

// The pixels of `window`'s client area on the screen, as 0x00RRGGBB row by
// row, once two captures in a row agree (painting is asynchronous).
std::vector<DWORD> ClientPixels(HWND window, SIZE &size);

}  // namespace vantrel::win32test
