#pragma once
// What a screen reader (Narrator, NVDA) is told about the controls beyond
// what Windows' own accessible objects say:
//  - the button labels are push buttons whose default action ("Press", in
//    the window's language) is
//    the click, the frames groupings named by their captions, the logo a
//    graphic and the banner a link, each with its name: these windows
//    answer WM_GETOBJECT with Windows' own object for them, but with that
//    role, name and action (AccessibleObject);
//  - each value box's name: an annotation of its edit (IAccPropServices),
//    which Windows' proxies for edits honour, made when a value box is
//    first asked for its object (WM_GETOBJECT), before Windows' proxy is.
//  - what the form announces (Announce): UI Automation's notification
//    event, raised on the main window, where the system has it (Windows 10
//    1709 on) and a UI Automation client listens; when there is none, or
//    the notification fails, a live region, a static of the main window
//    without size, takes the announcement and tells of it
//    (EVENT_OBJECT_LIVEREGIONCHANGED, live setting polite) to every
//    reader, those that listen to WinEvents alone too.
// COM, oleacc and UI Automation's core are loaded when first needed, not at
// start-up, from the system folder; without them the controls stay as
// Windows describes them.

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

#include "window/layout.h"

struct IAccPropServices;

namespace vantrel::win32 {

// What a control's object says beyond its window's own.
struct Description {
  long role;                 // ROLE_SYSTEM_...
  std::wstring_view name;    // empty: the window's own (its text)
  std::wstring_view action;  // empty: none; else pressed by a click
  long states_off;           // STATE_SYSTEM_... it does not have
};

// The answer to WM_GETOBJECT (w, l) for `window`: Windows' own object for
// it, as `what` describes it, for OBJID_CLIENT; 0 for any other object or
// without oleacc. A default action posts the window's click to its parent
// (WM_COMMAND, STN_CLICKED).
LRESULT AccessibleObject(HWND window, WPARAM w, LPARAM l, const Description &what);

// Describes each control as its kind needs, once its window exists.
class Accessibility {
 public:
  // `press` names a button label's default action in the window's
  // language.
  explicit Accessibility(std::wstring press);
  ~Accessibility();
  Accessibility(const Accessibility &) = delete;
  Accessibility &operator=(const Accessibility &) = delete;

  void Describe(HWND window, const layout::Control &c);
  // What a button label's object says.
  Description ButtonLabel() const;
  // Names the value boxes, once; a value box calls it when asked for its
  // object.
  void Annotate();
  // Drops the annotations; called while the windows still exist.
  void Forget();

  // Makes the live region, a child of `main` with the control ID `id`.
  void AddLiveRegion(HWND main, int id);
  // Tells a screen reader `message` now, without moving the focus. False
  // when it could go out neither way.
  bool Announce(HWND main, std::string_view message);

 private:
  struct ToName {
    HWND window;
    std::string_view accessible;
  };
  std::vector<ToName> to_name_;
  const std::wstring press_;
  // COM on this thread, once; whether it runs.
  bool StartCom();
  // UI Automation's notification of `text` on `main`: whether it was raised.
  bool Notify(HWND main, const std::wstring &text);

  bool asked_ = false;
  bool com_ = false;
  bool com_tried_ = false;
  HWND live_ = nullptr;
  IAccPropServices *services_ = nullptr;
  std::vector<HWND> annotated_;
};

}  // namespace vantrel::win32
