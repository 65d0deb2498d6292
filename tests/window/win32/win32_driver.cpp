// The real vantrel.exe, started and driven from another process as its user
// drives it (keys typed one by one, clicks on the controls, paste with
// Ctrl+V, the title bar's close box) and read back from its windows and the
// screen's pixels. Runs under Wine with an X server and no window manager.
//
//   win32_driver [--gtest_filter=...] <vantrel.exe> <recorder.exe>
//   win32_driver [--gtest_filter=...] --high-contrast <vantrel.exe> <recorder.exe>
//       (the Win32HighContrast tests, in a high-contrast scheme)
//   win32_driver [--gtest_filter=...] --guide <vantrel.exe> <recorder.exe>
//       (the Win32Guide tests, of the program as shipped, which opens the
//       user guide beside it)
//
// The recorder stands in for a browser: it writes the URL it was started
// with into a file in its own folder. The program's TEMP folders are made
// in that folder too. Registers and removes its own associations in
// HKEY_CLASSES_ROOT. A GoogleTest program: each test starts the program
// anew, and the exit code says whether all passed.
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

#include <gtest/gtest.h>

#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/win32/window.h"

#include "plan_examples.h"
#include "remote.h"
#include "text_contrast.h"

namespace {

namespace layout = vantrel::layout;
using vantrel::win32test::Environment;
using vantrel::win32test::MessageBoxSeen;
using vantrel::win32test::Program;
using vantrel::win32test::Shown;
using vantrel::win32test::Utf8;
using vantrel::win32test::Wide;

// The program and the recorder under test, from the command line.
std::wstring program_file, recorder_file;

// False, and the fault reported in the running test, when `ok` is false.
bool Expect(bool ok, const std::string &fault) {
  EXPECT_TRUE(ok) << fault;
  return ok;
}
// What a test saw, shown whatever its outcome.
void Note(const std::string &note) {
  std::printf("  %s\n", note.c_str());
  std::fflush(stdout);
}

const std::wstring kClass = L"frmVantrel";

HWND Named(const Program &p, std::string_view name) { return p.Control(layout::IndexOf(name)); }
HWND Box(const Program &p, int box) {
  return p.Control(layout::kBoxControls[static_cast<std::size_t>(box)]);
}
std::string NameOf(HWND window) {
  const int index = GetDlgCtrlID(window) - vantrel::win32::kFirstControlId;
  if (!window || index < 0 || index >= layout::kControlCount) return "<not a control>";
  return std::string(layout::kControls[static_cast<std::size_t>(index)].name);
}
std::string BoxName(int box) {
  return std::string(layout::kControls[layout::kBoxControls[static_cast<std::size_t>(box)]].name);
}

using vantrel::testing::Example;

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
void ExpectBoxes(const Program &p, const Texts &want) {
  const Texts seen = BoxTexts(p);
  for (int box = 0; box < vantrel::kBoxCount; ++box) {
    const auto i = static_cast<std::size_t>(box);
    Expect(seen[i] == want[i], BoxName(box) + " " + Shown(seen[i]) + ", wanted " + Shown(want[i]));
  }
  for (int box = vantrel::kYN1; box <= vantrel::kYN3; ++box) {
    const COLORREF colour = VerdictColour(want[static_cast<std::size_t>(box)]);
    const COLORREF shown = p.BackColour(Box(p, box), colour);
    Expect(shown == colour, BoxName(box) + " shows " + Hex(shown) + ", wanted " + Hex(colour));
  }
}

void ExpectNoMessageBox(Program &p) {
  for (const auto &box : p.MessageBoxes()) {
    Expect(false, "a message box " + Shown(box.title) + ": " + Shown(box.text));
    p.AnswerOk(box);
  }
}

// Exactly one message box with this title and text, a single OK button and
// the icon wanted (none, or the warning icon); answered with OK.
void ExpectMessageBox(Program &p, std::wstring_view title, std::wstring_view text, bool warning) {
  const auto boxes = p.WaitForMessageBox();
  if (!Expect(boxes.size() == 1, std::to_string(boxes.size()) + " message boxes shown")) {
    for (const auto &box : boxes) p.AnswerOk(box);
    return;
  }
  const MessageBoxSeen &box = boxes[0];
  Expect(box.title == title, "title " + Shown(box.title));
  Expect(box.text == text, "text " + Shown(box.text));
  Expect(box.buttons == std::vector<int>{IDOK},
         std::to_string(box.buttons.size()) + " buttons, or not OK");
  if (warning) {
    Expect(vantrel::win32test::ShowsIcon(box.icon, LoadIconA(nullptr, IDI_WARNING)),
           box.icon ? "an icon other than the warning icon" : "no icon");
  } else {
    Expect(box.icon == nullptr, "an icon");
  }
  Expect(!IsWindowEnabled(p.Main()), "the main window takes input while the box shows");
  Expect(p.AnswerOk(box), "OK did not close the box");
  Expect(IsWindowEnabled(p.Main()), "the main window stays disabled after OK");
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

void ExpectMode(const Program &p, bool two_decimals) {
  Expect(IsWindowVisible(Named(p, "lbl2")) != two_decimals, "lbl2 shows in the wrong mode");
  Expect(IsWindowVisible(Named(p, "lbl4")) == two_decimals, "lbl4 shows in the wrong mode");
  const std::wstring caption = two_decimals ? L"2 Decimal Places" : L"4 Decimal Places";
  const std::wstring seen = p.Text(Named(p, "fr2"));
  Expect(seen == caption, "fr2 reads " + Shown(seen));
}

bool ExitsWithZero(const Program &p) {
  DWORD code = 1;
  if (!Expect(p.WaitForExit(20000, code), "still running 20 s later")) return false;
  return Expect(code == 0, "exit code " + std::to_string(code));
}

// Each test starts the program on its own, so that any one of them can be
// re-run alone with --gtest_filter.
class Win32Test : public ::testing::Test {
 protected:
  explicit Win32Test(const Environment &env = {}, const std::wstring &exe = program_file)
      : p(exe, kClass, env) {}
  void SetUp() override {
    ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
    EXPECT_TRUE(p.Hooked()) << "cannot see the program take its input: input_hook.dll";
  }

  // A move up with Point C empty, typed and calculated.
  void CalculateUpMove() {
    TypePoints(p, Example("up_move_empty_C_4"));
    p.Click(Named(p, "lblCal"));
    ExpectNoMessageBox(p);
  }

  Program p;
};

// --- The window, its controls as laid out, the focus and the Tab order,
// keys that must do nothing, and the title bar's close box ----------------

using Win32Window = Win32Test;

// frmVantrel titled Vantrel, client 350 x 478 at (27, 31), no maximise box.
TEST_F(Win32Window, TitleSizeAndPlace) {
  Expect(p.Text(p.Main()) == L"Vantrel", "title " + Shown(p.Text(p.Main())));
  RECT client;
  GetClientRect(p.Main(), &client);
  Expect(client.right == 350 && client.bottom == 478,
         "client " + std::to_string(client.right) + " x " + std::to_string(client.bottom));
  POINT origin{0, 0};
  ClientToScreen(p.Main(), &origin);
  Expect(origin.x == 27 && origin.y == 31,
         "client origin (" + std::to_string(origin.x) + ", " + std::to_string(origin.y) + ")");
  const LONG style = GetWindowLongW(p.Main(), GWL_STYLE);
  Expect(GetAncestor(p.Main(), GA_PARENT) == GetDesktopWindow(), "not a top-level window");
  Expect((style & WS_THICKFRAME) && (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX),
         "no sizable border, system menu or minimise box");
  Expect(!(style & WS_MAXIMIZEBOX), "a maximise box");
}

// Each control its own window with ID, parent, place, size, class and
// caption.
TEST_F(Win32Window, ControlsAsLaidOut) {
  for (int i = 0; i < layout::kControlCount; ++i) {
    const auto &ctl = layout::kControls[static_cast<std::size_t>(i)];
    const std::string name(ctl.name);
    const HWND w = p.Control(i);
    if (!Expect(w, name + " has no window with ID " + std::to_string(vantrel::win32::ControlId(i))))
      continue;
    const HWND parent = ctl.container == layout::kWindow.name ? p.Main() : Named(p, ctl.container);
    Expect(GetParent(w) == parent, name + " is not a child of " + std::string(ctl.container));
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT *>(&r), 2);
    const RECT want{layout::Px(ctl.left), layout::Px(ctl.top),
                    layout::Px(ctl.left) + layout::Px(ctl.width),
                    layout::Px(ctl.top) + layout::Px(ctl.height)};
    Expect(EqualRect(&r, &want),
           name + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
               std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    if (ctl.kind == layout::Kind::kFrame) {
      // Its children are placed from its outer top-left: no edge around
      // its client area.
      RECT inner;
      GetClientRect(w, &inner);
      Expect(inner.right == r.right - r.left && inner.bottom == r.bottom - r.top,
             name + "'s client area is smaller than the frame");
    }
    wchar_t window_class[64] = {};
    GetClassNameW(w, window_class, 64);
    const bool box = ctl.kind == layout::Kind::kValue || ctl.kind == layout::Kind::kVerdict;
    const bool label = ctl.kind == layout::Kind::kCaption || ctl.kind == layout::Kind::kHeader ||
                       ctl.kind == layout::Kind::kButton;
    if (box) Expect(!lstrcmpiW(window_class, L"Edit"), name + " is " + Utf8(window_class));
    if (label) Expect(!lstrcmpiW(window_class, L"Static"), name + " is " + Utf8(window_class));
    if (ctl.kind == layout::Kind::kButton)
      Expect(GetWindowLongW(w, GWL_STYLE) & SS_NOTIFY, name + " lacks SS_NOTIFY");
    // Load has put the 4-decimal caption on fr2.
    const std::wstring caption = i == layout::kFr2 ? L"4 Decimal Places" : Wide(ctl.caption);
    Expect(p.Text(w) == caption, name + " reads " + Shown(p.Text(w)));
    // Load has shown lbl2 and hidden lbl4.
    const bool visible = i != layout::kLbl4;
    Expect(IsWindowVisible(w) == visible, name + (visible ? " hidden" : " visible"));
  }
}

// At start: empty boxes, white verdicts, focus in txtPA.
TEST_F(Win32Window, StartsEmptyWithFocusInPointA) {
  ExpectBoxes(p, kEmpty);
  Expect(p.Focus() == Named(p, "txtPA"), "focus in " + NameOf(p.Focus()));
}

// Tab visits the boxes and the banner in the layout's order, Shift+Tab
// backwards.
TEST_F(Win32Window, TabOrder) {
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
      seen.append(" ").append(NameOf(focus));
      right &= focus == Named(p, order[back ? order.size() - 1 - k : k]);
    }
    Expect(right, std::string(back ? "Shift+Tab" : "Tab") + " visits " + seen);
  }
}

TEST_F(Win32Window, EnterAndEscapeInABoxDoNothing) {
  TypeInto(p, Named(p, "txtPA"), "1.2");
  TypeInto(p, Named(p, "txtPB"), "1.3");
  Texts want;
  want[vantrel::kPA] = L"1.2";
  want[vantrel::kPB] = L"1.3";
  for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
    p.Key(key);
    ExpectNoMessageBox(p);
  }
  ExpectBoxes(p, want);
  ExpectMode(p, false);
  Expect(p.Alive() && IsWindowVisible(p.Main()), "the window has gone");
}

// Alt+letter types nothing: Alt+C in Point B, Alt+C and Alt+X in a ratio
// box. As the window's own keys: a Windows edit box types nothing for them.
TEST_F(Win32Window, AltLetterTypesNothing) {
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
    ExpectNoMessageBox(p);
    const Texts after = BoxTexts(p);
    for (int box = 0; box < vantrel::kBoxCount; ++box) {
      const auto i = static_cast<std::size_t>(box);
      Expect(after[i] == before[i], std::string("Alt keys in ") + row.box + ": " + BoxName(box) +
                                        " " + Shown(after[i]) + ", was " + Shown(before[i]));
    }
  }
  // The keys still type.
  p.Type(L"7");
  Expect(p.Text(Named(p, "txtYN2")) == L"7", "txtYN2 does not type any more");
  Expect(p.Alive() && IsWindowVisible(p.Main()), "the window has gone");
}

// The title bar's close box ends the program with exit code 0.
TEST_F(Win32Window, CloseBoxEndsWithZero) {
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
  if (!Expect(close.x >= 0, "no close box in the title bar")) return;
  p.ClickAt(close);
  ExitsWithZero(p);
}

// --- Plans typed and calculated, the modes and held plans, the
// missing-values message, the change rule while typing and pasting, and
// Close -------------------------------------------------------------------

class Win32Plans : public Win32Test {
 protected:
  const HWND calculate = Named(p, "lblCal");
  const vantrel::testing::PlanExample &up_move = Example("up_move_empty_C_4");
  const vantrel::testing::PlanExample &rendered_points = Example("points_rendered_first_2");
};

// A move up typed key by key and calculated in the 4-decimal mode.
TEST_F(Win32Plans, TypedAndCalculated) {
  TypePoints(p, up_move);
  p.Click(calculate);
  ExpectNoMessageBox(p);
  ExpectBoxes(p, Plan(up_move.shown));
}

// With a plan held in 4 decimals, 2 decimals shows empty white boxes; 4
// decimals shows the plan again.
TEST_F(Win32Plans, SwitchesWithAPlanHeld) {
  CalculateUpMove();
  p.Click(Named(p, "lbl2"));
  ExpectMode(p, true);
  ExpectBoxes(p, kEmpty);
  p.Click(Named(p, "lbl4"));
  ExpectMode(p, false);
  ExpectBoxes(p, Plan(up_move.shown));
}

// Points that the plan renders first, typed and calculated after Switch to
// 2 Decimal Places, with a move up held in 4: each mode keeps its plan.
TEST_F(Win32Plans, EachModeKeepsItsPlan) {
  CalculateUpMove();
  p.Click(Named(p, "lbl2"));
  TypePoints(p, rendered_points);
  p.Click(calculate);
  ExpectNoMessageBox(p);
  ExpectBoxes(p, Plan(rendered_points.shown));
  p.Click(Named(p, "lbl4"));
  ExpectBoxes(p, Plan(up_move.shown));
  p.Click(Named(p, "lbl2"));
  ExpectBoxes(p, Plan(rendered_points.shown));
}

// Calculate with Point A empty: Missing Values, no icon, OK only; boxes
// unchanged.
TEST_F(Win32Plans, MissingValues) {
  p.Click(Named(p, "lbl2"));
  TypePoints(p, rendered_points);
  p.Click(calculate);
  ExpectNoMessageBox(p);
  p.Empty(Box(p, vantrel::kPA));
  Texts before = Plan(rendered_points.shown);
  before[vantrel::kPA].clear();
  p.Click(calculate);
  ExpectMessageBox(p, L"Missing Values", L"Please enter all three Chart Values", false);
  ExpectBoxes(p, before);
}

// Typed into Point A: "12a" leaves it empty, "-5" leaves "5".
TEST_F(Win32Plans, TypedIntoPointA) {
  const HWND a = Box(p, vantrel::kPA);
  p.Empty(a);
  const struct {
    const wchar_t *typed, *text;
  } steps[] = {{L"12", L"12"}, {L"a", L""}, {L"-", L""}, {L"5", L"5"}};
  for (const auto &step : steps) {
    p.Type(step.typed);
    const std::wstring seen = p.Text(a);
    Expect(seen == step.text, "after " + Utf8(step.typed) + ": " + Shown(seen));
  }
}

// --- What a screen reader is told --------------------------------------

// The live-region events the program raises (EVENT_OBJECT_LIVEREGIONCHANGED),
// seen out of context, as a screen reader sees them, while the driver
// waits.
class LiveRegionEvents {
 public:
  explicit LiveRegionEvents(HWND main) {
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    seen_ = 0;
    hook_ = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            Seen, process, 0, WINEVENT_OUTOFCONTEXT);
  }
  ~LiveRegionEvents() {
    if (hook_) UnhookWinEvent(hook_);
  }
  LiveRegionEvents(const LiveRegionEvents &) = delete;
  LiveRegionEvents &operator=(const LiveRegionEvents &) = delete;

  // Waits up to `wait_ms` until `region` holds `text` and has told of it
  // since the last wait; what it holds then.
  std::wstring WaitFor(const Program &p, HWND region, std::wstring_view text, bool event,
                       DWORD wait_ms = 3000) {
    const DWORD start = GetTickCount();
    std::wstring held;
    do {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      held = p.Text(region);
      if (held == text && (!event || seen_ > 0)) break;
      Sleep(20);
    } while (GetTickCount() - start < wait_ms);
    told_ = seen_ > 0;
    seen_ = 0;
    return held;
  }
  bool Told() const { return told_; }

 private:
  static void CALLBACK Seen(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) ++seen_;
  }
  static inline int seen_ = 0;
  HWINEVENTHOOK hook_ = nullptr;
  bool told_ = false;
};

// Whether the system's UI Automation raises notifications; where it does
// not (Wine 8, Windows before 10 1709) the live region tells.
bool UiaNotifies() {
  HMODULE uia = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  const bool notifies = uia && GetProcAddress(uia, "UiaRaiseNotificationEvent");
  if (uia) FreeLibrary(uia);
  return notifies;
}

// Each announcement of the form reaches the live region, a shown child of
// the main window without size, which tells of it where UI Automation's
// notification is missing; the emptied-box notice comes once the typing
// has paused and says what the keys left. The focus stays in its box
// through every click on a button label.
TEST_F(Win32Plans, AnnouncementsReachTheLiveRegion) {
  const HWND region = p.Control(layout::kControlCount);
  ASSERT_TRUE(region) << "no live region";
  Expect(GetDlgCtrlID(region) == vantrel::win32::kLiveRegionId, "the live region's ID");
  Expect(IsWindowVisible(region), "the live region is hidden");
  RECT r;
  GetWindowRect(region, &r);
  Expect(r.right == r.left && r.bottom == r.top, "the live region has a size");
  const bool event = !UiaNotifies();
  Note(event ? "no UI Automation notifications here: the live region tells"
             : "UI Automation notifies: the live region only holds the text");
  LiveRegionEvents events(p.Main());
  const HWND b = Box(p, vantrel::kPB);
  const struct {
    const char *step;
    std::function<void()> act;
    std::wstring told;
  } steps[] = {
      {"Calculate", [&] { CalculateUpMove(); },
       L"Calculated. Target 1 1.3236, ratio 2.6, Trade. Target 2 1.3618, ratio 4.2, Trade. "
       L"Target 3 1.4236, ratio 6.9, Trade"},
      {"Switch to 2", [&] { p.Click(Named(p, "lbl2")); }, L"2 Decimal Places: empty"},
      {"Switch to 4", [&] { p.Click(Named(p, "lbl4")); },
       L"4 Decimal Places: plan for 1.2, 1.3 shown"},
      {"Clear", [&] { p.Click(Named(p, "lblClear")); }, L"Cleared"},
      {"1,25 typed", [&] { TypeInto(p, Box(p, vantrel::kPA), "1,25"); },
       L"Point A emptied: not a number. Point A now 25"},
  };
  for (const auto &step : steps) {
    step.act();
    const std::wstring held = events.WaitFor(p, region, step.told, event);
    Expect(held == step.told, std::string(step.step) + ": the live region holds " + Shown(held));
    Expect(events.Told() == event, std::string(step.step) + ": the live region " +
                                       (event ? "did not tell" : "told as well"));
  }
  p.Click(b);
  for (const char *button : {"lbl2", "lbl4", "lblClear", "lblCal"}) {
    p.Click(Named(p, button));
    if (std::string_view(button) == "lblCal")  // Point B is empty
      ExpectMessageBox(p, L"Missing Values", L"Please enter all three Chart Values", false);
    Expect(p.Focus() == b,
           std::string("after ") + button + " the focus is in " + NameOf(p.Focus()));
  }
}

// Where UI Automation raises notifications (here the stand-in of
// uia_notifications.cpp, which records them: win32_test.sh has Wine load it
// for vantrel-uia.exe, a copy of the program), each announcement is one
// notification event on the main window's host provider: action completed,
// the most recent one important, the program's own activity id. The live
// region holds the text but does not tell of it too.
class Win32Notifications : public Win32Test {
 protected:
  Win32Notifications() : Win32Test(Env(), Copy()) {}
  ~Win32Notifications() override { DeleteFileW(Log().c_str()); }

  // The program, copied into the temporary folder as vantrel-uia.exe.
  static std::wstring Copy() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring copy = std::wstring(folder) + L"vantrel-uia.exe";
    CopyFileW(program_file.c_str(), copy.c_str(), FALSE);
    return copy;
  }

  static const std::wstring &Log() {
    static const std::wstring path = [] {
      wchar_t folder[MAX_PATH];
      GetTempPathW(MAX_PATH, folder);
      return std::wstring(folder) + L"vantrel-uia-" + std::to_wstring(GetCurrentProcessId()) +
             L"-" + std::to_wstring(GetTickCount()) + L".txt";
    }();
    return path;
  }
  static Environment Env() {
    DeleteFileW(Log().c_str());
    return {{L"VANTREL_UIA_LOG", Log()}};
  }
  // The notifications recorded, once there are `count` (or `wait_ms` later).
  static std::vector<std::string> Notified(std::size_t count, DWORD wait_ms = 3000) {
    const DWORD start = GetTickCount();
    std::vector<std::string> lines;
    do {
      lines.clear();
      std::string all;
      if (FILE *f = _wfopen(Log().c_str(), L"rb")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) all.append(chunk, n);
        std::fclose(f);
      }
      for (std::size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(all.substr(at, end - at));
      if (lines.size() >= count) break;
      Sleep(20);
    } while (GetTickCount() - start < wait_ms);
    return lines;
  }
};

TEST_F(Win32Notifications, EachAnnouncementRaisedOnce) {
  LiveRegionEvents events(p.Main());
  CalculateUpMove();
  p.Click(Named(p, "lbl2"));
  p.Click(Named(p, "lblClear"));
  TypeInto(p, Box(p, vantrel::kPA), "1,25");
  const std::vector<std::string> wanted = {
      "frmVantrel 2 1 Vantrel: Calculated. Target 1 1.3236, ratio 2.6, Trade. Target 2 1.3618, "
      "ratio 4.2, Trade. Target 3 1.4236, ratio 6.9, Trade",
      "frmVantrel 2 1 Vantrel: 2 Decimal Places: empty", "frmVantrel 2 1 Vantrel: Cleared",
      "frmVantrel 2 1 Vantrel: Point A emptied: not a number. Point A now 25"};
  const std::vector<std::string> seen = Notified(wanted.size());
  Expect(seen == wanted, std::to_string(seen.size()) + " notifications" +
                             (seen.empty() ? std::string() : ", the last " + seen.back()));
  const HWND region = p.Control(layout::kControlCount);
  events.WaitFor(p, region, Wide(wanted.back().substr(24)), false, 500);
  Expect(!events.Told(), "the live region told as well");
}

// Pasted over the whole of Point A ("9", selected) beside a typed Point B:
// the text up to its first line break; one that is not numeric is emptied
// whole. (The "9" going shows that the paste has arrived, even for one
// that empties the box.) The long texts pass the 30000 characters an Edit
// takes by default. (No megabyte that stays: Wine's Edit takes time
// quadratic in the length of its line, 10 s to show 100000 characters.)
struct Paste {
  const char *name;  // the test's name
  std::wstring pasted, text;
};

std::vector<Paste> Pastes() {
  const std::wstring sevens(40000, L'7');
  return {
      {"FortyThousandDecimals", L"0." + sevens, L"0." + sevens},
      {"FortyThousandWholeDigits", sevens, L""},  // too large for a number
      {"FortyThousandDecimalsAndALetter", L"0." + sevens + L"x", L""},
      {"FourHundredDigits", std::wstring(400, L'9'), L""},
      {"FourHundredDecimals", L"0." + std::wstring(400, L'3'), L"0." + std::wstring(400, L'3')},
      {"ArabicIndicDigits", L"\u0661\u0662", L""},
      {"FullWidthDigits", L"\uFF11\uFF12", L""},
      {"RightToLeftMark", L"\u200F12", L""},
      {"TabInsideDigits", L"1\t2", L""},
      {"Exponent", L"1e5", L""},
      {"MinusSign", L"-5", L"-5"},
      // As a single-line edit box takes a paste: up to the first line break.
      {"LineFeedAfter", L"1.2345\n", L"1.2345"},
      {"CarriageReturnLineFeedAfter", L"1.2345\r\n", L"1.2345"},
      {"CarriageReturnAfter", L"1.2345\r", L"1.2345"},
      {"LineFeedBetween", L"1.2\n3", L"1.2"},
      {"LineFeedFirst", L"\n1.2", L""},
      {"MinusSignLineFeedAfter", L"-5\n", L"-5"},
      // Too large for a number: emptied, without the box ever taking it.
      {"MegabyteLineFeedAfter", std::wstring(1 << 20, L'7') + L"\n", L""},
  };
}

class Win32Paste : public Win32Plans, public ::testing::WithParamInterface<Paste> {};

TEST_P(Win32Paste, IntoPointA) {
  const Paste &row = GetParam();
  const HWND a = Box(p, vantrel::kPA);
  TypeInto(p, Box(p, vantrel::kPB), up_move.typed[vantrel::kPB]);
  const Texts before = BoxTexts(p);
  Expect(vantrel::win32test::SetClipboard(row.pasted), "the clipboard refused the text");
  p.Click(a);
  p.Type(L"9");
  p.Key(VK_HOME);
  p.Key(VK_END, true);
  ASSERT_EQ(p.Text(a), L"9");
  p.Key('V', false, true);
  ASSERT_TRUE(p.Sync(30000)) << "no answer 30 s after the paste";
  // Injected keys reach the program's queue on their own time: on a busy
  // machine the answer above can come before the paste.
  for (const DWORD start = GetTickCount(); p.Text(a) == L"9" && GetTickCount() - start < 30000;)
    Sleep(20);
  Texts after = BoxTexts(p);
  Expect(after[vantrel::kPA] == row.text,
         "Point A " + Shown(after[vantrel::kPA]) + ", wanted " + Shown(row.text));
  after[vantrel::kPA].clear();
  Expect(after == before, "other boxes changed");
  DWORD_PTR ignored = 0;
  Expect(SendMessageTimeoutW(p.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored),
         "no answer within a second after the paste");
  ExpectNoMessageBox(p);
  // Still works: a short plan.
  p.Empty(a);
  p.Type(Wide(up_move.typed[vantrel::kPA]));
  p.Click(calculate);
  ExpectNoMessageBox(p);
  const std::wstring ratio = p.Text(Box(p, vantrel::kRatio3));
  Expect(ratio == Wide(up_move.shown[vantrel::kRatio3]),
         "a plan afterwards: txtRatio3 " + Shown(ratio));
}

INSTANTIATE_TEST_SUITE_P(, Win32Paste, ::testing::ValuesIn(Pastes()),
                         [](const ::testing::TestParamInfo<Paste> &info) {
                           return std::string(info.param.name);
                         });

// Close with a plan on screen ends the program with exit code 0, asking
// nothing.
TEST_F(Win32Plans, CloseWithAPlanEndsWithZero) {
  CalculateUpMove();
  p.Click(Named(p, "lblClose"));
  if (ExitsWithZero(p)) return;
  ExpectNoMessageBox(p);
}

// --- Colours: the text contrast measured off the screen --------------------

// Every text of the window, as vantrel::testing::CheckReadable judges it
// on the window's pixels.
void ExpectReadable(const Program &p, bool as_laid_out) {
  SIZE size{};
  const std::vector<DWORD> pixels = vantrel::win32test::ClientPixels(p.Main(), size);
  const vantrel::testing::Grab grab{
      static_cast<int>(size.cx), static_cast<int>(size.cy), {pixels.begin(), pixels.end()}};
  if (!Expect(size.cx == 350 && size.cy == 478, "client area not 350 x 478")) return;
  const auto findings = vantrel::testing::CheckReadable(grab, as_laid_out);
  const vantrel::testing::Finding *lowest = nullptr;
  for (const auto &finding : findings) {
    Expect(finding.ok, finding.line);
    if (!lowest || finding.ratio < lowest->ratio) lowest = &finding;
  }
  if (lowest) Note("lowest: " + lowest->line);
}

// A plan with both verdict colours: Point A, B and C typed, then Calculate.
void TypeRedAndBluePlan(Program &p) {
  TypeInto(p, Box(p, vantrel::kPA), "1.2");
  TypeInto(p, Box(p, vantrel::kPB), "1.3");
  TypeInto(p, Box(p, vantrel::kPC), "1.2481");
  p.Click(Named(p, "lblCal"));
  ExpectNoMessageBox(p);
  Expect(p.BackColour(Box(p, vantrel::kYN1), vantrel::kRed) == vantrel::kRed, "txtYN1 is not red");
}

// In the desktop's standard colours, every text as laid out, fr2's light
// blue on white included.
TEST_F(Win32Window, StandardColoursAsLaidOut) {
  TypeRedAndBluePlan(p);
  ExpectReadable(p, true);
}

// In a high-contrast scheme (win32_test.sh sets Windows' high-contrast
// black in HKCU\Control Panel\Colors, where Wine reads the desktop's
// colours when it starts), every text 4.5:1 on its back, every button
// border 3:1. Run only with --high-contrast.
using Win32HighContrast = Win32Test;

TEST_F(Win32HighContrast, TextsAndBordersReadable) {
  Expect(p.BackColour(Box(p, vantrel::kPA), RGB(0, 0, 0)) == RGB(0, 0, 0),
         "Point A's box is not the scheme's black: the scheme did not reach the program");
  TypeRedAndBluePlan(p);
  ExpectReadable(p, false);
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
  for (const wchar_t *key : {L".htm", L".html", L"VantrelTest.htm", L"http", L"https"})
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

void ExpectProbeGone(ProbeWatch &watch, const std::wstring &temp) {
  Expect(watch.SawProbe(2000), "no probe file was made in the TEMP folder");
  const auto left = FilesIn(temp, L"*");
  Expect(left.empty(), "left in the TEMP folder: " + (left.empty() ? "" : Utf8(left[0])));
}

// The banner with the recorder for a browser and the program's TEMP folder
// in the recorder's folder.
class Win32Banner : public ::testing::Test {
 protected:
  void TearDown() override { Dissociate(); }

  const std::wstring records = Folder(recorder_file);
  const std::wstring url = Wide(vantrel::FrmVantrel::PageUrl());
  const std::wstring temp = NewFolder(records + L"\\temp");
};

// With a browser: the page URL opened once, no message, no probe left.
TEST_F(Win32Banner, OpensThePageOnce) {
  Expect(Associate(recorder_file), "could not associate the recorder");
  Program p(program_file, kClass, TempIs(temp));
  ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
  Records opened(records);
  ProbeWatch watch(temp);
  p.Click(Named(p, "Picture1"));
  const auto urls = opened.Wait(5000, 1000);
  Expect(urls.size() == 1, "the recorder was started " + std::to_string(urls.size()) + " times");
  for (const auto &u : urls) Expect(u == Utf8(url), "it got " + u);
  ExpectNoMessageBox(p);
  ExpectProbeGone(watch, temp);
}

// The two refusals, each with the warning icon, nothing opened and no probe
// left: the associations taken away one step at a time.
struct Refusal {
  const char *name;  // the test's name
  void (*take_away)();
  const wchar_t *title, *text;
};

const Refusal kRefusals[] = {
    {"HtmBrowserButNoneForHttps",
     [] {
       for (const wchar_t *scheme : kSchemes) RegDeleteTreeW(HKEY_CLASSES_ROOT, scheme);
     },
     L"URL FAILED", L"Webpage could not be opened"},
    {"NoBrowser", Dissociate, L"Browser Not Found", L"Could not find associated browser"},
};

class Win32Refusal : public Win32Banner, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Win32Refusal, WarnsAndOpensNothing) {
  Expect(Associate(recorder_file), "could not associate the recorder");
  Program p(program_file, kClass, TempIs(temp));
  ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
  GetParam().take_away();
  Records opened(records);
  ProbeWatch watch(temp);
  p.Click(Named(p, "Picture1"));
  ExpectMessageBox(p, GetParam().title, GetParam().text, true);
  const auto urls = opened.Wait(500, 0);
  Expect(urls.empty(), "something was opened: " + (urls.empty() ? "" : urls[0]));
  ExpectProbeGone(watch, temp);
  p.Click(Named(p, "lblClose"));
}

INSTANTIATE_TEST_SUITE_P(, Win32Refusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) {
                           return std::string(info.param.name);
                         });

// With a TEMP folder the ANSI code page cannot spell: no crash, no hang.
TEST_F(Win32Banner, TempFolderOutsideTheCodePage) {
  // U+0141 is not in the Western code page 1252.
  const std::wstring odd = NewFolder(records + L"\\\u0141ukasz");
  BOOL lossy = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, odd.c_str(), -1, nullptr, 0, nullptr, &lossy);
  Expect(lossy, "code page " + std::to_string(GetACP()) + " spells the folder: nothing shown");
  Associate(recorder_file);
  Program p(program_file, kClass, TempIs(odd));
  ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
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
  Expect(p.Alive(), "the program has ended");
  DWORD_PTR ignored = 0;
  Expect(SendMessageTimeoutW(p.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored),
         "no answer within a second");
  Expect(!boxes.empty() || !urls.empty(), "neither the page opened nor a message showed");
  Note("code page " + std::to_string(GetACP()) + ", " +
       (urls.empty() ? "a message showed" : "the page opened"));
  for (const auto &box : boxes) {
    Expect(box.text == L"Could not find associated browser", "message " + Shown(box.text));
    p.AnswerOk(box);
  }
  for (const auto &u : urls) Expect(u == Utf8(url), "it got " + u);
  const auto left = FilesIn(odd, L"*");
  Expect(left.empty(), "left in the TEMP folder: " + (left.empty() ? "" : Utf8(left[0])));
  p.Click(Named(p, "lblClose"));
  ExitsWithZero(p);
}

// --- The program as shipped: its banner opens guide.html beside it -------

// Whether `a` and `b` name the same file.
bool SameFile(const std::wstring &a, const std::wstring &b) {
  BY_HANDLE_FILE_INFORMATION info[2]{};
  int i = 0;
  for (const std::wstring *path : {&a, &b}) {
    HANDLE f = CreateFileW(path->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    const bool got = GetFileInformationByHandle(f, &info[i++]);
    CloseHandle(f);
    if (!got) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
         info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// Text the recorder wrote, in the ANSI code page.
std::wstring FromAnsi(const std::string &bytes) {
  if (bytes.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
  return text;
}

// The program as shipped (no publisher's page: the banner opens the
// guide) with .htm, .html or both associated with the recorder. Wine turns
// the guide's file: URL back into a path before it starts the handler, so
// the recorder is handed the guide's path (or its short form).
class Win32Guide : public ::testing::Test {
 protected:
  void SetUp() override { Dissociate(); }
  void TearDown() override { Dissociate(); }

  static bool Associate(bool htm, bool html) {
    const std::wstring command = L"\"" + recorder_file + L"\" \"%1\"";
    bool ok = SetValue(L"VantrelTest.htm\\shell\\open\\command", nullptr, command);
    if (htm) ok = ok && SetValue(L".htm", nullptr, L"VantrelTest.htm");
    if (html) ok = ok && SetValue(L".html", nullptr, L"VantrelTest.htm");
    return ok;
  }

  // Clicks the banner of `exe` and expects the guide beside it opened,
  // once, without a message; then Close ends the program.
  void ExpectGuideOpened(const std::wstring &exe) {
    Program p(exe, kClass, TempIs(temp));
    ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
    Records opened(records);
    p.Click(Named(p, "Picture1"));
    const auto urls = opened.Wait(15000, 1000);
    Expect(urls.size() == 1, "the recorder was started " + std::to_string(urls.size()) + " times");
    const std::wstring guide = Folder(exe) + L"\\guide.html";
    for (const auto &u : urls)
      Expect(SameFile(FromAnsi(u), guide), "it got '" + u + "', not " + Utf8(guide));
    ExpectNoMessageBox(p);
    p.Click(Named(p, "lblClose"));
    ExitsWithZero(p);
  }

  const std::wstring records = Folder(recorder_file);
  const std::wstring temp = NewFolder(records + L"\\temp");
};

// From the program's own folder, and from copies of it in folders whose
// names need percent-encoding ("#", a blank) or lie beyond the ANSI code
// page ("\u0141" is not in code page 1252: the short path stands in).
TEST_F(Win32Guide, OpensTheGuideBesideTheProgram) {
  ASSERT_TRUE(Associate(true, true)) << "could not associate the recorder";
  std::vector<std::wstring> programs = {program_file};
  for (const wchar_t *name : {L"Vantrel #1 \u00e9", L"Vantrel \u0141"}) {
    const std::wstring folder = NewFolder(records + L"\\" + name);
    for (const wchar_t *file : {L"\\vantrel.exe", L"\\guide.html"})
      CopyFileW((Folder(program_file) + file).c_str(), (folder + file).c_str(), FALSE);
    programs.push_back(folder + L"\\vantrel.exe");
  }
  for (const std::wstring &exe : programs) {
    Note("from " + Utf8(Folder(exe)));
    ExpectGuideOpened(exe);
  }
}

// The check probes the kind of file the banner opens: with only .html
// associated the guide opens; with only .htm it does not, and the user
// is told there is no browser rather than that the page failed.
TEST_F(Win32Guide, OnlyHtmlAssociated) {
  ASSERT_TRUE(Associate(false, true)) << "could not associate the recorder";
  ExpectGuideOpened(program_file);
}

TEST_F(Win32Guide, OnlyHtmAssociated) {
  ASSERT_TRUE(Associate(true, false)) << "could not associate the recorder";
  Program p(program_file, kClass, TempIs(temp));
  ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
  Records opened(records);
  p.Click(Named(p, "Picture1"));
  ExpectMessageBox(p, L"Browser Not Found", L"Could not find associated browser", true);
  const auto urls = opened.Wait(500, 0);
  Expect(urls.empty(), "something was opened: " + (urls.empty() ? "" : urls[0]));
  p.Click(Named(p, "lblClose"));
  ExitsWithZero(p);
}

// --- Only the system's DLLs -----------------------------------------------

const wchar_t *const kPlanted[] = {L"oleacc.dll", L"shcore.dll"};

// The folder of the fake DLLs the build makes (planted_dll.cpp), beside
// the driver.
std::wstring PlantedDlls() {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  return Folder(std::wstring(self, n)) + L"\\planted\\";
}

// vantrel.exe copied into a fresh folder, the fake DLLs beside it.
std::wstring PlantedCopy() {
  const std::wstring folder = NewFolder(Folder(recorder_file) + L"\\planted");
  for (const wchar_t *dll : kPlanted)
    CopyFileW((PlantedDlls() + dll).c_str(), (folder + L"\\" + dll).c_str(), FALSE);
  CopyFileW(program_file.c_str(), (folder + L"\\vantrel.exe").c_str(), FALSE);
  return folder + L"\\vantrel.exe";
}

// A fake oleacc.dll and shcore.dll beside the program are never loaded:
// it starts (its dpi asked of shcore), answers a screen reader (oleacc),
// calculates a plan and closes, each DLL the system's own.
class Win32PlantedDlls : public ::testing::Test {
 protected:
  const std::wstring exe = PlantedCopy();
  const std::wstring folder = Folder(exe);
};

TEST_F(Win32PlantedDlls, NeverLoaded) {
  // The fakes show themselves once loaded (here, into the driver), where
  // Wine lets a DLL of that name be loaded from a file at all.
  for (const wchar_t *dll : kPlanted) {
    const std::wstring path = PlantedDlls() + dll;
    HMODULE loaded = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (GetFileAttributesW((path + L".loaded").c_str()) == INVALID_FILE_ATTRIBUTES)
      Note(Utf8(dll) +
           ": Wine loads its own even from this file, whatever lies beside the program");
    if (loaded) FreeLibrary(loaded);
    DeleteFileW((path + L".loaded").c_str());
  }
  // Wine told to take a DLL found on the search path before its own, as
  // Windows would.
  Program p(exe, kClass,
            {{L"WINEDLLOVERRIDES", L"mscoree,mshtml=;winedbg.exe=d;oleacc,shcore=n,b"}});
  ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
  // A screen reader asks the banner for its object: oleacc's answer.
  DWORD_PTR object = 0;
  SendMessageTimeoutW(Named(p, "Picture1"), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                      SMTO_NORMAL, 10000, &object);
  Expect(object != 0, "no accessible object for the banner: oleacc was not the system's");
  const vantrel::testing::PlanExample &plan = Example("up_move_empty_C_4");
  TypePoints(p, plan);
  p.Click(Named(p, "lblCal"));
  ExpectNoMessageBox(p);
  ExpectBoxes(p, Plan(plan.shown));
  for (const auto &name : FilesIn(folder, L"*.loaded")) Expect(false, Utf8(name) + " was loaded");
  p.Click(Named(p, "lblClose"));
  ExitsWithZero(p);
}

}  // namespace

// Runs the tests of the standard colours, or with --high-contrast those of
// the high-contrast scheme; GoogleTest's own flags (--gtest_filter) first.
int wmain(int argc, wchar_t **argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  ::testing::InitGoogleTest(&argc, argv);
  // A run in a mode of its own takes only that mode's tests.
  const std::wstring_view mode = argc == 4 ? argv[1] : L"";
  const char *suite = mode == L"--high-contrast" ? "Win32HighContrast.*"
                      : mode == L"--guide"       ? "Win32Guide.*"
                                                 : nullptr;
  const bool standard = argc == 3 && !std::wstring_view(argv[1]).starts_with(L"--");
  if (!standard && !suite) {
    std::printf(
        "usage: win32_driver [--gtest_filter=...] <vantrel.exe> <recorder.exe>\n"
        "       win32_driver [--gtest_filter=...] --high-contrast <vantrel.exe> <recorder.exe>\n"
        "       win32_driver [--gtest_filter=...] --guide <vantrel.exe as shipped> "
        "<recorder.exe>\n");
    return 2;
  }
  program_file = argv[argc - 2];
  recorder_file = argv[argc - 1];
  // The high-contrast tests need the scheme set before Wine starts, the
  // guide's the program as shipped: by default each run takes only its
  // own, and a run in the standard mode never takes theirs.
  std::string filter = GTEST_FLAG_GET(filter);
  if (suite && filter == "*")
    filter = suite;
  else if (standard)
    filter += std::string(filter.find('-') == std::string::npos ? "-" : ":") +
              "Win32HighContrast.*:Win32Guide.*";
  GTEST_FLAG_SET(filter, filter);
  return RUN_ALL_TESTS();
}
