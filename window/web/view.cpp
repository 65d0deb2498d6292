#include "window/web/view.h"

#include <algorithm>
#include <emscripten.h>
#include <string>
#include <utility>
#include <vector>

#include "window/web/early.h"
#include "window/web/markup.h"

namespace vantrel::webview {

namespace {

using layout::Kind;

Window *the_window = nullptr;

// The page's side: each function does one thing to one element, named by
// its id. Strings come as UTF-8.
// clang-format off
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
// The back colour also as an attribute, by which the page tells the
// verdicts apart where the desktop forces its own colours.
EM_JS(void, SetBack, (const char *id, const char *colour), {
  document.getElementById(UTF8ToString(id)).dataset.back = UTF8ToString(colour);
});
EM_JS(void, SetHidden, (const char *id, int hidden), {
  document.getElementById(UTF8ToString(id)).hidden = !!hidden;
});
EM_JS(void, SetLegend, (const char *id, const char *text), {
  document.getElementById(UTF8ToString(id)).querySelector("legend").textContent = UTF8ToString(text);
});

// The browser's language, as the user ranks them first: a BCP 47 tag.
EM_JS(int, LanguageBytes, (), {
  return lengthBytesUTF8((navigator.languages && navigator.languages[0]) || navigator.language || "");
});
EM_JS(void, CopyLanguage, (char *out, int size), {
  stringToUTF8((navigator.languages && navigator.languages[0]) || navigator.language || "", out, size);
});

// The texts of a page written in English, in another language, each given
// as its UTF-8 bytes: a control's caption, in its element (`where` 0) or
// its frame's legend (2), or what a screen reader calls a control that
// shows none (1); and the page's own, in the element a selector finds, as
// its text or as the attribute `attribute`.
EM_JS(void, SetCaption, (const char *id, int where, const char *text, int bytes), {
  const element = document.getElementById(UTF8ToString(id));
  const value = UTF8ToString(text, bytes);
  if (where == 1) element.setAttribute("aria-label", value);
  else (where == 2 ? element.querySelector("legend") : element).textContent = value;
});
EM_JS(void, SetPageText, (const char *selector, const char *attribute, const char *text, int bytes), {
  const element = document.querySelector(UTF8ToString(selector));
  const name = UTF8ToString(attribute);
  const value = UTF8ToString(text, bytes);
  if (name) element.setAttribute(name, value);
  else element.textContent = value;
});

// Puts the focus in `id`, unless the user has put it anywhere already,
// and tells that the window is ready.
EM_JS(void, Ready, (const char *id), {
  const frame = document.getElementById("frmVantrel");
  if (!frame) return;  // closed already
  if (!frame.contains(document.activeElement) && !Module.acted) document.getElementById(UTF8ToString(id)).focus();
  frame.removeAttribute("aria-busy");
});

// What the user did in the window before the program took over, as the
// page's start script kept it, which stops keeping it now: one entry each,
// its fields the kind, the control's id, a text (the box's text after an
// edit, what a paste pasted) and a number (the caret after an edit, in
// UTF-8 bytes; 1 for a Shift+Tab).
enum EarlyField { kEarlyKind, kEarlyId, kEarlyText, kEarlyNumber };
enum EarlyKind { kEarlyInput, kEarlyPaste, kEarlyClick, kEarlyTab };
EM_JS(int, TakeOver, (), {
  const early = typeof vantrelTakeOver === "function" ? vantrelTakeOver() : {kept: [], acted: false};
  Module.acted = early.acted;
  Module.early = early.kept.map(([kind, id, text, number]) => [
    ["input", "paste", "click", "tab"].indexOf(kind), id, typeof text === "string" ? text : "",
    kind === "input" ? lengthBytesUTF8(text.slice(0, number)) : Number(kind === "tab" && text)]);
  return Module.early.length;
});
EM_JS(int, EarlyNumber, (int entry, int field), { return Module.early[entry][field]; });
EM_JS(int, EarlyBytes, (int entry, int field), { return lengthBytesUTF8(Module.early[entry][field]); });
EM_JS(void, EarlyCopy, (int entry, int field, char *out, int size), {
  stringToUTF8(Module.early[entry][field], out, size);
});

// The replay's steps, each through the page's own handler of it: a paste
// of `text` over the box's text from the end of `head` to the end of
// `through` (and, when no handler takes it, put in as the browser would),
// a click, a Tab.
EM_JS(void, PasteInto, (const char *id, const char *text, const char *head, const char *through), {
  const box = document.getElementById(UTF8ToString(id));
  const pasted = UTF8ToString(text);
  const [from, to] = [UTF8ToString(head).length, UTF8ToString(through).length];
  box.setSelectionRange(from, to);
  const data = new DataTransfer();
  data.setData("text/plain", pasted);
  if (box.dispatchEvent(new ClipboardEvent("paste", {clipboardData: data, bubbles: true, cancelable: true}))) {
    box.setRangeText(pasted, from, to, "end");
    box.dispatchEvent(new InputEvent("input", {inputType: "insertFromPaste", data: pasted, bubbles: true}));
  }
});
EM_JS(void, ClickOn, (const char *id), { document.getElementById(UTF8ToString(id)).click(); });
// A Tab goes from where the replay has put the focus by then.
EM_JS(void, PressTab, (int shift), {
  document.activeElement.dispatchEvent(
    new KeyboardEvent("keydown", {key: "Tab", shiftKey: !!shift, bubbles: true, cancelable: true}));
});
// Whether the window takes input: it is there (not closed) and no message
// box is open.
EM_JS(int, TakesInput, (), {
  return !!document.getElementById("frmVantrel") && !document.getElementById("message").open;
});

// The focus, which only the Tab stops take (`stops`, their ids in Tab
// order, one a line):
//  - Tab and Shift+Tab go round the window's own ring, from the last stop
//    to the first and back, as in a desktop window (the browser's own keys,
//    F6 and Ctrl+L, still reach its toolbar). The page moves the focus
//    itself, and a box entered by Tab has its whole text selected, as in
//    the desktop windows: what is typed then replaces it.
//  - A click on a button label, by the mouse or by a screen reader, and OK
//    in the message box leave the focus in the stop that last had it.
//  - A screen reader's Enter or Space on a button label, where its browse
//    mode has put the page's caret, presses it as a click does. Nothing
//    else puts the caret there: the labels take no focus and no selection.
EM_JS(void, KeepFocus, (const char *stops), {
  const order = UTF8ToString(stops).split("\n").filter((id) => id).map((id) => document.getElementById(id));
  const frame = document.getElementById("frmVantrel");
  const dialog = document.getElementById("message");
  let last = order.includes(document.activeElement) ? document.activeElement : order[0];
  // A screen reader goes back to its focus mode only when the focus comes
  // to the box from somewhere else: a focus that never left is no move to
  // it, and it would stay in its browse mode, where digits are its own
  // keys. So the box gives the focus up for a moment first; a key pressed
  // meanwhile brings it back at once, and goes into the box.
  let returning = 0;
  const settle = () => {
    clearTimeout(returning);
    returning = 0;
    if (document.activeElement !== last && frame.isConnected && !dialog.open) last.focus();
  };
  const back = () => {
    if (document.activeElement !== last && document.activeElement !== document.body) return settle();
    if (document.activeElement === last) last.blur();
    clearTimeout(returning);
    returning = setTimeout(settle, 100);
  };
  document.addEventListener("keydown", () => { if (returning) settle(); }, true);
  frame.addEventListener("focusin", (event) => {
    if (order.includes(event.target)) last = event.target;
  });
  frame.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
    const at = order.indexOf(event.target);
    if (at < 0) return;
    event.preventDefault();
    const next = order[(at + (event.shiftKey ? order.length - 1 : 1)) % order.length];
    // Selected before it takes the focus, so that a screen reader hears the
    // box once, selected, and no change of selection after it.
    if (next.setSelectionRange) next.setSelectionRange(0, next.value.length);
    next.focus();
  });
  frame.addEventListener("click", (event) => {
    if (event.target.closest(".button") && !dialog.open) back();
  });
  document.addEventListener("keydown", (event) => {
    if ((event.key !== "Enter" && event.key !== " ") || event.altKey || event.ctrlKey || event.metaKey ||
        event.shiftKey || dialog.open) return;
    const at = getSelection().anchorNode;
    const element = at && at.nodeType === Node.TEXT_NODE ? at.parentElement : at;
    const button = element && element.closest ? element.closest("#frmVantrel .button") : null;
    if (!button || button.hidden) return;
    event.preventDefault();
    button.click();
  });
  // A press anywhere in the message box but on OK leaves the focus where it is.
  dialog.addEventListener("mousedown", (event) => {
    if (event.target.id !== "messageOK") event.preventDefault();
  });
  // The message box itself has the focus; Enter or Space there is OK.
  dialog.addEventListener("keydown", (event) => {
    if (event.target !== dialog || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    document.getElementById("messageOK").click();
  });
  // From the message box, which had the focus, straight back to the box.
  document.getElementById("messageOK").addEventListener("click", () => dialog.close());
  dialog.addEventListener("close", settle);
});

// Every way a text comes into a box at once goes through the program's
// paste rule, which takes it in place of the selection: a paste (Ctrl+V,
// Shift+Insert, the context menu, a middle click), a drop, which is a copy
// (the source keeps its text) and takes the place of the box's whole text
// wherever it lands, as in the Qt view, and whatever else inserts a whole
// text, such as a screen reader's set-text (`boxes`, the boxes' ids in
// their order, one a line). The program reads the pending text, and the box's
// text before and after the selection, through PendingBytes and
// CopyPending, and answers whether it has done all there is to do; if not,
// the browser's own insertion of the text, which is then taken whole, goes
// ahead. A drop has none.
EM_JS(void, ForwardPastes, (const char *boxes), {
  const ids = UTF8ToString(boxes).split("\n").filter((id) => id);
  const frame = document.getElementById("frmVantrel");
  const boxOf = (element) => ids.indexOf(element.id);
  const take = (box, text, start, end, native) => {
    Module.pending = [text, box.value.slice(0, start), box.value.slice(end), start, end];
    try {
      return _vantrel_paste(boxOf(box), native) !== 0;
    } finally {
      Module.pending = null;
    }
  };
  // No text at all (an image, nothing) is no text to paste.
  const plain = (data) => (data && Array.from(data.types).includes("text/plain") ? data.getData("text/plain") : "");
  let passed = false;  // the browser's own paste goes ahead, already judged
  frame.addEventListener("paste", (event) => {
    const box = event.target;
    if (boxOf(box) < 0) return;
    passed = !take(box, plain(event.clipboardData), box.selectionStart, box.selectionEnd, 1);
    if (!passed) event.preventDefault();
    else setTimeout(() => { passed = false; });  // its insertion follows in this task, if at all
  });
  frame.addEventListener("dragover", (event) => {
    if (boxOf(event.target) < 0) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
  });
  frame.addEventListener("drop", (event) => {
    const box = event.target;
    if (boxOf(box) < 0) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    box.focus();
    box.select();
    take(box, plain(event.dataTransfer), 0, box.value.length, 0);
  });
  frame.addEventListener("beforeinput", (event) => {
    const box = event.target;
    if (boxOf(box) < 0) return;
    if (passed && event.inputType === "insertFromPaste") {
      passed = false;
      return;
    }
    const text = event.dataTransfer ? plain(event.dataTransfer) : event.data || "";
    const breaks = [13, 10].some((c) => text.includes(String.fromCharCode(c)));
    const typed = event.inputType === "insertText" && !breaks;
    if (!/^insert/.test(event.inputType) || typed || event.inputType === "insertCompositionText") return;
    if (take(box, text, box.selectionStart, box.selectionEnd, 1)) event.preventDefault();
  });
});
// The pending paste's text (0), and the box's text before (1) and after
// (2) the selection.
EM_JS(int, PendingBytes, (int part), { return lengthBytesUTF8(Module.pending[part]); });
EM_JS(void, CopyPending, (int part, char *out, int size), { stringToUTF8(Module.pending[part], out, size); });
// Puts `text` in place of the pending paste's selection, the caret after it.
EM_JS(void, InsertPending, (const char *id, const char *text), {
  const box = document.getElementById(UTF8ToString(id));
  box.setRangeText(UTF8ToString(text), Module.pending[3], Module.pending[4], "end");
});

// The page's one message box, a modal dialog named by its title (the
// warning icon's name first); OK or Escape closes it (KeepFocus). The
// dialog itself takes the focus, and a screen reader says what it holds,
// the title and the text, once, in every browser. (An alert dialog is
// said again when it shows, a dialog that OK's focus enters is not said
// at all, and a description is said after the text.) It replaces any
// notice.
EM_JS(void, OpenMessage, (const char *text, const char *title, int warning), {
  const dialog = document.getElementById("message");
  document.getElementById("messageTitle").textContent = UTF8ToString(title);
  document.getElementById("messageText").textContent = UTF8ToString(text);
  document.getElementById("messageIcon").hidden = !warning;
  dialog.setAttribute("aria-labelledby", warning ? "messageIcon messageTitle" : "messageTitle");
  // A notice still on a status line would be said again as the window
  // behind comes back from being inert.
  for (const id of ["announce", "announce2"]) document.getElementById(id).textContent = "";
  dialog.showModal();
  dialog.focus();
});

// Where the browser will not close the tab (one the user opened), the
// window is taken away and the page says so.
// A screen reader says what the status lines say, without moving the
// focus. Two lines take turns, so that each message comes into a line that
// was empty, and the second one's messages end in a no-break space: a
// screen reader that drops a text equal to the one it last said (Orca)
// then says a repeat too, and the space is not said. Each line is emptied
// again once it has been read out, so that nothing stale is found there
// later.
EM_JS(void, SetStatus, (const char *message, int read_ms), {
  const lines = [document.getElementById("announce"), document.getElementById("announce2")];
  const turn = Module.statusTurn = Module.statusTurn === 0 ? 1 : 0;
  lines[1 - turn].textContent = "";
  lines[turn].textContent = UTF8ToString(message) + (turn ? "\u00a0" : "");
  clearTimeout(Module.statusEmptying);
  Module.statusEmptying = setTimeout(() => { lines[turn].textContent = ""; }, read_ms);
});

// Calls the program back once `ms` have passed without another call.
EM_JS(void, StartFormTimer, (int ms), {
  clearTimeout(Module.formTimer);
  Module.formTimer = setTimeout(() => _vantrel_timer_elapsed(), ms);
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

std::string EarlyText(int entry, EarlyField field) {
  std::string text(static_cast<std::size_t>(EarlyBytes(entry, field)), '\0');
  EarlyCopy(entry, field, text.data(), static_cast<int>(text.size() + 1));
  return text;
}

std::string Pending(int part) {
  std::string text(static_cast<std::size_t>(PendingBytes(part)), '\0');
  CopyPending(part, text.data(), static_cast<int>(text.size() + 1));
  return text;
}

// The ids of the value boxes in their order, one a line.
std::string BoxIds() {
  std::string ids;
  for (int box = 0; box < kBoxCount; ++box) ids += std::string(BoxId(box)) + "\n";
  return ids;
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

// Each control's caption, or its name where it shows none (as markup.cpp
// writes them), in each language of texts::kLanguages but the default
// one, in which the page is written: row l - 1 for language l. Worked out
// when the program is built, so that the page carries the texts, not the
// table's rows and the code that dresses them.
constexpr auto kDressed = [] {
  std::array<std::array<std::string_view, layout::kControlCount>, texts::kLanguageCount - 1> out{};
  for (std::size_t l = 0; l < out.size(); ++l) {
    const std::array<layout::Control, layout::kControlCount> controls =
        layout::Controls(*texts::kLanguages[l + 1].texts);
    for (std::size_t i = 0; i < controls.size(); ++i)
      out[l][i] = controls[i].box != layout::kNoBox || controls[i].kind == Kind::kImage ||
                          controls[i].kind == Kind::kPicture
                      ? controls[i].accessible
                      : controls[i].caption;
  }
  return out;
}();

// The page, written at build time in the default language, in the
// language of `texts`, row `language` of texts::kLanguages (not the
// default): the controls' captions and names, and the page's own texts.
void Dress(const texts::Catalogue &texts, std::size_t language) {
  using texts::Text;
  const auto &dressed = kDressed[language - 1];
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = layout::kControls[static_cast<std::size_t>(i)];
    const std::string_view text = dressed[static_cast<std::size_t>(i)];
    const int where =
        c.kind == Kind::kFrame                                                          ? 2
        : c.box != layout::kNoBox || c.kind == Kind::kImage || c.kind == Kind::kPicture ? 1
                                                                                        : 0;
    SetCaption(Id(i), where, text.data(), static_cast<int>(text.size()));
  }
  const struct {
    const char *selector;
    const char *attribute;
    Text text;
  } page[] = {
      {"html", "lang", Text::kPageLanguage},
      {"title", "", Text::kWindowCaption},
      {"h1", "", Text::kWindowCaption},
      {"#messageOK", "", Text::kPageOk},
      {"#messageIcon", "aria-label", Text::kPageWarning},
      {"#closed span", "", Text::kPageClosed},
      {"#closed a", "", Text::kPageStartAgain},
  };
  for (const auto &p : page)
    SetPageText(p.selector, p.attribute, texts[p.text].data(),
                static_cast<int>(texts[p.text].size()));
}

}  // namespace

std::string BrowserLanguage() {
  std::string language(static_cast<std::size_t>(LanguageBytes()), '\0');
  CopyLanguage(language.data(), static_cast<int>(language.size() + 1));
  return language;
}

// The page comes with the form's elements in it, as they are after Load
// (made from the control table at build time): the program takes them
// over, and then does what the user did in them before it started.
Window::Window(std::unique_ptr<shell::DesktopShell> shell, const texts::Catalogue &texts)
    : shell_(std::move(shell)), form_(*this, *shell_, shell::FolderPath(), texts) {
  the_window = this;
  if (const std::size_t language = texts::LanguageOf(texts); language != 0) Dress(texts, language);
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = layout::kControls[static_cast<std::size_t>(i)];
    if (c.kind == Kind::kButton || c.kind == Kind::kPicture) Forward(Id(i), kClick, i);
    if (c.kind == Kind::kButton) Forward(Id(i), kKeepFocus, i);
    if (c.box != layout::kNoBox) Forward(Id(i), kInput, c.box);
  }
  KeepFocus(Stops().c_str());
  ForwardPastes(BoxIds().c_str());
  const int early = TakeOver();
  form_.Load();
  ReplayEarly(early);
  Ready(Id(layout::kFirstFocus));
}

void Window::ReplayEarly(int entries) {
  std::array<EarlyBox, kBoxCount> boxes;
  std::string pasted;
  int pasted_into = layout::kNoBox;
  // An open message box takes whatever comes after it, as it would have;
  // after Close nothing is left to take it.
  for (int entry = 0; entry < entries && TakesInput(); ++entry) {
    const std::string id = EarlyText(entry, kEarlyId);
    const int control = layout::IndexOf(id);
    if (control == layout::kControlCount) continue;  // no control of the page's
    const int box = layout::kControls[static_cast<std::size_t>(control)].box;
    const int paste_box = std::exchange(pasted_into, layout::kNoBox);
    switch (EarlyNumber(entry, kEarlyKind)) {
      case kEarlyPaste:
        pasted = EarlyText(entry, kEarlyText);
        pasted_into = box;
        break;
      case kEarlyInput: {
        if (box == layout::kNoBox) break;
        EarlyBox &early = boxes[static_cast<std::size_t>(box)];
        const EarlyBox::Edit edit =
            early.EditTo(EarlyText(entry, kEarlyText),
                         static_cast<std::size_t>(EarlyNumber(entry, kEarlyNumber)));
        if (paste_box != box) {
          // A key, judged as it comes.
          early.Apply(edit, true);
          if (const std::string text = early.Shown(); text != Text(box)) SetText(box, text);
          early.Showing(Text(box));
          break;
        }
        // The browser's paste made the edit of the real text; the box
        // takes the paste as the page's paste handler has it.
        const std::string before = early.Shown();
        const EarlyBox::Landing at = early.Apply(edit, false);
        const std::string head = before.substr(0, at.shown_from);
        const std::string tail = before.substr(at.shown_to);
        PasteInto(id.c_str(), pasted.c_str(), head.c_str(), before.substr(0, at.shown_to).c_str());
        const std::string now = Text(box);
        if (now.size() >= head.size() + tail.size() && now.substr(0, head.size()) == head &&
            now.substr(now.size() - tail.size()) == tail)
          early.InsertShown(at.end, std::string_view(now).substr(
                                        head.size(), now.size() - head.size() - tail.size()));
        early.Showing(now);
        break;
      }
      case kEarlyClick:
        ClickOn(id.c_str());
        break;
      case kEarlyTab:
        PressTab(EarlyNumber(entry, kEarlyNumber));
        break;
      default:
        break;
    }
    // What a click did to the boxes (a switch, Clear, a plan) the edits
    // after it are made on.
    for (int other = 0; other < kBoxCount && TakesInput(); ++other)
      boxes[static_cast<std::size_t>(other)].Showing(Text(other));
  }
}

Window::~Window() { the_window = nullptr; }

bool Window::Paste(int box, bool browser_may_insert) {
  const std::string pasted = Pending(0);
  const std::string_view line = FrmVantrel::PastedLine(pasted);
  const std::string before = Pending(1);
  const std::string after = Pending(2);
  // No text, or nothing before its line break and nothing selected to
  // replace: the box and its selection stay as they were.
  if (pasted.empty() || (line.empty() && before.size() + after.size() == Text(box).size()))
    return true;
  if (!form_.TakesPaste(box, before + std::string(line) + after)) return true;
  if (browser_may_insert && line.size() == pasted.size()) return false;
  InsertPending(BoxId(box), std::string(line).c_str());
  form_.Changed(box);  // a page raises no input event for the program's own insertion
  return true;
}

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
  const std::string css = CssColour(color);
  SetStyle(BoxId(box), "background-color", css.c_str());
  SetBack(BoxId(box), css.c_str());
}

void Window::SetVisible(int control, bool visible) { SetHidden(Id(control), visible ? 0 : 1); }

void Window::SetFrameCaption(layout::FrameIndex frame, std::string_view caption) {
  SetLegend(Id(frame.index), std::string(caption).c_str());
}

void Window::ShowMessage(std::string_view text, std::string_view title, Icon icon) {
  OpenMessage(std::string(text).c_str(), std::string(title).c_str(), icon == Icon::kWarning);
}

void Window::Unload() { CloseWindow(); }

void Window::Announce(std::string_view message) {
  // Time enough to say the longest message at a slow speaking rate.
  constexpr int kReadMs = 8000;
  SetStatus(std::string(message).c_str(), kReadMs);
}

bool Window::StartTimer(int ms) {
  StartFormTimer(ms);  // again, from now
  return true;
}

}  // namespace vantrel::webview

// The page's events, by the numbers the view gave them.
extern "C" {
EMSCRIPTEN_KEEPALIVE void vantrel_clicked(int control) {
  if (vantrel::webview::the_window) vantrel::webview::the_window->Clicked(control);
}
EMSCRIPTEN_KEEPALIVE void vantrel_timer_elapsed() {
  if (vantrel::webview::the_window) vantrel::webview::the_window->TimerElapsed();
}
EMSCRIPTEN_KEEPALIVE int vantrel_paste(int box, int browser_may_insert) {
  return vantrel::webview::the_window &&
                 !vantrel::webview::the_window->Paste(box, browser_may_insert != 0)
             ? 0
             : 1;
}
EMSCRIPTEN_KEEPALIVE void vantrel_changed(int box) {
  if (vantrel::webview::the_window) vantrel::webview::the_window->Changed(box);
}
}
