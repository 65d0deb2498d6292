/*
 * Builds the form's HTML and CSS from the control table and puts them, with the other figures the
 * page needs, in place of the template's @NAME@ markers. FillTemplate drives it: LoadedState runs
 * the form's own Load against a view that keeps what it is told, and FormHtml and FormCss both
 * read the resulting state, whose arrays are indexed by control number. The elements nest by
 * container, while the style rules follow in table order, and a control's name ties the two
 * together as the element's id.
 */
#include "window/web/markup.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "shell/shell.h"
#include "window/colours.h"
#include "window/frmvantrel.h"
#include "window/kept_view.h"
#include "window/texts.h"

#include "res/pixels.h"

namespace vantrel::webview {

namespace {

using layout::Kind;
using layout::Px;

// The index must be from 0 to kControlCount - 1; nothing here checks it.
const layout::Control &At(int index) { return layout::kControls[static_cast<std::size_t>(index)]; }

// Goes over the input once, so the ampersand of an entity it has just written is not escaped
// again. The single quote and the greater-than sign pass unchanged, so an attribute that takes
// this text must stand in double quotes.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// %g keeps six significant digits and drops trailing zeros: 8.25 gives 8.25 and 12.0 gives 12.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The CSS font shorthand wants the weight before the size and the faces last. Each face brings its
// own comma, so the list is still well formed with no faces at all, and the closing semicolon lets
// the caller add more declarations.
std::string CssFont(const layout::Font &font) {
  std::string css = "font:";
  if (font.bold) css += "bold ";
  css += Number(font.points) + "pt ";
  for (std::string_view face : layout::Faces(font.face)) {
    css += '"';
    css += face;
    css += "\",";
  }
  return css + "sans-serif;";
}

std::string Place(int left, int top, int width, int height) {
  return "left:" + std::to_string(left) + "px;top:" + std::to_string(top) +
         "px;width:" + std::to_string(width) + "px;height:" + std::to_string(height) + "px;";
}

// The element's start tag, with its attributes, for a control of the
// table; its tag name in `tag`.
std::string Opening(int index, const FormState &state, std::string &tag) {
  const layout::Control &c = At(index);
  // The kind is tested before the box, so only a control of none of the four kinds named here can
  // get the class box; whatever has no box either falls through to caption.
  std::string css_class = c.kind == Kind::kFrame     ? "frame"
                          : c.kind == Kind::kButton  ? "button"
                          : c.kind == Kind::kImage   ? "logo"
                          : c.kind == Kind::kPicture ? "banner"
                          : c.box != layout::kNoBox  ? "box"
                                                     : "caption";
  if (c.wraps) css_class += " wraps";
  if (c.pointer == layout::Pointer::kHand) css_class += " hand";  // the page's hand pointer
  tag = "div";
  std::string attributes;
  switch (c.kind) {
    case Kind::kFrame:
      tag = "fieldset";
      break;
    case Kind::kCaption:
    case Kind::kHeader: {
      // A caption that names one box alone labels it.
      std::vector<int> named;
      for (int box : layout::kBoxControls)
        if (layout::IsLabelOf(index, box)) named.push_back(box);
      // A label's for attribute holds one id only, so a caption that belongs to two boxes, or to
      // none, stays a plain div.
      if (named.size() == 1) {
        tag = "label";
        attributes = " for=\"" + std::string(At(named[0]).name) + "\"";
      }
      break;
    }
    case Kind::kButton:
      attributes = " role=\"button\"";
      break;
    case Kind::kValue:
    case Kind::kVerdict:
      tag = "input";
      attributes = " type=\"text\" aria-label=\"" + Escaped(c.accessible) +
                   "\" autocomplete=\"off\" autocorrect=\"off\" autocapitalize=\"off\" "
                   "spellcheck=\"false\"";
      if (index == layout::kFirstFocus) attributes += " autofocus";
      break;
    case Kind::kImage:
      attributes = " role=\"img\" aria-label=\"" + Escaped(c.accessible) + "\"";
      break;
    case Kind::kPicture:
      attributes = " role=\"link\" tabindex=\"0\" aria-label=\"" + Escaped(c.accessible) + "\"";
      break;
  }
  if (!state.visible[static_cast<std::size_t>(index)]) attributes += " hidden";
  // The name goes in unescaped, here as an id and in FormCss as a selector, so names in the table
  // must be plain identifiers.
  return "<" + tag + " id=\"" + std::string(c.name) + "\" class=\"" + css_class + "\"" +
         attributes + ">";
}

// The stable sort leaves controls with equal tab numbers in table order, so the same table gives
// the same markup on each build.
std::vector<int> Children(std::string_view container) {
  std::vector<int> children;
  for (int i = 0; i < layout::kControlCount; ++i)
    if (At(i).container == container) children.push_back(i);
  std::stable_sort(children.begin(), children.end(),
                   [](int a, int b) { return At(a).tab < At(b).tab; });
  return children;
}

// Calls itself for each frame, with the frame's name as the next container. The containers must
// form a tree rooted at the window: a control whose container is never reached is not written, and
// a frame inside itself would never end.
void AddControls(std::string_view container, const FormState &state, std::string &html) {
  for (int index : Children(container)) {
    const layout::Control &c = At(index);
    std::string tag;
    html += Opening(index, state, tag);
    if (c.kind == Kind::kFrame) {
      // The legend names the group; the outer frame's is the mode.
      html += "<legend>" + Escaped(state.caption[static_cast<std::size_t>(index)]) + "</legend>\n";
      AddControls(c.name, state, html);
      html += "</fieldset>\n";
    } else if (c.box == layout::kNoBox) {
      // The caption comes from the table because LoadedState leaves state.caption empty for all
      // but frames.
      html += Escaped(c.caption) + "</" + tag + ">\n";
    } else {
      // An input is a void element in HTML: it has no content and no end tag.
      html += "\n";
    }
  }
}

}  // namespace

std::string CssColour(OleColor color) {
  if (colours::IsSystem(color)) {
    switch (color) {
      case layout::kSysWindowText:
        return "CanvasText";
      case layout::kSysButtonText:
        return "ButtonText";
      default:
        return "Canvas";  // the window colour, layout::kSysWindow
    }
  }
  // Room for the hash sign, six digits and the final NUL, as long as each part is at most 255. Red
  // 255, green 128 and blue 0 give #ff8000.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colours::Red(color), colours::Green(color),
                colours::Blue(color));
  return hex;
}

// The form needs the view to be constructed and the view needs the form, so the pointer back is
// set after both exist and before Load runs.
FormState LoadedState() {
  KeptView view;
  shell::NoShell shell;
  FrmVantrel form(view, shell, {});
  view.form = &form;
  form.Load();
  FormState state;
  for (int i = 0; i < layout::kControlCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    state.caption[at] = At(i).kind == Kind::kFrame ? view.caption[at] : "";
    state.visible[at] = view.visible[at];
    state.back[at] = At(i).back;
  }
  // Comes after the loop above, since it overwrites the table's back colour for the boxes. The
  // view numbers its colours by box, so kBoxControls turns each box number into a control number.
  for (int box = 0; box < kBoxCount; ++box)
    state.back[static_cast<std::size_t>(layout::kBoxControls[static_cast<std::size_t>(box)])] =
        view.back[static_cast<std::size_t>(box)];
  return state;
}

std::string FormHtml(const FormState &state) {
  // Busy until the program has taken the form over: its buttons do
  // nothing before.
  std::string html = "<main id=\"" + std::string(layout::kWindow.name) + "\" aria-busy=\"true\">\n";
  AddControls(layout::kWindow.name, state, html);
  return html + "</main>";
}

std::string FormCss(const FormState &state) {
  const auto &w = layout::kWindow;
  std::string css = "#" + std::string(w.name) + "{" + Place(0, 0, Px(w.width), Px(w.height)) +
                    CssFont(w.font) + "background-color:" + CssColour(w.back) +
                    ";color:" + CssColour(w.text) + "}\n";
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = At(i);
    // Under the window's id, above the rules each kind of control shares.
    css += "#" + std::string(layout::kWindow.name) + " #" + std::string(c.name) + "{" +
           Place(Px(c.left), Px(c.top), Px(c.width), Px(c.height)) + CssFont(c.font) +
           "background-color:" + CssColour(state.back[static_cast<std::size_t>(i)]) +
           ";color:" + CssColour(c.text) + ";";
    // Gives the colour alone: a button's border takes its text colour, and any other border is
    // black.
    if (c.border)
      css += "border-color:" + CssColour(c.kind == Kind::kButton ? c.text : layout::kBlack) + ";";
    if (c.align == layout::Align::kCenter) css += "text-align:center;";
    css += "}\n";
  }
  return css;
}

// The window's smallest text, in CSS pixels (96 to an inch).
double SmallestTextPx() {
  // Starts from the window's own font, then lowers to the smallest in the table. A smallest size
  // of 9 points gives 9 * 96 / 72 = 12 pixels.
  double points = layout::kWindow.font.points;
  for (const layout::Control &c : layout::kControls) points = std::min(points, c.font.points);
  return points * 96 / 72;
}

// The banner's picture in each language but the default one, for a page in
// that language (its <html lang>): the pictures themselves go in after,
// @BANNER1_DE@ the 1x one, @BANNER2_DE@ the vector one (make_page.cmake).
std::string BannerRules() {
  std::string css;
  // The first language is the default one and gets no rule; were it the only one, the result would
  // be empty.
  for (const texts::Language &language : std::span(texts::kLanguages).subspan(1)) {
    std::string key(language.code);
    // Holds only for the letters a to z, so a language code must consist of these: de becomes DE,
    // which makes the marker @BANNER1_DE@.
    std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c - 'a' + 'A'; });
    if (!css.empty()) css += "\n";
    css += texts::Fill(
        ".banner:lang({0}) { background-image: url(data:image/jpeg;base64,@BANNER1_{1}@); }\n"
        ".twice .banner:lang({0}) { background-image: url('data:image/svg+xml,@BANNER2_{1}@'); }",
        {language.code, key});
  }
  return css;
}

std::string FillTemplate(std::string page) {
  const FormState state = LoadedState();
  const pictures::Image logo = pictures::Logo(1);
  const pictures::Image banner = pictures::Banner(1);
  const pictures::Cursor hand = pictures::Hand(32);
  const std::pair<std::string_view, std::string> figures[] = {
      {"@FORM@", FormHtml(state)},
      {"@FORM_CSS@", FormCss(state)},
      {"@WINDOW_WIDTH@", std::to_string(Px(layout::kWindow.width))},
      {"@WINDOW_HEIGHT@", std::to_string(Px(layout::kWindow.height))},
      {"@TWICE_FROM@", Number(layout::kTwicePicturesFrom)},
      {"@SMALLEST_TEXT@", Number(SmallestTextPx())},
      {"@TEXT_MARGIN_X@", std::to_string(layout::kValueTextMarginX)},
      {"@TEXT_MARGIN_Y@", std::to_string(layout::kValueTextMarginY)},
      {"@FRAME_LINE@", CssColour(layout::kFrameLine)},
      {"@RED@", CssColour(kRed)},
      {"@LIGHT_BLUE@", CssColour(kLightBlue)},
      {"@FRAME_LINE_LIGHT@", CssColour(layout::kFrameLineLight)},
      {"@LOGO_SIZE@", std::to_string(logo.width) + "px " + std::to_string(logo.height) + "px"},
      {"@BANNER_SIZE@",
       std::to_string(banner.width) + "px " + std::to_string(banner.height) + "px"},
      {"@HAND_SPOT@", std::to_string(hand.hot_x) + " " + std::to_string(hand.hot_y)},
      {"@BANNER_LANGUAGES@", BannerRules()},
      // The page's own texts, in English: the program puts another
      // language's in when it takes the page over.
      {"@LANG@", Escaped(texts::kEnglish[texts::Text::kPageLanguage])},
      {"@TITLE@", Escaped(texts::kEnglish[texts::Text::kWindowCaption])},
      {"@NO_SCRIPT@", Escaped(texts::kEnglish[texts::Text::kPageNoScript])},
      {"@WARNING@", Escaped(texts::kEnglish[texts::Text::kPageWarning])},
      {"@OK@", Escaped(texts::kEnglish[texts::Text::kPageOk])},
      {"@CLOSED@", Escaped(texts::kEnglish[texts::Text::kPageClosed])},
      {"@START_AGAIN@", Escaped(texts::kEnglish[texts::Text::kPageStartAgain])},
  };
  // The keys are filled in the order listed, each over the whole page, so a value that holds a
  // later key has that filled too. The search resumes after the inserted value, so one that holds
  // its own key cannot loop. The closing @ keeps @FRAME_LINE@ from matching within
  // @FRAME_LINE_LIGHT@. Markers not listed, such as the banner pictures', stay in the page for the
  // later step.
  for (const auto &[key, value] : figures)
    for (std::size_t at = page.find(key); at != std::string::npos;
         at = page.find(key, at + value.size()))
      page.replace(at, key.size(), value);
  return page;
}

}  // namespace vantrel::webview
