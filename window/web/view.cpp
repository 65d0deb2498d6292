#include "window/web/view.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <string>
#include <utility>
#include <vector>

#include "window/colours.h"

namespace vantrel::webview {

namespace {

using layout::Kind;
using layout::Px;

Window *the_window = nullptr;

// The page's side: each function does one thing to one element, named by
// its id. Strings come as UTF-8, lists of attributes as "name=value" lines.
// clang-format off
EM_JS(void, MakeElement, (const char *tag, const char *id, const char *container,
                          const char *css, const char *attributes, const char *text), {
  const element = document.createElement(UTF8ToString(tag));
  if (HEAP8[id]) element.id = UTF8ToString(id);
  element.style.cssText = UTF8ToString(css);
  for (const line of UTF8ToString(attributes).split("\n")) {
    const at = line.indexOf("=");
    if (at > 0) element.setAttribute(line.slice(0, at), line.slice(at + 1));
  }
  element.textContent = UTF8ToString(text);
  document.getElementById(UTF8ToString(container)).appendChild(element);
});

// What a page event is forwarded as: a click on a control, the input of a
// box, or a press that keeps the focus where it is.
enum PageEvent { kClick, kInput, kKeepFocus };
EM_JS(void, Forward, (const char *id, int what, int index), {
  const element = document.getElementById(UTF8ToString(id));
  if (what == 0) element.addEventListener("click", () => _vantrel_clicked(index));
  if (what == 1) element.addEventListener("input", () => _vantrel_changed(index));
  if (what == 2) element.addEventListener("mousedown", (event) => event.preventDefault());
});

EM_JS(int, ValueBytes, (const char *id), {
  return lengthBytesUTF8(document.getElementById(UTF8ToString(id)).value);
});
EM_JS(void, CopyValue, (const char *id, char *out, int size), {
  stringToUTF8(document.getElementById(UTF8ToString(id)).value, out, size);
});
EM_JS(void, SetValue, (const char *id, const char *text), {
  document.getElementById(UTF8ToString(id)).value = UTF8ToString(text);
});
EM_JS(void, SetStyle, (const char *id, const char *property, const char *value), {
  document.getElementById(UTF8ToString(id)).style.setProperty(UTF8ToString(property),
                                                             UTF8ToString(value));
});
EM_JS(void, SetHidden, (const char *id, int hidden), {
  document.getElementById(UTF8ToString(id)).hidden = !!hidden;
});
EM_JS(void, SetLegend, (const char *id, const char *text), {
  document.getElementById(UTF8ToString(id)).querySelector("legend").textContent = UTF8ToString(text);
});
EM_JS(void, Focus, (const char *id), { document.getElementById(UTF8ToString(id)).focus(); });

// The focus, which only the Tab stops take (`stops`, their ids in Tab
// order, one a line):
//  - Tab and Shift+Tab go round the window's own ring, from the last stop
//    to the first and back, as in a desktop window (the browser's own keys,
//    F6 and Ctrl+L, still reach its toolbar). The page moves the focus
//    itself, so a box is entered with the caret after its text and nothing
//    selected, as the mouse leaves it.
//  - A click on a button label, by the mouse or by a screen reader's
//    action, and OK in the message box leave the focus in the stop that
//    last had it.
//  - A paste is taken up to its first line break.
EM_JS(void, KeepFocus, (const char *stops), {
  const order = UTF8ToString(stops).split("\n").filter((id) => id).map((id) => document.getElementById(id));
  const frame = document.getElementById("frmVantrel");
  const dialog = document.getElementById("message");
  let last = order[0];
  const back = () => { if (document.activeElement !== last) last.focus(); };
  frame.addEventListener("focusin", (event) => {
    if (order.includes(event.target)) last = event.target;
  });
  frame.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
    const at = order.indexOf(event.target);
    if (at < 0) return;
    event.preventDefault();
    const next = order[(at + (event.shiftKey ? order.length - 1 : 1)) % order.length];
    next.focus();
    if (next.setSelectionRange) next.setSelectionRange(next.value.length, next.value.length);
  });
  frame.addEventListener("click", (event) => {
    if (event.target.closest(".button") && !dialog.open) back();
  });
  frame.addEventListener("paste", (event) => {
    const box = event.target;
    const text = event.clipboardData.getData("text/plain");
    const breaks = [13, 10].map((c) => text.indexOf(String.fromCharCode(c))).filter((at) => at >= 0);
    const line = text.slice(0, breaks.length ? Math.min(...breaks) : text.length);
    if (line === text || !order.includes(box) || !box.setRangeText) return;
    event.preventDefault();
    if (!line) return;
    box.setRangeText(line, box.selectionStart, box.selectionEnd, "end");
    box.dispatchEvent(new Event("input", {bubbles: true}));
  });
  // A press anywhere in the message box but on OK leaves the focus on OK.
  dialog.addEventListener("mousedown", (event) => {
    if (event.target.id !== "messageOK") event.preventDefault();
  });
  document.getElementById("messageOK").addEventListener("click", () => {
    dialog.close();
    back();
  });
  dialog.addEventListener("close", back);
});

// The page's one message box, a modal alert dialog named by its title and
// described by its text; OK or Escape closes it (KeepFocus).
EM_JS(void, OpenMessage, (const char *text, const char *title, int warning), {
  const dialog = document.getElementById("message");
  document.getElementById("messageTitle").textContent = UTF8ToString(title);
  document.getElementById("messageText").textContent = UTF8ToString(text);
  document.getElementById("messageIcon").hidden = !warning;
  dialog.showModal();
  document.getElementById("messageOK").focus();
});

// Where the browser will not close the tab (one the user opened), the
// window is taken away and the page says so.
// A screen reader says what the status line says, without moving the
// focus; emptied first, so the same message twice is said twice.
EM_JS(void, SetStatus, (const char *message), {
  const status = document.getElementById("announce");
  status.textContent = "";
  status.textContent = UTF8ToString(message);
});

EM_JS(void, CloseWindow, (), {
  window.close();
  if (window.closed) return;
  document.getElementById("frmVantrel").remove();
  document.getElementById("closed").hidden = false;
});
// clang-format on

const char *Id(int control) {
  // The table's names are literals: each ends in a NUL.
  return layout::kControls[static_cast<std::size_t>(control)].name.data();
}

const char *BoxId(int box) { return Id(layout::kBoxControls[static_cast<std::size_t>(box)]); }

std::string Css(OleColor color) {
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
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colours::Red(color), colours::Green(color),
                colours::Blue(color));
  return hex;
}

std::string Css(const layout::Font &font) {
  std::string css = "font:";
  if (font.bold) css += "bold ";
  char size[16];
  std::snprintf(size, sizeof size, "%gpt ", font.points);
  css += size;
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

// The element, its class, style and attributes for a control of the table.
struct Element {
  const char *tag;
  std::string css, attributes;
};

Element ElementOf(int index) {
  const layout::Control &c = layout::kControls[static_cast<std::size_t>(index)];
  std::string css = Place(Px(c.left), Px(c.top), Px(c.width), Px(c.height)) + Css(c.font) +
                    "background-color:" + Css(c.back) + ";color:" + Css(c.text) + ";";
  if (c.border)
    css += "border-color:" + Css(c.kind == Kind::kButton ? c.text : layout::kBlack) + ";";
  if (c.align == layout::Align::kCenter) css += "text-align:center;";
  std::string attributes = "class=" + std::string(c.kind == Kind::kFrame     ? "frame"
                                                  : c.kind == Kind::kButton  ? "button"
                                                  : c.kind == Kind::kImage   ? "logo"
                                                  : c.kind == Kind::kPicture ? "banner"
                                                  : c.box != layout::kNoBox  ? "box"
                                                                             : "caption");
  if (c.wraps) attributes += " wraps";
  if (c.pointer == layout::Pointer::kHand) attributes += " hand";  // the page's hand pointer
  switch (c.kind) {
    case Kind::kFrame:
      return {"fieldset", css, attributes};
    case Kind::kCaption:
    case Kind::kHeader:
      return {"div", css, attributes};
    case Kind::kButton:
      return {"div", css, attributes + "\nrole=button"};
    case Kind::kValue:
    case Kind::kVerdict:
      return {"input", css,
              attributes + "\ntype=text\naria-label=" + std::string(c.accessible) +
                  "\nautocomplete=off\nautocorrect=off\nautocapitalize=off\nspellcheck=false"};
    case Kind::kImage:
      return {"div", css, attributes + "\nrole=img\naria-label=" + std::string(c.accessible)};
    case Kind::kPicture:
      return {"div", css,
              attributes + "\nrole=link\ntabindex=0\naria-label=" + std::string(c.accessible)};
  }
  return {"div", css, attributes};
}

// The controls of `container` in Tab order, each followed by what it holds:
// the page's own Tab order is that of its elements.
void Build(std::string_view container) {
  std::vector<int> children;
  for (int i = 0; i < layout::kControlCount; ++i)
    if (layout::kControls[static_cast<std::size_t>(i)].container == container)
      children.push_back(i);
  std::stable_sort(children.begin(), children.end(), [](int a, int b) {
    return layout::kControls[static_cast<std::size_t>(a)].tab <
           layout::kControls[static_cast<std::size_t>(b)].tab;
  });
  for (int index : children) {
    const layout::Control &c = layout::kControls[static_cast<std::size_t>(index)];
    const std::string parent(container);
    Element e = ElementOf(index);
    const bool frame = c.kind == Kind::kFrame;
    const bool label = c.kind == Kind::kCaption || c.kind == Kind::kHeader;
    const std::string caption(frame || c.box != layout::kNoBox ? "" : c.caption);
    if (label) {
      // A caption that names one box alone labels it.
      int named = -1;
      int count = 0;
      for (int box : layout::kBoxControls) {
        if (!layout::IsLabelOf(index, box)) continue;
        named = box;
        ++count;
      }
      if (count == 1) {
        e.tag = "label";
        e.attributes +=
            "\nfor=" + std::string(layout::kControls[static_cast<std::size_t>(named)].name);
      }
    }
    MakeElement(e.tag, Id(index), parent.c_str(), e.css.c_str(), e.attributes.c_str(),
                caption.c_str());
    if (frame) {
      // The legend names the group; the outer frame's is the mode.
      const std::string legend(c.caption);
      MakeElement("legend", "", Id(index), "", "", legend.c_str());
      Build(c.name);
    }
    if (!c.visible) SetHidden(Id(index), 1);
    if (c.kind == Kind::kButton || c.kind == Kind::kPicture) Forward(Id(index), kClick, index);
    if (c.kind == Kind::kButton) Forward(Id(index), kKeepFocus, index);
    if (c.box != layout::kNoBox) Forward(Id(index), kInput, c.box);
  }
}

// The ids of the Tab stops in Tab order, one a line.
std::string Stops() {
  std::vector<int> stops;
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = layout::kControls[static_cast<std::size_t>(i)];
    if (c.box != layout::kNoBox || c.kind == Kind::kPicture) stops.push_back(i);
  }
  std::sort(stops.begin(), stops.end(), [](int a, int b) {
    return layout::kControls[static_cast<std::size_t>(a)].tab <
           layout::kControls[static_cast<std::size_t>(b)].tab;
  });
  std::string ids;
  for (int i : stops) ids += std::string(Id(i)) + "\n";
  return ids;
}

}  // namespace

Window::Window(std::unique_ptr<shell::DesktopShell> shell)
    : shell_(std::move(shell)), form_(*this, *shell_, shell::FolderPath()) {
  the_window = this;
  const auto &w = layout::kWindow;
  const std::string css = Place(0, 0, Px(w.width), Px(w.height)) + Css(w.font) +
                          "background-color:" + Css(w.back) + ";color:" + Css(w.text) + ";";
  MakeElement("main", w.name.data(), "page", css.c_str(), "", "");
  Build(w.name);
  KeepFocus(Stops().c_str());
  form_.Load();
  Focus(Id(layout::kFirstFocus));
}

Window::~Window() { the_window = nullptr; }

std::string Window::Text(int box) const {
  std::string text(static_cast<std::size_t>(ValueBytes(BoxId(box))), '\0');
  CopyValue(BoxId(box), text.data(), static_cast<int>(text.size() + 1));
  return text;
}

void Window::SetText(int box, const std::string &text) {
  SetValue(BoxId(box), text.c_str());
  form_.Changed(box);  // a page raises no input event for the program's own assignment
}

void Window::SetBackColor(int box, OleColor color) {
  SetStyle(BoxId(box), "background-color", Css(color).c_str());
}

void Window::SetVisible(int control, bool visible) { SetHidden(Id(control), visible ? 0 : 1); }

void Window::SetFrameCaption(layout::FrameIndex frame, std::string_view caption) {
  SetLegend(Id(frame.index), std::string(caption).c_str());
}

void Window::ShowMessage(std::string_view text, std::string_view title, Icon icon) {
  OpenMessage(std::string(text).c_str(), std::string(title).c_str(), icon == Icon::kWarning);
}

void Window::Unload() { CloseWindow(); }

void Window::Announce(std::string_view message) { SetStatus(std::string(message).c_str()); }

}  // namespace vantrel::webview

// The page's events, by the numbers the view gave them.
extern "C" {
EMSCRIPTEN_KEEPALIVE void vantrel_clicked(int control) {
  if (vantrel::webview::the_window) vantrel::webview::the_window->Clicked(control);
}
EMSCRIPTEN_KEEPALIVE void vantrel_changed(int box) {
  if (vantrel::webview::the_window) vantrel::webview::the_window->Changed(box);
}
}
