#pragma once
// The page's form as markup, made from the control table at build time:
// one element per control with its id, the style sheet that places and
// colours each, and the figures the page's own rules take from the table
// and the pictures. Plain C++: the build runs it as a program
// (make_form.cpp), and the view takes the colours from it.

#include <array>
#include <string>

#include "arith/plan.h"
#include "window/layout.h"

namespace vantrel::webview {

// A colour as CSS gives it; the system colours as CSS's system colours.
std::string CssColour(OleColor color);

// What the window shows once its Load has run, by control: the frames'
// captions (empty for any other control), whether each control shows, and
// each control's back colour.
struct FormState {
  std::array<std::string, layout::kControlCount> caption;
  std::array<bool, layout::kControlCount> visible;
  std::array<OleColor, layout::kControlCount> back;
};
FormState LoadedState();

// The window's element with every control in it, in Tab order within each
// container: the page's own Tab order is that of its elements.
std::string FormHtml(const FormState &state);

// Each control's place, font and colours, by its id.
std::string FormCss(const FormState &state);

// Replaces every @NAME@ of the page's template that the table and the
// pictures give: @FORM@, @FORM_CSS@ and the figures of its rules.
std::string FillTemplate(std::string page);

}  // namespace vantrel::webview
