// The real vantrel.exe, started and driven from another process as its user
// drives it (keys typed one by one, clicks on the controls, paste with
// Ctrl+V, the title bar's close box) and read back from its windows and the
// screen's pixels. Runs under Wine with an X server and no window manager.
//
//   win32_driver <vantrel.exe> <recorder.exe>
//   win32_driver --high-contrast <vantrel.exe>   (in a high-contrast scheme)
//
// The recorder stands in for a browser: it writes the URL it was started
// with into a file in its own folder. The program's TEMP folders are made
// in that folder too. Registers and removes its own associations in
// HKEY_CLASSES_ROOT. Ends with the line "N passed, N failed".
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

#include "window/frmvantrel.h"
#include "window/layout.h"

#include "plan_examples.h"
#include "remote.h"
#include "text_contrast.h"

namespace {

namespace layout = vantrel::layout;
using vantrel::win32test::Environment;
using vantrel::win32test::MessageBoxSeen;
using vantrel::win32test::Narrow;
using vantrel::win32test::Program;
using vantrel::win32test::Shown;
using vantrel::win32test::Wide;

int passed = 0, failed = 0;

// One case: a line "ok: <name>" or "FAILED: <name> -- <what was seen>".
class Case {
 public:
  explicit Case(std::string name) : name_(std::move(name)) {}
  ~Case() {
    (faults_.empty() ? passed : failed)++;
    std::string line = (faults_.empty() ? "ok: " : "FAILED: ") + name_ + note_;
    for (std::size_t i = 0; i < faults_.size(); ++i) line += (i ? "; " : " -- ") + faults_[i];
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  Case(const Case &) = delete;
  Case &operator=(const Case &) = delete;

  // False, and the fault noted, when `ok` is false.
  bool Expect(bool ok, const std::string &fault) {
    if (!ok) faults_.push_back(fault);
    return ok;
  }
  // What the case saw, shown on its line whatever the outcome.
  void Note(const std::string &note) { note_ += " (" + note + ")"; }

 private:
  std::string name_, note_;
  std::vector<std::string> faults_;
};

const std::wstring kClass = L"frmVantrel";

HWND Named(const Program &p, std::string_view name) { return p.Control(layout::IndexOf(name)); }
HWND Box(const Program &p, int box) {
  return p.Control(layout::kBoxControls[static_cast<std::size_t>(box)]);
}
std::string NameOf(HWND window) {
  const int index = GetDlgCtrlID(window) - 1000;
  if (!window || index < 0 || index >= layout::kControlCount) return "<not a control>";
  return std::string(layout::kControls[static_cast<std::size_t>(index)].name);
}
std::string BoxName(int box) {
  return std::string(layout::kControls[layout::kBoxControls[static_cast<std::size_t>(box)]].name);
}

const vantrel::testing::PlanExample &Example(std::string_view prefix) {
  for (const auto &e : vantrel::testing::kPlanExamples)
    if (std::string_view(e.name).starts_with(prefix)) return e;
  return vantrel::testing::kPlanExamples[0];
}

using Texts = std::array<std::wstring, vantrel::kBoxCount>;
Texts BoxTexts(const Program &p) {
  Texts t;
  for (int box = 0; box < vantrel::kBoxCount; ++box)
    t[static_cast<std::size_t>(box)] = p.Text(Box(p, box));
  return t;
}
Texts Plan(const std::array<const char *, vantrel::kBoxCount> &shown) {
  Texts t;
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = Wide(shown[i]);
  return t;
}
const Texts kEmpty{};

// The box colour that goes with a verdict text.
COLORREF VerdictColour(std::wstring_view verdict) {
  if (verdict == Wide(vantrel::testing::kTradeText)) return vantrel::kLightBlue;
  if (verdict == Wide(vantrel::testing::kDontTradeText)) return vantrel::kRed;
  return vantrel::kWhite;
}

std::string Hex(COLORREF c) {
  char s[16];
  std::snprintf(s, sizeof s, "0x%08lX", static_cast<unsigned long>(c));
  return s;
}

// The twenty box texts are `want`, and each verdict box shows the colour of
// its verdict.
void ExpectBoxes(Case &c, const Program &p, const Texts &want) {
  const Texts seen = BoxTexts(p);
  for (int box = 0; box < vantrel::kBoxCount; ++box) {
    const auto i = static_cast<std::size_t>(box);
    c.Expect(seen[i] == want[i],
             BoxName(box) + " " + Shown(seen[i]) + ", wanted " + Shown(want[i]));
  }
  for (int box = vantrel::kYN1; box <= vantrel::kYN3; ++box) {
    const COLORREF colour = VerdictColour(want[static_cast<std::size_t>(box)]);
    const COLORREF shown = p.BackColour(Box(p, box), colour);
    c.Expect(shown == colour, BoxName(box) + " shows " + Hex(shown) + ", wanted " + Hex(colour));
  }
}

void ExpectNoMessageBox(Case &c, Program &p) {
  for (const auto &box : p.MessageBoxes()) {
    c.Expect(false, "a message box " + Shown(box.title) + ": " + Shown(box.text));
    p.AnswerOk(box);
  }
}

// Exactly one message box with this title and text, a single OK button and
// the icon wanted (none, or the warning icon); answered with OK.
void ExpectMessageBox(Case &c, Program &p, std::wstring_view title, std::wstring_view text,
                      bool warning) {
  const auto boxes = p.WaitForMessageBox();
  if (!c.Expect(boxes.size() == 1, std::to_string(boxes.size()) + " message boxes shown")) {
    for (const auto &box : boxes) p.AnswerOk(box);
    return;
  }
  const MessageBoxSeen &box = boxes[0];
  c.Expect(box.title == title, "title " + Shown(box.title));
  c.Expect(box.text == text, "text " + Shown(box.text));
  c.Expect(box.buttons == std::vector<int>{IDOK},
           std::to_string(box.buttons.size()) + " buttons, or not OK");
  if (warning) {
    c.Expect(vantrel::win32test::ShowsIcon(box.icon, LoadIconA(nullptr, IDI_WARNING)),
             box.icon ? "an icon other than the warning icon" : "no icon");
  } else {
    c.Expect(box.icon == nullptr, "an icon");
  }
  c.Expect(!IsWindowEnabled(p.Main()), "the main window takes input while the box shows");
  c.Expect(p.AnswerOk(box), "OK did not close the box");
  c.Expect(IsWindowEnabled(p.Main()), "the main window stays disabled after OK");
}

void TypeInto(Program &p, HWND box, std::string_view text) {
  p.Click(box);
  p.Key(VK_END);
  p.Type(Wide(text));
}

void TypePoints(Program &p, const vantrel::testing::PlanExample &e) {
  for (int box = vantrel::kPA; box <= vantrel::kPC; ++box)
    if (*e.typed[static_cast<std::size_t>(box)]) TypeInto(p, Box(p, box), e.typed[box]);
}

void ExpectMode(Case &c, const Program &p, bool two_decimals) {
  c.Expect(IsWindowVisible(Named(p, "lbl2")) != two_decimals, "lbl2 shows in the wrong mode");
  c.Expect(IsWindowVisible(Named(p, "lbl4")) == two_decimals, "lbl4 shows in the wrong mode");
  const std::wstring caption = two_decimals ? L"2 Decimal Places" : L"4 Decimal Places";
  const std::wstring seen = p.Text(Named(p, "fr2"));
  c.Expect(seen == caption, "fr2 reads " + Shown(seen));
}

bool ExitsWithZero(Case &c, const Program &p) {
  DWORD code = 1;
  if (!c.Expect(p.WaitForExit(20000, code), "still running 20 s later")) return false;
  return c.Expect(code == 0, "exit code " + std::to_string(code));
}

// The window, its controls as laid out, the focus and the Tab order, keys
// that must do nothing, and the title bar's close box.
void WindowAndKeyboard(const std::wstring &exe) {
  Program p(exe, kClass);
  {
    Case c("window: frmVantrel titled Vantrel, client 350 x 478 at (27, 31), no maximise box");
    if (!c.Expect(p.Main(), "no visible frmVantrel window")) return;
    c.Expect(p.Hooked(), "cannot see the program take its input: input_hook.dll");
    c.Expect(p.Text(p.Main()) == L"Vantrel", "title " + Shown(p.Text(p.Main())));
    RECT client;
    GetClientRect(p.Main(), &client);
    c.Expect(client.right == 350 && client.bottom == 478,
             "client " + std::to_string(client.right) + " x " + std::to_string(client.bottom));
    POINT origin{0, 0};
    ClientToScreen(p.Main(), &origin);
    c.Expect(origin.x == 27 && origin.y == 31,
             "client origin (" + std::to_string(origin.x) + ", " + std::to_string(origin.y) + ")");
    const LONG style = GetWindowLongW(p.Main(), GWL_STYLE);
    c.Expect(GetAncestor(p.Main(), GA_PARENT) == GetDesktopWindow(), "not a top-level window");
    c.Expect((style & WS_THICKFRAME) && (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX),
             "no sizable border, system menu or minimise box");
    c.Expect(!(style & WS_MAXIMIZEBOX), "a maximise box");
  }
  {
    Case c("controls: each its own window with ID, parent, place, size, class and caption");
    for (int i = 0; i < layout::kControlCount; ++i) {
      const auto &ctl = layout::kControls[static_cast<std::size_t>(i)];
      const std::string name(ctl.name);
      const HWND w = p.Control(i);
      if (!c.Expect(w, name + " has no window with ID " + std::to_string(1000 + i))) continue;
      const HWND parent =
          ctl.container == layout::kWindow.name ? p.Main() : Named(p, ctl.container);
      c.Expect(GetParent(w) == parent, name + " is not a child of " + std::string(ctl.container));
      RECT r;
      GetWindowRect(w, &r);
      MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT *>(&r), 2);
      const RECT want{layout::Px(ctl.left), layout::Px(ctl.top),
                      layout::Px(ctl.left) + layout::Px(ctl.width),
                      layout::Px(ctl.top) + layout::Px(ctl.height)};
      c.Expect(EqualRect(&r, &want),
               name + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                   std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
      if (ctl.kind == layout::Kind::kFrame) {
        // Its children are placed from its outer top-left: no edge around
        // its client area.
        RECT inner;
        GetClientRect(w, &inner);
        c.Expect(inner.right == r.right - r.left && inner.bottom == r.bottom - r.top,
                 name + "'s client area is smaller than the frame");
      }
      wchar_t window_class[64] = {};
      GetClassNameW(w, window_class, 64);
      const bool box = ctl.kind == layout::Kind::kValue || ctl.kind == layout::Kind::kVerdict;
      const bool label = ctl.kind == layout::Kind::kCaption || ctl.kind == layout::Kind::kHeader ||
                         ctl.kind == layout::Kind::kButton;
      if (box) c.Expect(!lstrcmpiW(window_class, L"Edit"), name + " is " + Narrow(window_class));
      if (label)
        c.Expect(!lstrcmpiW(window_class, L"Static"), name + " is " + Narrow(window_class));
      if (ctl.kind == layout::Kind::kButton)
        c.Expect(GetWindowLongW(w, GWL_STYLE) & SS_NOTIFY, name + " lacks SS_NOTIFY");
      // Load has put the 4-decimal caption on fr2.
      const std::wstring caption = i == layout::kFr2 ? L"4 Decimal Places" : Wide(ctl.caption);
      c.Expect(p.Text(w) == caption, name + " reads " + Shown(p.Text(w)));
      // Load has shown lbl2 and hidden lbl4.
      const bool visible = i != layout::kLbl4;
      c.Expect(IsWindowVisible(w) == visible, name + (visible ? " hidden" : " visible"));
    }
  }
  {
    Case c("at start: empty boxes, white verdicts, focus in txtPA");
    ExpectBoxes(c, p, kEmpty);
    c.Expect(p.Focus() == Named(p, "txtPA"), "focus in " + NameOf(p.Focus()));
  }
  {
    Case c("Tab visits the boxes and the banner in the layout's order, Shift+Tab backwards");
    const std::vector<std::string_view> order = {
        "txtPA",      "txtPB",      "txtPC",     "txttrace1", "txtTrace2", "txtTarget1",
        "txtTarget3", "txtTarget2", "txtRisk2",  "txtRisk3",  "txtRisk1",  "txtRew1",
        "txtRew3",    "txtRew2",    "txtRatio1", "txtRatio3", "txtRatio2", "txtYN1",
        "txtYN3",     "txtYN2",     "Picture1",  "txtPA"};
    for (const bool back : {false, true}) {
      std::string seen = NameOf(p.Focus());
      bool right = p.Focus() == Named(p, "txtPA");
      for (std::size_t k = 1; k < order.size(); ++k) {
        p.Key(VK_TAB, back);
        const HWND focus = p.Focus();
        seen += " " + NameOf(focus);
        right &= focus == Named(p, order[back ? order.size() - 1 - k : k]);
      }
      c.Expect(right, std::string(back ? "Shift+Tab" : "Tab") + " visits " + seen);
    }
  }
  {
    Case c("Enter and Escape in a box do nothing");
    TypeInto(p, Named(p, "txtPA"), "1.2");
    TypeInto(p, Named(p, "txtPB"), "1.3");
    Texts want;
    want[vantrel::kPA] = L"1.2";
    want[vantrel::kPB] = L"1.3";
    for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
      p.Key(key);
      ExpectNoMessageBox(c, p);
    }
    ExpectBoxes(c, p, want);
    ExpectMode(c, p, false);
    c.Expect(p.Alive() && IsWindowVisible(p.Main()), "the window has gone");
  }
  {
    // As the window's own keys: a Windows edit box types nothing for them.
    Case c("Alt+letter types nothing: Alt+C in Point B, Alt+C and Alt+X in a ratio box");
    const struct {
      const char *box;
      std::vector<WORD> keys;
      bool shift;
    } rows[] = {
        {"txtPB", {'C'}, false},
        {"txtRatio2", {'C', 'X'}, false},
        {"txtPA", {'5'}, false},
        {"txtYN2", {'C'}, true},
    };
    for (const auto &row : rows) {
      p.Click(Named(p, row.box));
      const Texts before = BoxTexts(p);
      for (const WORD key : row.keys) p.Key(key, row.shift, false, true);
      ExpectNoMessageBox(c, p);
      const Texts after = BoxTexts(p);
      for (int box = 0; box < vantrel::kBoxCount; ++box) {
        const auto i = static_cast<std::size_t>(box);
        c.Expect(after[i] == before[i], std::string("Alt keys in ") + row.box + ": " +
                                            BoxName(box) + " " + Shown(after[i]) + ", was " +
                                            Shown(before[i]));
      }
    }
    // The keys still type.
    p.Type(L"7");
    c.Expect(p.Text(Named(p, "txtYN2")) == L"7", "txtYN2 does not type any more");
    c.Expect(p.Alive() && IsWindowVisible(p.Main()), "the window has gone");
  }
  {
    Case c("the title bar's close box ends the program with exit code 0");
    RECT frame;
    GetWindowRect(p.Main(), &frame);
    POINT origin{0, 0};
    ClientToScreen(p.Main(), &origin);
    POINT close{-1, -1};
    for (LONG y = frame.top; y < origin.y && close.x < 0; ++y)
      for (LONG x = frame.right - 1; x > frame.left && close.x < 0; --x) {
        DWORD_PTR hit = 0;
        SendMessageTimeoutW(p.Main(), WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL, 1000, &hit);
        if (hit == HTCLOSE) close = {x - 2, y + 2};  // a little inside the box
      }
    if (!c.Expect(close.x >= 0, "no close box in the title bar")) return;
    p.ClickAt(close);
    ExitsWithZero(c, p);
  }
}

// Plans typed and calculated, the modes and held plans, the missing-values
// message, the change rule while typing and pasting, and Close.
void PlansAndInput(const std::wstring &exe) {
  Program p(exe, kClass);
  if (!p.Main()) {
    Case("plans: the program shows its window").Expect(false, "no visible frmVantrel window");
    return;
  }
  const HWND calculate = Named(p, "lblCal");
  const auto &e1 = Example("up_move_empty_C_4");
  const auto &e10 = Example("points_rendered_first_2");
  {
    Case c("E1 typed key by key and calculated in the 4-decimal mode");
    TypePoints(p, e1);
    p.Click(calculate);
    ExpectNoMessageBox(c, p);
    ExpectBoxes(c, p, Plan(e1.shown));
  }
  {
    Case c("with E1 held, 2 decimals shows empty white boxes; 4 decimals shows E1 again");
    p.Click(Named(p, "lbl2"));
    ExpectMode(c, p, true);
    ExpectBoxes(c, p, kEmpty);
    p.Click(Named(p, "lbl4"));
    ExpectMode(c, p, false);
    ExpectBoxes(c, p, Plan(e1.shown));
  }
  {
    Case c("E10 typed and calculated after Switch to 2 Decimal Places; each mode keeps its plan");
    p.Click(Named(p, "lbl2"));
    TypePoints(p, e10);
    p.Click(calculate);
    ExpectNoMessageBox(c, p);
    ExpectBoxes(c, p, Plan(e10.shown));
    p.Click(Named(p, "lbl4"));
    ExpectBoxes(c, p, Plan(e1.shown));
    p.Click(Named(p, "lbl2"));
    ExpectBoxes(c, p, Plan(e10.shown));
  }
  {
    Case c("Calculate with Point A empty: Missing Values, no icon, OK only; boxes unchanged");
    p.Empty(Box(p, vantrel::kPA));
    Texts before = Plan(e10.shown);
    before[vantrel::kPA].clear();
    p.Click(calculate);
    ExpectMessageBox(c, p, L"Missing Values", L"Please enter all three Chart Values", false);
    ExpectBoxes(c, p, before);
  }
  const HWND a = Box(p, vantrel::kPA);
  {
    Case c("typed into Point A: \"12a\" leaves it empty, \"-5\" leaves \"5\"");
    p.Empty(a);
    const struct {
      const wchar_t *typed, *text;
    } steps[] = {{L"12", L"12"}, {L"a", L""}, {L"-", L""}, {L"5", L"5"}};
    for (const auto &step : steps) {
      p.Type(step.typed);
      const std::wstring seen = p.Text(a);
      c.Expect(seen == step.text, "after " + Narrow(step.typed) + ": " + Shown(seen));
    }
  }
  // Pasted into an empty Point A beside a typed Point B; a text that is
  // not numeric is emptied whole. The long texts pass the 30000 characters
  // an Edit takes by default. (Not a megabyte: Wine's Edit takes time
  // quadratic in the length of its line, 10 s to show 100000 characters.)
  const std::wstring sevens(40000, L'7');
  const struct {
    const char *name;
    std::wstring pasted, text;
  } pastes[] = {
      {"40000 decimals", L"0." + sevens, L"0." + sevens},
      {"40000 whole digits", sevens, L""},  // too large for a number
      {"40000 decimals and a letter", L"0." + sevens + L"x", L""},
      {"400 digits", std::wstring(400, L'9'), L""},
      {"400 decimals", L"0." + std::wstring(400, L'3'), L"0." + std::wstring(400, L'3')},
      {"Arabic-Indic digits", L"\u0661\u0662", L""},
      {"full-width digits", L"\uFF11\uFF12", L""},
      {"a right-to-left mark", L"\u200F12", L""},
      {"a TAB inside digits", L"1\t2", L""},
      {"an exponent", L"1e5", L""},
      {"a minus sign", L"-5", L"-5"},
  };
  p.Click(Named(p, "lbl4"));
  p.Click(Named(p, "lblClear"));
  TypeInto(p, Box(p, vantrel::kPB), e1.typed[vantrel::kPB]);
  for (const auto &row : pastes) {
    Case c(std::string("pasted into Point A: ") + row.name);
    p.Empty(a);
    const Texts before = BoxTexts(p);
    c.Expect(vantrel::win32test::SetClipboard(row.pasted), "the clipboard refused the text");
    p.Click(a);
    p.Key('V', false, true);
    const bool settled = p.Sync(30000);
    if (!c.Expect(settled, "no answer 30 s after the paste")) break;
    Texts after = BoxTexts(p);
    c.Expect(after[vantrel::kPA] == row.text,
             "Point A " + Shown(after[vantrel::kPA]) + ", wanted " + Shown(row.text));
    after[vantrel::kPA].clear();
    c.Expect(after == before, "other boxes changed");
    DWORD_PTR ignored = 0;
    c.Expect(SendMessageTimeoutW(p.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored),
             "no answer within a second after the paste");
    ExpectNoMessageBox(c, p);
    // Still works: a short plan.
    p.Empty(a);
    p.Type(Wide(e1.typed[vantrel::kPA]));
    p.Click(calculate);
    ExpectNoMessageBox(c, p);
    const std::wstring ratio = p.Text(Box(p, vantrel::kRatio3));
    c.Expect(ratio == Wide(e1.shown[vantrel::kRatio3]), "E1 afterwards: txtRatio3 " + Shown(ratio));
  }
  {
    Case c("Close with a plan on screen ends the program with exit code 0, asking nothing");
    p.Click(Named(p, "lblClose"));
    if (ExitsWithZero(c, p)) return;
    ExpectNoMessageBox(c, p);
  }
}

// --- Colours: the text contrast measured off the screen --------------------

// Every text of the window, as vantrel::testing::CheckReadable judges it
// on the window's pixels.
void ExpectReadable(Case &c, const Program &p, bool as_laid_out) {
  SIZE size{};
  const std::vector<DWORD> pixels = vantrel::win32test::ClientPixels(p.Main(), size);
  const vantrel::testing::Grab grab{
      static_cast<int>(size.cx), static_cast<int>(size.cy), {pixels.begin(), pixels.end()}};
  if (!c.Expect(size.cx == 350 && size.cy == 478, "client area not 350 x 478")) return;
  const auto findings = vantrel::testing::CheckReadable(grab, as_laid_out);
  const vantrel::testing::Finding *lowest = nullptr;
  for (const auto &finding : findings) {
    c.Expect(finding.ok, finding.line);
    if (!lowest || finding.ratio < lowest->ratio) lowest = &finding;
  }
  if (lowest) c.Note("lowest: " + lowest->line);
}

// A plan with both verdict colours: Point A, B and C typed, then Calculate.
void TypeRedAndBluePlan(Case &c, Program &p) {
  TypeInto(p, Box(p, vantrel::kPA), "1.2");
  TypeInto(p, Box(p, vantrel::kPB), "1.3");
  TypeInto(p, Box(p, vantrel::kPC), "1.2481");
  p.Click(Named(p, "lblCal"));
  ExpectNoMessageBox(c, p);
  c.Expect(p.BackColour(Box(p, vantrel::kYN1), vantrel::kRed) == vantrel::kRed,
           "txtYN1 is not red");
}

// In the desktop's standard colours, the window as laid out.
void StandardColours(const std::wstring &exe) {
  Case c("standard colours: every text as laid out, fr2's light blue on white included");
  Program p(exe, kClass);
  if (!c.Expect(p.Main(), "no visible frmVantrel window")) return;
  TypeRedAndBluePlan(c, p);
  ExpectReadable(c, p, true);
}

// In a high-contrast scheme (win32_test.sh sets Windows' high-contrast
// black in HKCU\Control Panel\Colors, where Wine reads the desktop's
// colours when it starts), every text 4.5:1 on its back, every button
// border 3:1.
void HighContrast(const std::wstring &exe) {
  Case c("high-contrast black scheme: every text 4.5:1 on its back, button borders 3:1");
  Program p(exe, kClass);
  if (!c.Expect(p.Main(), "no visible frmVantrel window")) return;
  c.Expect(p.BackColour(Box(p, vantrel::kPA), RGB(0, 0, 0)) == RGB(0, 0, 0),
           "Point A's box is not the scheme's black: the scheme did not reach the program");
  TypeRedAndBluePlan(c, p);
  ExpectReadable(c, p, false);
}

// --- The banner: associations, records, the TEMP folder -------------------

const wchar_t *const kSchemes[] = {L"http", L"https"};

bool SetValue(const std::wstring &key, const wchar_t *name, const std::wstring &value) {
  HKEY k;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const LONG r = RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}

// .htm files, http and https open with the recorder.
bool Associate(const std::wstring &recorder) {
  const std::wstring command = L"\"" + recorder + L"\" \"%1\"";
  bool ok = SetValue(L".htm", nullptr, L"VantrelTest.htm") &&
            SetValue(L"VantrelTest.htm\\shell\\open\\command", nullptr, command);
  for (const wchar_t *scheme : kSchemes)
    ok = ok && SetValue(scheme, L"URL Protocol", L"") &&
         SetValue(std::wstring(scheme) + L"\\shell\\open\\command", nullptr, command);
  return ok;
}

void Dissociate() {
  for (const wchar_t *key : {L".htm", L"VantrelTest.htm", L"http", L"https"})
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
}

std::vector<std::wstring> FilesIn(const std::wstring &folder, const wchar_t *pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

// The recorder's records, each the URL it was given.
class Records {
 public:
  explicit Records(std::wstring folder) : folder_(std::move(folder)) {
    for (const auto &name : FilesIn(folder_, L"record-*"))
      DeleteFileW((folder_ + L"\\" + name).c_str());
  }
  // Waits up to `wait_ms` for a first record, then `settle_ms` for more.
  std::vector<std::string> Wait(DWORD wait_ms, DWORD settle_ms) const {
    const ULONGLONG end = GetTickCount64() + wait_ms;
    while (FilesIn(folder_, L"record-*.txt").empty() && GetTickCount64() < end) Sleep(25);
    Sleep(settle_ms);
    std::vector<std::string> urls;
    for (const auto &name : FilesIn(folder_, L"record-*.txt")) {
      std::string url;
      // Right after its rename a record can be briefly unopenable.
      for (int tries = 0; tries < 40; ++tries, Sleep(25)) {
        HANDLE f = CreateFileW((folder_ + L"\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) continue;
        char buffer[4096];
        DWORD n = 0;
        ReadFile(f, buffer, sizeof buffer, &n, nullptr);
        CloseHandle(f);
        url.assign(buffer, n);
        break;
      }
      urls.push_back(url);
    }
    return urls;
  }

 private:
  std::wstring folder_;
};

// Watches a folder for a probe file (".HTM") being created in it.
class ProbeWatch {
 public:
  explicit ProbeWatch(const std::wstring &folder) {
    dir_ = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Read();
  }
  ~ProbeWatch() {
    CancelIo(dir_);
    CloseHandle(overlapped_.hEvent);
    CloseHandle(dir_);
  }
  ProbeWatch(const ProbeWatch &) = delete;
  ProbeWatch &operator=(const ProbeWatch &) = delete;

  // Whether a file ending ".htm" (any case) was created by now.
  bool SawProbe(DWORD wait_ms) {
    const ULONGLONG end = GetTickCount64() + wait_ms;
    while (!seen_ && GetTickCount64() < end) {
      const DWORD left = static_cast<DWORD>(end - GetTickCount64());
      if (WaitForSingleObject(overlapped_.hEvent, left) != WAIT_OBJECT_0) break;
      DWORD bytes = 0;
      GetOverlappedResult(dir_, &overlapped_, &bytes, FALSE);
      for (auto *p = reinterpret_cast<const FILE_NOTIFY_INFORMATION *>(buffer_); bytes;) {
        const std::wstring name(p->FileName, p->FileNameLength / sizeof(wchar_t));
        if (p->Action == FILE_ACTION_ADDED && name.size() > 4 &&
            !lstrcmpiW(name.c_str() + name.size() - 4, L".htm"))
          seen_ = true;
        if (!p->NextEntryOffset) break;
        p = reinterpret_cast<const FILE_NOTIFY_INFORMATION *>(reinterpret_cast<const char *>(p) +
                                                              p->NextEntryOffset);
      }
      Read();
    }
    return seen_;
  }

 private:
  void Read() {
    ResetEvent(overlapped_.hEvent);
    ReadDirectoryChangesW(dir_, buffer_, sizeof buffer_, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME,
                          nullptr, &overlapped_, nullptr);
  }

  HANDLE dir_;
  OVERLAPPED overlapped_{};
  alignas(DWORD) char buffer_[8192];
  bool seen_ = false;
};

std::wstring Folder(const std::wstring &path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring NewFolder(const std::wstring &path) {
  CreateDirectoryW(path.c_str(), nullptr);
  for (const auto &name : FilesIn(path, L"*")) DeleteFileW((path + L"\\").append(name).c_str());
  return path;
}

Environment TempIs(const std::wstring &folder) { return {{L"TEMP", folder}, {L"TMP", folder}}; }

void ExpectProbeGone(Case &c, ProbeWatch &watch, const std::wstring &temp) {
  c.Expect(watch.SawProbe(2000), "no probe file was made in the TEMP folder");
  const auto left = FilesIn(temp, L"*");
  c.Expect(left.empty(), "left in the TEMP folder: " + (left.empty() ? "" : Narrow(left[0])));
}

void WebPage(const std::wstring &exe, const std::wstring &recorder) {
  const std::wstring records = Folder(recorder);
  const std::wstring url = Wide(vantrel::FrmVantrel::PageUrl());
  const std::wstring temp = NewFolder(records + L"\\temp");
  const bool associated = Associate(recorder);
  Program p(exe, kClass, TempIs(temp));
  {
    Case c("banner with a browser: the page URL opened once, no message, no probe left");
    c.Expect(associated, "could not associate the recorder");
    if (!c.Expect(p.Main(), "no visible frmVantrel window")) return;
    Records opened(records);
    ProbeWatch watch(temp);
    p.Click(Named(p, "Picture1"));
    const auto urls = opened.Wait(5000, 1000);
    c.Expect(urls.size() == 1,
             "the recorder was started " + std::to_string(urls.size()) + " times");
    for (const auto &u : urls) c.Expect(u == Narrow(url), "it got " + u);
    ExpectNoMessageBox(c, p);
    ExpectProbeGone(c, watch, temp);
  }
  // The two refusals, each with the warning icon and nothing opened: the
  // associations taken away one step at a time.
  const struct {
    const char *name;
    void (*take_away)();
    const wchar_t *title, *text;
  } refusals[] = {
      {"banner with a browser for .htm but none for https: a refusal with the warning icon",
       [] {
         for (const wchar_t *scheme : kSchemes) RegDeleteTreeW(HKEY_CLASSES_ROOT, scheme);
       },
       L"URL FAILED", L"Webpage could not be opened"},
      {"banner without a browser: Browser Not Found with the warning icon, no probe left",
       Dissociate, L"Browser Not Found", L"Could not find associated browser"},
  };
  for (const auto &refusal : refusals) {
    Case c(refusal.name);
    refusal.take_away();
    Records opened(records);
    ProbeWatch watch(temp);
    p.Click(Named(p, "Picture1"));
    ExpectMessageBox(c, p, refusal.title, refusal.text, true);
    const auto urls = opened.Wait(500, 0);
    c.Expect(urls.empty(), "something was opened: " + (urls.empty() ? "" : urls[0]));
    ExpectProbeGone(c, watch, temp);
  }
  p.Click(Named(p, "lblClose"));
  {
    // U+0141 is not in the Western code page 1252.
    const std::wstring odd = NewFolder(records + L"\\\u0141ukasz");
    Case c("banner with a TEMP folder the ANSI code page cannot spell: no crash, no hang");
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, odd.c_str(), -1, nullptr, 0, nullptr, &lossy);
    c.Expect(lossy, "code page " + std::to_string(GetACP()) + " spells the folder: nothing shown");
    Associate(recorder);
    Program p(exe, kClass, TempIs(odd));
    if (!c.Expect(p.Main(), "no visible frmVantrel window")) return;
    Records opened(records);
    p.Click(Named(p, "Picture1"));
    const ULONGLONG end = GetTickCount64() + 5000;
    std::vector<MessageBoxSeen> boxes;
    std::vector<std::string> urls;
    while (boxes.empty() && urls.empty() && GetTickCount64() < end) {
      boxes = p.MessageBoxes();
      urls = opened.Wait(0, 0);
      Sleep(25);
    }
    c.Expect(p.Alive(), "the program has ended");
    DWORD_PTR ignored = 0;
    c.Expect(SendMessageTimeoutW(p.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored),
             "no answer within a second");
    c.Expect(!boxes.empty() || !urls.empty(), "neither the page opened nor a message showed");
    c.Note("code page " + std::to_string(GetACP()) + ", " +
           (urls.empty() ? "a message showed" : "the page opened"));
    for (const auto &box : boxes) {
      c.Expect(box.text == L"Could not find associated browser", "message " + Shown(box.text));
      p.AnswerOk(box);
    }
    for (const auto &u : urls) c.Expect(u == Narrow(url), "it got " + u);
    const auto left = FilesIn(odd, L"*");
    c.Expect(left.empty(), "left in the TEMP folder: " + (left.empty() ? "" : Narrow(left[0])));
    p.Click(Named(p, "lblClose"));
    ExitsWithZero(c, p);
  }
  Dissociate();
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  const bool high_contrast = argc == 3 && std::wstring_view(argv[1]) == L"--high-contrast";
  if (argc != 3 || (std::wstring_view(argv[1]).starts_with(L"--") && !high_contrast)) {
    std::printf(
        "usage: win32_driver <vantrel.exe> <recorder.exe>\n"
        "       win32_driver --high-contrast <vantrel.exe>\n");
    return 2;
  }
  if (high_contrast) {
    HighContrast(argv[2]);
  } else {
    const std::wstring exe = argv[1], recorder = argv[2];
    WindowAndKeyboard(exe);
    PlansAndInput(exe);
    StandardColours(exe);
    WebPage(exe, recorder);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
