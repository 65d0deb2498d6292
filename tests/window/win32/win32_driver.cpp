// The real vantrel.exe, started and driven from another process as its user
// drives it (keys typed one by one, clicks on the controls, paste with
// Ctrl+V, Shift+Insert and the box's menu, the title bar's close box), and
// as a screen reader sets a box's text, and read back from its windows and
// the screen's pixels. Runs under Wine with an X server and no window
// manager.
//
//   win32_driver [--gtest_filter=...] <vantrel.exe> <recorder.exe>
//   win32_driver [--gtest_filter=...] --high-contrast <vantrel.exe> <recorder.exe>
//       (the Win32HighContrast tests, in a high-contrast scheme)
//   win32_driver [--gtest_filter=...] --german-desktop <vantrel.exe> <recorder.exe>
//       (the tests of the program on a German desktop, and the captions
//       fitting once more, run in a German locale with Windows' own faces)
//   win32_driver [--gtest_filter=...] --guide <vantrel.exe> <recorder.exe>
//       (the Win32Guide tests, of the program as shipped, which opens the
//       user guide beside it)
//
// The recorder stands in for a browser: it writes the URL it was started
// with (in UTF-8) into a file in its own folder. The program's TEMP folders are made
// in that folder too. Registers and removes its own associations in
// HKEY_CLASSES_ROOT. A GoogleTest program: each test starts the program
// anew, and the exit code says whether all passed.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <io.h>
#include <ole2.h>
#include <string>
#include <vector>
#include <windows.h>

#include <gtest/gtest.h>

#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/modes.h"
#include "window/texts.h"
#include "window/win32/controls.h"
#include "window/win32/desktop.h"
#include "window/win32/window.h"

#include "plan_examples.h"
#include "remote.h"
#include "text_contrast.h"

namespace {

namespace layout = vantrel::layout;
namespace texts = vantrel::texts;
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

// The box colour that goes with a verdict text, in any language.
COLORREF VerdictColour(std::wstring_view verdict) {
  for (const texts::Language &language : texts::kLanguages) {
    if (verdict == Wide((*language.texts)[texts::Text::kTrade])) return vantrel::kLightBlue;
    if (verdict == Wide((*language.texts)[texts::Text::kDontTrade])) return vantrel::kRed;
  }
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

// An action that the form announces, with what it tells.
struct Announced {
  const char *step;
  std::function<void()> act;
  std::wstring told;
};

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

  // Actions that the form announces, each with what it tells.
  std::vector<Announced> AnnouncedSteps() {
    return {
        {"Calculate", [this] { CalculateUpMove(); },
         L"Calculated. Target 1 1.3236, ratio 2.6, Trade. Target 2 1.3618, ratio 4.2, Trade. "
         L"Target 3 1.4236, ratio 6.9, Trade"},
        {"Switch to 2", [this] { p.Click(Named(p, "lbl2")); }, L"2 Decimal Places: empty"},
        {"Switch to 4", [this] { p.Click(Named(p, "lbl4")); },
         L"4 Decimal Places: plan for 1.2, 1.3 shown"},
        {"Clear", [this] { p.Click(Named(p, "lblClear")); }, L"Cleared"},
        {"1,25 typed", [this] { TypeInto(p, Box(p, vantrel::kPA), "1,25"); },
         L"Point A emptied: not a number. Point A now 25"},
    };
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

// The pointer moved over the banner becomes the hand, and the arrow again
// over the logo. The pointers are the program's own handles, which the
// driver can only tell apart: the arrow is the one over a caption label,
// and the I-beam over a box shows that the readings follow the pointer.
TEST_F(Win32Window, HandOverTheBannerOnly) {
  const auto now = [] {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) ? info.hCursor : nullptr;
  };
  // The pointer over the middle of `name` once it is no longer `before`,
  // or when a few seconds have passed: the program sets it when it
  // handles the move.
  const auto over = [&](const char *name, HCURSOR before) {
    p.PointAt(Named(p, name));
    const ULONGLONG end = GetTickCount64() + 5000;
    while (now() == before && GetTickCount64() < end) Sleep(10);
    return now();
  };
  // A click on a caption does nothing, and is handled once it returns.
  p.Click(Named(p, "Label4"));
  const HCURSOR arrow = now();
  const HCURSOR hand = over("Picture1", arrow);
  const HCURSOR logo = over("Image1", hand);
  const HCURSOR beam = over("txtPA", logo);
  Expect(beam != arrow && beam != hand, "over Point A's box: not the I-beam");
  Expect(hand != arrow, "over the banner: the arrow, not the hand");
  Expect(logo == arrow, "over the logo: not the arrow");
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
  // since the last wait; or, when no `event` is wanted, `wait_ms` in all,
  // in which none may come. What it holds then.
  std::wstring WaitFor(const Program &p, HWND region, std::wstring_view text, bool event,
                       DWORD wait_ms = 3000) {
    const DWORD start = GetTickCount();
    std::wstring held;
    do {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      held = p.Text(region);
      if (held == text && event && seen_ > 0) break;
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

// The live region: a shown child of the main window without size.
HWND LiveRegion(const Program &p) {
  const HWND region = p.Control(layout::kControlCount);
  if (!Expect(region, "no live region")) return nullptr;
  Expect(GetDlgCtrlID(region) == vantrel::win32::kLiveRegionId, "the live region's ID");
  Expect(IsWindowVisible(region), "the live region is hidden");
  RECT r;
  GetWindowRect(region, &r);
  Expect(r.right == r.left && r.bottom == r.top, "the live region has a size");
  return region;
}

// Where the notification does not go out, each announcement reaches the
// live region, which tells of it (EVENT_OBJECT_LIVEREGIONCHANGED) to every
// reader; where it does, the live region neither changes nor tells, so
// that nothing is heard twice.
void ExpectLiveRegionTells(const Program &p, LiveRegionEvents &events,
                           const std::vector<Announced> &steps, bool tells) {
  const HWND region = LiveRegion(p);
  if (!region) return;
  for (const auto &step : steps) {
    step.act();
    const std::wstring want = tells ? step.told : L"";
    const std::wstring held = events.WaitFor(p, region, want, tells, tells ? 3000 : 500);
    Expect(held == want, std::string(step.step) + ": the live region holds " + Shown(held));
    Expect(events.Told() == tells,
           std::string(step.step) + ": the live region " + (tells ? "did not tell" : "told too"));
  }
}

// Under Wine's own UI Automation, which has no notification event, the
// live region tells each announcement; the emptied-box notice comes once
// the typing has paused and says what the keys left. The focus stays in
// its box through every click on a button label.
TEST_F(Win32Plans, AnnouncementsReachTheLiveRegion) {
  const bool notifies = UiaNotifies();
  Note(notifies ? "UI Automation notifies here: the live region stays as it is"
                : "no UI Automation notifications here: the live region tells");
  LiveRegionEvents events(p.Main());
  ExpectLiveRegionTells(p, events, AnnouncedSteps(), !notifies);
  const HWND b = Box(p, vantrel::kPB);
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
// the most recent one important, the program's own activity id; the live
// region stays as it is. Where the notification fails, or no UI Automation
// client listens (a reader that listens to WinEvents alone), the live
// region takes over and tells of each. `more` makes the stand-in fail so.
struct UiaSystem {
  const char *name;  // the test's name
  Environment more;
  bool region_tells;
  const char *recorded;  // before each line the stand-in records; null: none raised
};

const UiaSystem kUiaSystems[] = {
    {"Notifies", {}, false, ""},
    {"NotificationFails", {{L"VANTREL_UIA_RAISE", L"fail"}}, true, "failed "},
    {"NoListener", {{L"VANTREL_UIA_LISTENING", L"0"}}, true, nullptr},
};

class Win32Notifications : public Win32Test, public ::testing::WithParamInterface<UiaSystem> {
 protected:
  Win32Notifications() : Win32Test(Env(GetParam().more), Copy()) {}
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
  static Environment Env(const Environment &more) {
    DeleteFileW(Log().c_str());
    Environment env{{L"VANTREL_UIA_LOG", Log()}};
    env.insert(env.end(), more.begin(), more.end());
    return env;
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
  // The notifications that `steps` raise, each line as the stand-in
  // records it after `prefix`.
  static std::vector<std::string> Raised(const std::vector<Announced> &steps,
                                         const std::string &prefix) {
    std::vector<std::string> lines;
    lines.reserve(steps.size());
    for (const auto &step : steps)
      lines.push_back(prefix + "frmVantrel 2 1 Vantrel: " + Utf8(step.told));
    return lines;
  }
  void ExpectNotified(const std::vector<std::string> &wanted) {
    const std::vector<std::string> seen = Notified(wanted.size(), wanted.empty() ? 500 : 3000);
    Expect(seen == wanted, std::to_string(seen.size()) + " notifications" +
                               (seen.empty() ? std::string() : ", the last " + seen.back()));
  }
};

TEST_P(Win32Notifications, EachAnnouncementGoesOutOnce) {
  LiveRegionEvents events(p.Main());
  const auto steps = AnnouncedSteps();
  ExpectLiveRegionTells(p, events, steps, GetParam().region_tells);
  const char *recorded = GetParam().recorded;
  ExpectNotified(recorded ? Raised(steps, recorded) : std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(, Win32Notifications, ::testing::ValuesIn(kUiaSystems),
                         [](const ::testing::TestParamInfo<UiaSystem> &info) {
                           return std::string(info.param.name);
                         });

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

// --- Every way text comes into a box from outside -----------------------

// Point A with all of its text selected, as a user selects it.
void SelectAll(Program &p, HWND box) {
  p.Click(box);
  p.Key(VK_HOME);
  p.Key(VK_END, true);
}

// A way text comes into a box from outside, with `text` at hand.
struct WayIn {
  const char *name;
  void (*enter)(Program &p, HWND box, const std::wstring &text);
};

const WayIn kWaysIn[] = {
    {"CtrlV",
     [](Program &p, HWND box, const std::wstring &text) {
       Expect(vantrel::win32test::SetClipboard(text), "the clipboard refused the text");
       SelectAll(p, box);
       p.Key('V', false, true);
     }},
    {"ShiftInsert",
     [](Program &p, HWND box, const std::wstring &text) {
       Expect(vantrel::win32test::SetClipboard(text), "the clipboard refused the text");
       SelectAll(p, box);
       p.Key(VK_INSERT, true);
     }},
    // The box's own menu, opened with the right button; its Paste chosen
    // by its access key, P.
    {"MenuPaste",
     [](Program &p, HWND box, const std::wstring &text) {
       Expect(vantrel::win32test::SetClipboard(text), "the clipboard refused the text");
       SelectAll(p, box);
       p.RightClick(box);
       if (!Expect(p.WaitForMenu(), "no menu came up")) return;
       p.Key('P');
     }},
    // A screen reader's set-text: Windows' proxies for an edit (oleacc's
    // accValue, UI Automation's ValuePattern.SetValue) send WM_SETTEXT to
    // the box from the reader's process. (Wine 8 has neither proxy.)
    {"SetText",
     [](Program &p, HWND box, const std::wstring &text) {
       SelectAll(p, box);  // no matter: the whole text is replaced
       DWORD_PTR ignored = 0;
       Expect(SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                  SMTO_NORMAL, 30000, &ignored),
              "no answer to WM_SETTEXT");
     }},
};

// Each way goes through the form's paste rule: the text up to its first
// line break, then the change rule; one that the rule would empty is never
// put in, and the form says so at once ("emptied: not a number", where the
// change rule tells what the box holds once the typing has paused). Each
// row after Clear, over Point A's "9", all of it selected.
class Win32WaysIn : public Win32Plans, public ::testing::WithParamInterface<WayIn> {};

TEST_P(Win32WaysIn, ThroughThePasteRule) {
  const std::wstring sevens(40000, L'7');
  // Told: whether the form says that it emptied the box.
  const struct {
    std::wstring text, left;
    bool told;
  } rows[] = {
      {L"1.2\n3", L"1.2", false},
      {L"1.2345\r\n", L"1.2345", false},
      {L"-5", L"-5", false},
      {L"\r1.2", L"", false},  // an empty first line: nothing to tell
      {L"1e5", L"", true},
      {L"0." + sevens, L"0." + sevens, false},
      // Too large for a number. (Not a megabyte: a WM_SETTEXT of one from
      // another process ends the program under Wine 8, whatever it does.)
      {std::wstring(400000, L'7') + L"\n", L"", true},
  };
  const HWND a = Box(p, vantrel::kPA);
  const HWND region = p.Control(layout::kControlCount);
  const bool told_here = !UiaNotifies();  // else the live region stays as it is
  for (const auto &row : rows) {
    p.Click(Named(p, "lblClear"));
    TypeInto(p, a, "9");
    GetParam().enter(p, a, row.text);
    ASSERT_TRUE(p.Sync(30000)) << "no answer 30 s after " << Shown(row.text);
    for (const DWORD start = GetTickCount(); p.Text(a) == L"9" && GetTickCount() - start < 30000;)
      Sleep(20);
    const std::wstring left = p.Text(a);
    Expect(left == row.left,
           Shown(row.text) + " left " + Shown(left) + ", wanted " + Shown(row.left));
    // Read at once: the change rule's notice would come only after the pause.
    const std::wstring told = p.Text(region);
    const std::wstring want = row.told ? L"Point A emptied: not a number" : L"Cleared";
    if (told_here) Expect(told == want, Shown(row.text) + ": the live region holds " + Shown(told));
    for (int box = vantrel::kPB; box < vantrel::kBoxCount; ++box)
      Expect(p.Text(Box(p, box)).empty(), BoxName(box) + " is not empty");
  }
  ExpectNoMessageBox(p);
  // Still works: a plan.
  CalculateUpMove();
  ExpectBoxes(p, Plan(up_move.shown));
}

INSTANTIATE_TEST_SUITE_P(, Win32WaysIn, ::testing::ValuesIn(kWaysIn),
                         [](const ::testing::TestParamInfo<WayIn> &info) {
                           return std::string(info.param.name);
                         });

bool Picture() {
  const DWORD pixel = 0x00FF0000;
  HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, &pixel);
  if (!bitmap || !OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool set = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
  CloseClipboard();
  if (!set) DeleteObject(bitmap);
  return set;
}

bool Nothing() {
  if (!OpenClipboard(nullptr)) return false;
  const bool emptied = EmptyClipboard() != 0;
  CloseClipboard();
  return emptied;
}

// Ctrl+V and Shift+Insert into Point A, "1.2345" with "34" selected: with a
// picture, nothing, or a text that another program holds the clipboard
// open over, the box and its selection stay as they were, as in any edit
// box; an empty text takes the selection's place.
TEST_F(Win32Plans, PasteWithoutText) {
  const struct {
    const char *name;
    bool (*fill)();
    bool held_open;
    const wchar_t *left;
    DWORD start, end;
  } rows[] = {
      {"a picture", Picture, false, L"1.2345", 3, 5},
      {"nothing", Nothing, false, L"1.2345", 3, 5},
      {"a text held open", [] { return vantrel::win32test::SetClipboard(L"77"); }, true, L"1.2345",
       3, 5},
      {"an empty text", [] { return vantrel::win32test::SetClipboard(L""); }, false, L"1.25", 3, 3},
  };
  const HWND a = Box(p, vantrel::kPA);
  for (const bool insert : {false, true}) {
    for (const auto &row : rows) {
      const std::string way = std::string(insert ? "Shift+Insert" : "Ctrl+V") + " with " + row.name;
      p.Empty(a);
      p.Type(L"1.2345");
      p.Key(VK_HOME);
      for (int i = 0; i < 3; ++i) p.Key(VK_RIGHT);
      for (int i = 0; i < 2; ++i) p.Key(VK_RIGHT, true);
      if (!Expect(row.fill(), way + ": the clipboard could not be filled")) continue;
      const bool opened = row.held_open && OpenClipboard(nullptr);
      Expect(opened == row.held_open, way + ": the driver could not hold the clipboard open");
      if (insert)
        p.Key(VK_INSERT, true);
      else
        p.Key('V', false, true);
      if (opened) CloseClipboard();
      const std::wstring left = p.Text(a);
      DWORD_PTR selection = 0;
      SendMessageTimeoutW(a, EM_GETSEL, 0, 0, SMTO_NORMAL, 5000, &selection);
      Expect(left == row.left, way + ": Point A " + Shown(left));
      Expect(LOWORD(selection) == row.start && HIWORD(selection) == row.end,
             way + ": the selection is " + std::to_string(LOWORD(selection)) + " to " +
                 std::to_string(HIWORD(selection)));
    }
  }
  ExpectNoMessageBox(p);
}

// A drop target that takes nothing: what RegisterDragDrop needs.
class RefusingTarget final : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override {
    if (!out) return E_POINTER;
    *out = IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget) ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }  // lives on the stack
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject *, DWORD, POINTL, DWORD *effect) override {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD *effect) override {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject *, DWORD, POINTL, DWORD *effect) override {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
};

// The window property by which RegisterDragDrop marks a drop target.
constexpr wchar_t kDropTarget[] = L"OleDropTargetInterface";

// No box takes a drop: none accepts dropped files (WS_EX_ACCEPTFILES) or
// is an OLE drop target, so no text comes in by dragging, and none is
// moved out of another program. (That the property marks a drop target is
// seen first on a window of the driver's own.)
TEST_F(Win32Plans, NoBoxTakesADrop) {
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  HWND own =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  RefusingTarget target;
  const bool registered = SUCCEEDED(RegisterDragDrop(own, &target));
  Expect(registered && GetPropW(own, kDropTarget), "RegisterDragDrop marks no window so");
  if (registered) RevokeDragDrop(own);
  DestroyWindow(own);
  OleUninitialize();
  for (int box = 0; box < vantrel::kBoxCount; ++box) {
    const HWND w = Box(p, box);
    Expect(!(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES), BoxName(box) + " takes files");
    Expect(!GetPropW(w, kDropTarget), BoxName(box) + " is a drop target");
  }
}

// Close with a plan on screen ends the program with exit code 0, asking
// nothing.
TEST_F(Win32Plans, CloseWithAPlanEndsWithZero) {
  CalculateUpMove();
  p.Click(Named(p, "lblClose"));
  if (ExitsWithZero(p)) return;
  ExpectNoMessageBox(p);
}

// --- The window in German, and every caption fitting its control ----------

// The ways the program comes to speak German: told so by VANTREL_LANG, or
// finding the user's UI language German (which Wine takes from the
// locale, LC_ALL over LC_MESSAGES and LANG, that the program starts in).
struct Language {
  const char *name;
  Environment env;
  const texts::Catalogue *texts;
};
// (A variable the driver sets for the program changes no locale there:
// Wine starts each program in the locale of the process that starts it,
// and the UiLanguage tests run only with --german-desktop, in a German
// locale.)
const Language kGerman[] = {
    {"VantrelLang", {{L"VANTREL_LANG", L"de"}}, &texts::kGerman},
    {"UiLanguage", {}, &texts::kGerman},
};
std::string LanguageName(const ::testing::TestParamInfo<Language> &info) { return info.param.name; }

class Win32German : public Win32Test, public ::testing::WithParamInterface<Language> {
 protected:
  Win32German() : Win32Test(GetParam().env) {}
  const texts::Catalogue &german = *GetParam().texts;
};

// Every control's caption as the German table gives it, fr2 the German
// 4-decimal caption that Load puts there; the title stays "Vantrel".
TEST_P(Win32German, CaptionsInGerman) {
  Expect(p.Text(p.Main()) == L"Vantrel", "title " + Shown(p.Text(p.Main())));
  const auto table = layout::Controls(german);
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = table[static_cast<std::size_t>(i)];
    const std::wstring caption =
        i == layout::kFr2 ? Wide(german[texts::Text::kFourDecimalPlaces]) : Wide(c.caption);
    const std::wstring seen = p.Text(p.Control(i));
    Expect(seen == caption,
           std::string(c.name) + " reads " + Shown(seen) + ", wanted " + Shown(caption));
  }
  p.Click(Named(p, "lbl2"));
  const std::wstring two = Wide(german[texts::Text::kTwoDecimalPlaces]);
  Expect(p.Text(Named(p, "fr2")) == two, "fr2 reads " + Shown(p.Text(Named(p, "fr2"))));
}

// Calculate with the boxes empty: Missing Values in German; then a plan
// with both verdicts, "Trade" and "Kein Trade" on their colours.
TEST_P(Win32German, MissingValuesAndAPlan) {
  p.Click(Named(p, "lblCal"));
  ExpectMessageBox(p, Wide(german[texts::Text::kMissingValuesTitle]),
                   Wide(german[texts::Text::kMissingValuesText]), false);
  const vantrel::testing::PlanExample &plan = Example("ratio_shown_2_4");
  TypePoints(p, plan);
  p.Click(Named(p, "lblCal"));
  ExpectNoMessageBox(p);
  Texts want = Plan(plan.shown);
  for (int box = vantrel::kYN1; box <= vantrel::kYN3; ++box) {
    std::wstring &verdict = want[static_cast<std::size_t>(box)];
    verdict = Wide(german[verdict == Wide(vantrel::testing::kTradeText) ? texts::Text::kTrade
                                                                        : texts::Text::kDontTrade]);
  }
  ExpectBoxes(p, want);
}

INSTANTIATE_TEST_SUITE_P(, Win32German, ::testing::ValuesIn(kGerman), LanguageName);

// The size `text` takes drawn in `font` of the table as the window asks for
// it (at 96 dpi), within `room`: one that wraps is broken at its spaces
// within the room's width, as a static with SS_CENTER draws it; any other
// stays on one line. The larger of what the font measures and the pixels
// it draws: a face drawn without anti-aliasing can reach past its advance.
// `face` gets the face drawn.
SIZE Needs(const layout::Font &font, std::wstring_view text, SIZE room, bool wraps,
           std::wstring &face) {
  const LOGFONTW asked = vantrel::win32::FontAsked(font, vantrel::win32::kBaseDpi);
  HFONT made = CreateFontIndirectW(&asked);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old_font = SelectObject(dc, made);
  wchar_t drawn[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, drawn);
  face = drawn;
  const int length = static_cast<int>(text.size());
  const UINT flags = DT_NOPREFIX | (wraps ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE | DT_LEFT);
  SIZE need{};
  if (wraps) {
    RECT r{0, 0, room.cx, 0};
    DrawTextW(dc, text.data(), length, &r, DT_CALCRECT | flags);
    need = {r.right - r.left, r.bottom - r.top};
  } else {
    GetTextExtentPoint32W(dc, text.data(), length, &need);
  }
  // Drawn black on white, with room to spare on the right and below.
  const int width = std::max(room.cx, need.cx) + 64, height = std::max(room.cy, need.cy) + 32;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT at{0, 0, wraps ? room.cx : width, height};
    DrawTextW(dc, text.data(), length, &at, DT_NOCLIP | flags);
    GdiFlush();
    const auto *pixel = static_cast<const DWORD *>(bits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((pixel[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] &
             0xFFFFFF) != 0xFFFFFF) {
          need.cx = std::max<LONG>(need.cx, x + 1);
          need.cy = std::max<LONG>(need.cy, y + 1);
        }
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
  }
  SelectObject(dc, old_font);
  DeleteDC(dc);
  DeleteObject(made);
  return need;
}

class Win32CaptionsFit : public Win32Test, public ::testing::WithParamInterface<Language> {
 protected:
  Win32CaptionsFit() : Win32Test(GetParam().env) {}
};

// Every caption the window shows, read from its window, measured in its
// control's font against the room inside the control: a label's client
// area, a frame's top edge from the caption's inset to the etched right
// edge (the caption is drawn a pixel in from either end of its band), and
// both verdicts of the language within every verdict box's text margins,
// whatever a plan shows there. Hidden controls (Switch to 4) too.
TEST_P(Win32CaptionsFit, EveryCaptionFitsItsControl) {
  const auto table = layout::Controls(*GetParam().texts);
  const auto check = [](const layout::Control &c, std::wstring_view text, SIZE room, bool wraps) {
    std::wstring face;
    const SIZE need = Needs(c.font, text, room, wraps, face);
    const std::string line = std::string(c.name) + " " + Shown(text) + " in " + Utf8(face) + ": " +
                             std::to_string(need.cx) + " x " + std::to_string(need.cy) + " px in " +
                             std::to_string(room.cx) + " x " + std::to_string(room.cy);
    if (Expect(need.cx <= room.cx && need.cy <= room.cy, line + ": CLIPPED")) Note(line);
  };
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = table[static_cast<std::size_t>(i)];
    const HWND w = p.Control(i);
    RECT client{};
    GetClientRect(w, &client);
    const SIZE inside{client.right, client.bottom};
    switch (c.kind) {
      case layout::Kind::kFrame: {
        const int edge = 2, pad = 1;
        const SIZE room{inside.cx - vantrel::win32::kFrameCaptionInset - 2 * pad - edge, inside.cy};
        check(c, p.Text(w), room, false);
        // The frame that names the mode, under every mode's caption.
        if (i == layout::kFr2)
          for (const vantrel::Mode &mode : vantrel::kModes)
            if (const std::wstring caption = Wide((*GetParam().texts)[mode.caption]);
                caption != p.Text(w))
              check(c, caption, room, false);
        break;
      }
      case layout::Kind::kCaption:
      case layout::Kind::kHeader:
      case layout::Kind::kButton:
        check(c, p.Text(w), inside, c.wraps);
        break;
      case layout::Kind::kVerdict:
        for (const texts::Text verdict : {texts::Text::kTrade, texts::Text::kDontTrade})
          check(c, Wide((*GetParam().texts)[verdict]),
                {inside.cx - 2 * layout::kValueTextMarginX, inside.cy}, false);
        break;
      default:
        break;
    }
  }
}

const Language kLanguages[] = {
    {"English", {{L"VANTREL_LANG", L"en"}}, &texts::kEnglish},
    kGerman[0],
};
INSTANTIATE_TEST_SUITE_P(, Win32CaptionsFit, ::testing::ValuesIn(kLanguages), LanguageName);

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

// With a browser: the page URL opened once, no message, no probe left;
// also with a TEMP folder named in a script the ANSI code page may not
// spell ("\u0141" is not in the Western code page 1252, nor Cyrillic or
// Greek), which the probe goes to the shell in as it is.
TEST_F(Win32Banner, OpensThePageOnce) {
  Expect(Associate(recorder_file), "could not associate the recorder");
  for (const wchar_t *name : {L"temp", L"\u0141ukasz", L"\u0416\u0435\u043d\u044f",
                              L"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2"}) {
    const std::wstring folder = NewFolder(records + L"\\" + name);
    Note("TEMP " + Utf8(folder) + ", code page " + std::to_string(GetACP()));
    Program p(program_file, kClass, TempIs(folder));
    ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
    Records opened(records);
    ProbeWatch watch(folder);
    p.Click(Named(p, "Picture1"));
    const auto urls = opened.Wait(5000, 1000);
    Expect(urls.size() == 1, "the recorder was started " + std::to_string(urls.size()) + " times");
    for (const auto &u : urls) Expect(u == Utf8(url), "it got " + u);
    ExpectNoMessageBox(p);
    ExpectProbeGone(watch, folder);
    p.Click(Named(p, "lblClose"));
    ExitsWithZero(p);
  }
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

// The program as shipped (no publisher's page: the banner opens the
// guide), copied with the guide into a folder, and its banner clicked with
// .htm and .html associated with the recorder, with .html only, and with
// .htm only: the probe is of the kind of file the guide is, .html, in
// every folder, whatever the code page, so the guide opens in the first
// two and there is no browser for it in the third. Wine turns the guide's
// file: URL back into a path before it starts the handler, so the recorder
// is handed the guide's path (in UTF-8, as it records).
struct GuideFolder {
  const char *name;     // the test's name
  std::wstring folder;  // under the recorder's folder; empty: the program's own
};

// The folder's length, in characters, that the long path is given: the
// guide's path then 251. (Wine 8's ShellExecute finds no program for a
// file of 256 characters or more, where Windows goes up to MAX_PATH.)
constexpr std::size_t kLongFolder = 240;

std::vector<GuideFolder> GuideFolders() {
  return {
      {"ProgramFolder", L""},
      {"PercentEncoded", L"Vantrel #1 \u00e9"},
      {"Cyrillic", L"\u0422\u043e\u0440\u0433\u043e\u0432\u043b\u044f"},
      {"Greek", L"\u03a3\u03c5\u03bd\u03b1\u03bb\u03bb\u03b1\u03b3\u03ad\u03c2"},
      {"Haendler", L"H\u00e4ndler"},
      {"Lodz", L"\u0141\u00f3d\u017a"},
      // Short (8.3) names longer than the long ones.
      {"NestedCyrillic", L"\u0416\\\u0416\\\u0416\\\u0416\\\u0416"},
      // Cyrillic names filled up to kLongFolder characters in all.
      {"LongPath", L"\u0414\u043b\u0438\u043d\u043d\u044b\u0439 \u043f\u0443\u0442\u044c "},
  };
}

class Win32Guide : public ::testing::TestWithParam<GuideFolder> {
 protected:
  void SetUp() override { Dissociate(); }
  void TearDown() override { Dissociate(); }

  static bool Associate(bool htm, bool html) {
    Dissociate();
    const std::wstring command = L"\"" + recorder_file + L"\" \"%1\"";
    bool ok = SetValue(L"VantrelTest.htm\\shell\\open\\command", nullptr, command);
    if (htm) ok = ok && SetValue(L".htm", nullptr, L"VantrelTest.htm");
    if (html) ok = ok && SetValue(L".html", nullptr, L"VantrelTest.htm");
    return ok;
  }

  // The program and its guide in the folder `GetParam()` names, made as
  // needed, one level after another.
  std::wstring Program() const {
    std::wstring under = GetParam().folder;
    if (under.empty()) return program_file;
    if (std::string_view(GetParam().name) == "LongPath") {
      // Folders of 60 characters, the last one cut to fit; none ends in a
      // blank, which Windows drops from a name.
      const std::wstring part = under;
      under.clear();
      const auto end_folder = [&under] {
        if (under.back() == L' ' || under.back() == L'\\') under.back() = L'x';
      };
      while (records.size() + 1 + under.size() < kLongFolder) {
        if (!under.empty()) under += L'\\';
        for (std::size_t i = 0; i < 60; ++i) under += part[i % part.size()];
        end_folder();
      }
      under.resize(kLongFolder - records.size() - 1);
      end_folder();
    }
    std::wstring folder = records;
    for (std::size_t at = 0; at <= under.size();) {
      const std::size_t end = std::min(under.find(L'\\', at), under.size());
      folder += L"\\" + under.substr(at, end - at);
      CreateDirectoryW(folder.c_str(), nullptr);
      at = end + 1;
    }
    for (const wchar_t *file : {L"\\vantrel.exe", L"\\guide.html"})
      Expect(CopyFileW((Folder(program_file) + file).c_str(), (folder + file).c_str(), FALSE),
             "could not copy " + Utf8(file) + " into " + Utf8(folder));
    return folder + L"\\vantrel.exe";
  }

  const std::wstring records = Folder(recorder_file);
  const std::wstring temp = NewFolder(records + L"\\temp");
};

TEST_P(Win32Guide, OpensTheGuideBesideTheProgram) {
  const std::wstring exe = Program();
  const std::wstring guide = Folder(exe) + L"\\guide.html";
  Note("from " + Utf8(Folder(exe)) + " (" + std::to_string(guide.size()) +
       " characters to the guide), code page " + std::to_string(GetACP()));
  vantrel::win32test::Program p(exe, kClass, TempIs(temp));
  ASSERT_TRUE(p.Main()) << "no visible frmVantrel window";
  // Each click checks afresh: the associations change between them.
  const struct {
    const char *associated;
    bool htm, html;
  } rows[] = {
      {".htm and .html", true, true}, {".html only", false, true}, {".htm only", true, false}};
  for (const auto &row : rows) {
    const std::string with = std::string(" with ") + row.associated + " associated";
    if (!Expect(Associate(row.htm, row.html), "could not associate the recorder" + with)) continue;
    Records opened(records);
    p.Click(Named(p, "Picture1"));
    if (row.html) {
      const auto urls = opened.Wait(15000, 500);
      Expect(urls.size() == 1,
             "the recorder was started " + std::to_string(urls.size()) + " times" + with);
      for (const auto &u : urls)
        Expect(SameFile(Wide(u), guide), "it got '" + u + "', not " + Utf8(guide) += with);
      ExpectNoMessageBox(p);
    } else {
      ExpectMessageBox(p, L"Browser Not Found", L"Could not find associated browser", true);
      const auto urls = opened.Wait(500, 0);
      Expect(urls.empty(), "something was opened" + with + ": " + (urls.empty() ? "" : urls[0]));
    }
  }
  p.Click(Named(p, "lblClose"));
  ExitsWithZero(p);
}

INSTANTIATE_TEST_SUITE_P(, Win32Guide, ::testing::ValuesIn(GuideFolders()),
                         [](const ::testing::TestParamInfo<GuideFolder> &info) {
                           return std::string(info.param.name);
                         });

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
  const char *suite = mode == L"--high-contrast"    ? "Win32HighContrast.*"
                      : mode == L"--german-desktop" ? "Win32German.*/UiLanguage:Win32CaptionsFit.*"
                      : mode == L"--guide"          ? "Win32Guide.*"
                                                    : nullptr;
  const bool standard = argc == 3 && !std::wstring_view(argv[1]).starts_with(L"--");
  if (!standard && !suite) {
    std::printf(
        "usage: win32_driver [--gtest_filter=...] <vantrel.exe> <recorder.exe>\n"
        "       win32_driver [--gtest_filter=...] --high-contrast <vantrel.exe> <recorder.exe>\n"
        "       win32_driver [--gtest_filter=...] --german-desktop <vantrel.exe> <recorder.exe>\n"
        "       win32_driver [--gtest_filter=...] --guide <vantrel.exe as shipped> "
        "<recorder.exe>\n");
    return 2;
  }
  program_file = argv[argc - 2];
  recorder_file = argv[argc - 1];
  // The high-contrast tests need the scheme set before Wine starts, the
  // German desktop's a German locale, the guide's the program as shipped:
  // by default each run takes only its own, and a run in the standard mode
  // never takes theirs.
  std::string filter = GTEST_FLAG_GET(filter);
  if (suite && filter == "*")
    filter = suite;
  else if (standard)
    filter += std::string(filter.find('-') == std::string::npos ? "-" : ":") +
              "Win32HighContrast.*:Win32Guide.*:Win32German.*/UiLanguage";
  GTEST_FLAG_SET(filter, filter);
  return RUN_ALL_TESTS();
}
