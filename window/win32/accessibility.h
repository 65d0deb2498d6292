#pragma once
// What a screen reader (Narrator, NVDA) is told about the controls beyond
// what Windows' own accessible objects say: each value box's name, the
// button labels as push buttons pressed by a click, the frames as
// groupings named by their captions, the pictures' names. Told through
// oleacc's annotations (IAccPropServices) on the control windows; where
// oleacc cannot be had, the controls stay as Windows describes them.

#include <string_view>
#include <vector>
#include <windows.h>

#include "window/layout.h"

struct IAccPropServices;

namespace vantrel::win32 {

class Accessibility {
 public:
  Accessibility();
  ~Accessibility();
  Accessibility(const Accessibility &) = delete;
  Accessibility &operator=(const Accessibility &) = delete;

  // Annotates the window of control `c` as its kind needs.
  void Describe(HWND window, const layout::Control &c);
  // A frame's caption changed: so does its name.
  void Rename(HWND window, std::string_view name);
  // Drops every annotation; called while the windows still exist.
  void Forget();

 private:
  void Name(HWND window, std::string_view name);
  void Role(HWND window, long role);
  void DefaultAction(HWND window, const wchar_t *action);

  bool com_ = false;
  IAccPropServices *services_ = nullptr;
  std::vector<HWND> annotated_;
};

}  // namespace vantrel::win32
