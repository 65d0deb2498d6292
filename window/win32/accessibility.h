#pragma once
// What a screen reader (Narrator, NVDA) is told about the controls beyond
// what Windows' own accessible objects say:
//  - the button labels are push buttons whose default action ("Press") is
//    the click, the frames groupings named by their captions, the logo a
//    graphic and the banner a link, each with its name: these windows
//    answer WM_GETOBJECT with Windows' own object for them, but with that
//    role, name and action (AccessibleObject);
//  - each value box's name: an annotation of its edit (IAccPropServices),
//    which Windows' proxies for edits honour.
// oleacc is loaded when first asked for; without it the controls stay as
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
  long role;               // ROLE_SYSTEM_...
  std::wstring_view name;  // empty: the window's own (its text)
  const wchar_t *action;   // null: none; else pressed by a click
  long states_off;         // STATE_SYSTEM_... it does not have
};

// The answer to WM_GETOBJECT (w, l) for `window`: Windows' own object for
// it, as `what` describes it, for OBJID_CLIENT; 0 for any other object or
// without oleacc. A default action posts the window's click to its parent
// (WM_COMMAND, STN_CLICKED).
LRESULT AccessibleObject(HWND window, WPARAM w, LPARAM l, const Description &what);

// Describes each control as its kind needs, once its window exists.
class Accessibility {
 public:
  Accessibility();
  ~Accessibility();
  Accessibility(const Accessibility &) = delete;
  Accessibility &operator=(const Accessibility &) = delete;

  void Describe(HWND window, const layout::Control &c);
  // Drops the annotations; called while the windows still exist.
  void Forget();

 private:
  bool com_ = false;
  IAccPropServices *services_ = nullptr;
  std::vector<HWND> annotated_;
};

}  // namespace vantrel::win32
