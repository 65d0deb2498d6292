// The form driven through a view that records what it is told and reports
// text changes as a toolkit does: synchronously, inside the assignment.
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arith/numtext.h"
#include "window/frmvantrel.h"
#include "window/layout.h"

#include "plan_examples.h"
#include "recording_shell.h"
#include "recording_view.h"

namespace {

using vantrel::BoxValues;
using vantrel::FrmVantrel;
using vantrel::View;
namespace layout = vantrel::layout;

using vantrel::testing::BoxName;
using vantrel::testing::RecordingView;

BoxValues Expected(const vantrel::testing::PlanExample &e) {
  BoxValues v;
  for (std::size_t i = 0; i < v.text.size(); ++i) v.text[i] = e.shown[i];
  for (std::size_t i = 0; i < 3; ++i)
    v.verdict_color[i] =
        v.text[vantrel::kYN1 + i] == vantrel::kTrade ? vantrel::kLightBlue : vantrel::kRed;
  return v;
}

using vantrel::testing::Example;

const BoxValues kEmpty{};  // twenty empty texts, three white verdicts

class FormTest : public ::testing::Test {
 protected:
  FormTest() : form_(view_, shell_, probe_folder_) {
    view_.form = &form_;
    std::filesystem::create_directories(probe_folder_);
    form_.Load();
  }
  ~FormTest() override { std::filesystem::remove_all(probe_folder_); }

  void Click(std::string_view name) { form_.Clicked(layout::IndexOf(name)); }
  void Points(const char *a, const char *b, const char *c) {
    view_.Type(vantrel::kPA, a);
    view_.Type(vantrel::kPB, b);
    view_.Type(vantrel::kPC, c);
  }
  void Calculate(const vantrel::testing::PlanExample &e) {
    Points(e.typed[0], e.typed[1], e.typed[2]);
    Click("lblCal");
  }
  bool Visible(std::string_view name) const {
    return view_.visible[static_cast<std::size_t>(layout::IndexOf(name))];
  }
  const std::string &Fr2() const { return view_.caption[static_cast<std::size_t>(layout::kFr2)]; }

  // A folder of its own: CTest runs the cases as parallel processes.
  const std::filesystem::path probe_folder_ =
      std::filesystem::temp_directory_path() /
      ("vantrel-form-" + std::to_string(std::random_device{}()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  vantrel::testing::RecordingShell shell_;
  RecordingView view_;
  FrmVantrel form_;
};

TEST_F(FormTest, LoadSetsTheFourDecimalModeEmptyAndWhite) {
  EXPECT_EQ(form_.DecPlace(), vantrel::kMask4);
  EXPECT_TRUE(Visible("lbl2"));
  EXPECT_FALSE(Visible("lbl4"));
  EXPECT_EQ(Fr2(), "4 Decimal Places");
  EXPECT_EQ(view_.Shown(), kEmpty);
  // The boxes were empty already: emptying them again changed nothing.
  for (const auto &entry : view_.log) EXPECT_FALSE(entry.starts_with("set ")) << entry;
}

class FormExampleTest : public FormTest,
                        public ::testing::WithParamInterface<vantrel::testing::PlanExample> {};

TEST_P(FormExampleTest, ShowsThePlanAndHoldsIt) {
  const auto &e = GetParam();
  if (e.two_decimals) Click("lbl2");
  Calculate(e);
  EXPECT_EQ(view_.Shown(), Expected(e));
  EXPECT_TRUE(view_.messages.empty());
  // Held: away and back brings it again, colours included.
  Click(e.two_decimals ? "lbl4" : "lbl2");
  Click(e.two_decimals ? "lbl2" : "lbl4");
  EXPECT_EQ(view_.Shown(), Expected(e));
}

INSTANTIATE_TEST_SUITE_P(Examples, FormExampleTest,
                         ::testing::ValuesIn(vantrel::testing::kPlanExamples),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(FormTest, EachModeKeepsItsOwnPlan) {
  Calculate(Example("up_move_empty_C_4"));
  Click("lbl2");
  EXPECT_EQ(form_.DecPlace(), vantrel::kMask2);
  EXPECT_FALSE(Visible("lbl2"));
  EXPECT_TRUE(Visible("lbl4"));
  EXPECT_EQ(Fr2(), "2 Decimal Places");
  EXPECT_EQ(view_.Shown(), kEmpty);  // nothing recalculated
  Calculate(Example("up_move_empty_C_2"));
  Click("lbl4");
  EXPECT_EQ(Fr2(), "4 Decimal Places");
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_4")));

  // Typed but not calculated, and a result edited by hand: both lost.
  view_.Enter(vantrel::kPA, "7");
  view_.Enter(vantrel::kRew2, "edited");
  Click("lbl2");
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_2")));
}

TEST_F(FormTest, ClearEmptiesTheWindowAndOnlyTheCurrentModesHeldSet) {
  Calculate(Example("up_move_empty_C_4"));
  Click("lbl2");
  Calculate(Example("up_move_empty_C_2"));
  Click("lblClear");
  EXPECT_EQ(view_.Shown(), kEmpty);
  Click("lbl4");
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_4")));
  Click("lblClear");
  EXPECT_EQ(view_.Shown(), kEmpty);
  Click("lbl2");
  EXPECT_EQ(view_.Shown(), kEmpty);
  Click("lbl4");
  EXPECT_EQ(view_.Shown(), kEmpty);
}

// Clear keeps the mode: a plan after it is made and held in the 2-decimal
// mode, which the switch still leaves for the 4-decimal one.
TEST_F(FormTest, ClearInTheTwoDecimalModeThenCalculateStaysInIt) {
  Calculate(Example("up_move_empty_C_4"));
  Click("lbl2");
  Click("lblClear");
  EXPECT_EQ(form_.DecPlace(), vantrel::kMask2);
  EXPECT_TRUE(Visible("lbl4"));
  Calculate(Example("up_move_empty_C_2"));
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_2")));
  Click("lbl4");
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_4")));
  Click("lbl2");
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_2")));
}

TEST_F(FormTest, MissingPointAOrBTellsTheUserAndChangesNothing) {
  for (const auto &[a, b] : {std::pair{"", "1.3"}, {"1.2", ""}, {"", ""}}) {
    SCOPED_TRACE(std::string(a) + "/" + b);
    Calculate(Example("up_move_empty_C_4"));
    view_.Enter(vantrel::kPA, a);
    view_.Enter(vantrel::kPB, b);
    view_.Enter(vantrel::kPC, "1.25");
    const BoxValues before = view_.Shown();
    view_.messages.clear();
    Click("lblCal");
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].text, "Please enter all three Chart Values");
    EXPECT_EQ(view_.messages[0].title, "Missing Values");
    EXPECT_EQ(view_.messages[0].icon, View::Icon::kNone);
    EXPECT_EQ(view_.Shown(), before);
    Click("lbl2");
    Click("lbl4");
    EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_4")));  // nothing was held
    Click("lblClear");
  }
}

TEST_F(FormTest, ChangeRuleKeepsPointBoxesEmptyOrNumeric) {
  const struct {
    const char *keys, *text;
  } cases[] = {{"a", ""},      {"12a", ""},  {"12a3", "3"}, {"-5", "5"}, {".5", "5"},
               {"0.5", "0.5"}, {"1.", "1."}, {"1.2.", ""},  {"1 ", ""}};
  for (const auto &c : cases) {
    for (int box : {vantrel::kPA, vantrel::kPB, vantrel::kPC}) {
      view_.Enter(box, "");
      view_.Type(box, c.keys);
      EXPECT_EQ(view_.text[static_cast<std::size_t>(box)], c.text)
          << c.keys << " in " << BoxName(box);
    }
  }
  view_.Enter(vantrel::kPA, "-5");  // pasted whole
  EXPECT_EQ(view_.text[vantrel::kPA], "-5");
  view_.Enter(vantrel::kRatio2, "abc");  // the result boxes take anything
  EXPECT_EQ(view_.text[vantrel::kRatio2], "abc");
}

TEST_F(FormTest, ChangeRuleEmptiesOnceAndEndsOnTheEmptyText) {
  const auto sets = [&] {
    std::vector<std::string> out;
    for (const auto &entry : view_.log)
      if (entry.starts_with("set ")) out.push_back(entry);
    view_.log.clear();
    return out;
  };
  view_.Type(vantrel::kPA, "12");
  sets();
  // "12a" rejected: one assignment of "", whose own change finds the box
  // empty, rejects that too, and assigns nothing more.
  view_.Type(vantrel::kPA, "a");
  EXPECT_EQ(sets(), std::vector<std::string>{"set txtPA "});
  // Deleting the last digit: the rule runs once and assigns nothing.
  view_.Type(vantrel::kPA, "5");
  view_.Enter(vantrel::kPA, "");
  EXPECT_TRUE(sets().empty());
  // A toolkit reporting a change that is none: ignored.
  view_.Enter(vantrel::kPB, "abc");
  EXPECT_EQ(sets(), std::vector<std::string>{"set txtPB "});
  form_.Changed(vantrel::kPB);
  EXPECT_TRUE(sets().empty());
}

// A paste as the views take it: the text up to its first line break; one
// that the change rule would empty is emptied at once, with the word a
// screen reader gets when the rule empties a box; the result boxes take
// anything.
TEST_F(FormTest, PasteTakesItsFirstLineAsTheChangeRuleJudgesIt) {
  const struct {
    const char *pasted, *text;
    bool taken;
    std::vector<std::string> announced;
  } cases[] = {
      {"1.2345\n", "1.2345", true, {}}, {"1.2345\r\n", "1.2345", true, {}},
      {"1.2345\r", "1.2345", true, {}}, {"1.2\n3", "1.2", true, {}},
      {"\n1.2", "", false, {}},         {"-5\n", "-5", true, {}},
      {"-5", "-5", true, {}},           {"1.2x\n3", "", false, {"Point A emptied: not a number"}},
  };
  for (const auto &c : cases) {
    view_.Enter(vantrel::kPA, "9");
    view_.announced.clear();
    // In place of the whole text, as a paste over a selection.
    const std::string line(FrmVantrel::PastedLine(c.pasted));
    const bool taken = form_.TakesPaste(vantrel::kPA, line);
    if (taken) view_.Enter(vantrel::kPA, line);
    EXPECT_EQ(taken, c.taken) << c.pasted;
    EXPECT_EQ(view_.text[vantrel::kPA], c.text) << c.pasted;
    EXPECT_EQ(view_.announced, c.announced) << c.pasted;
  }
  EXPECT_TRUE(form_.TakesPaste(vantrel::kRatio1, "abc"));
  EXPECT_EQ(FrmVantrel::PastedLine(std::string(1 << 20, '7') + "\n").size(), 1u << 20);
}

TEST_F(FormTest, ChangeRuleRunsInsideThePlansPointRenderings) {
  Points("1", "2", "");
  view_.log.clear();
  Click("lblCal");
  const auto at = [&](const std::string &entry) {
    const auto it = std::find(view_.log.begin(), view_.log.end(), entry);
    EXPECT_NE(it, view_.log.end()) << entry;
    return it;
  };
  // Each rendered Point text is read by its box's change rule right after it
  // is set, before the plan goes on.
  for (const char *set : {"set txtPA 1.", "set txtPB 2.", "set txtPC 1.618"}) {
    const auto it = at(set);
    ASSERT_NE(it + 1, view_.log.end());
    EXPECT_EQ(*(it + 1), "read " + std::string(set).substr(4, 5)) << set;
  }
  EXPECT_LT(at("set txtPB 2."), at("set txttrace1 1.618"));
  EXPECT_EQ(view_.Shown(), Expected(Example("whole_numbers_4")));
}

TEST_F(FormTest, PlanTooLargeStopsAtItsStepAndHoldsNothing) {
  Calculate(Example("whole_numbers_4"));
  const std::string big = "1" + std::string(308, '0');
  view_.Enter(vantrel::kPA, "-" + big);
  view_.Enter(vantrel::kPB, big);
  view_.Enter(vantrel::kPC, "");
  view_.messages.clear();
  Click("lblCal");
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_EQ(view_.messages[0].title, "Calculation Failed");
  EXPECT_EQ(view_.messages[0].icon, View::Icon::kWarning);
  EXPECT_EQ(view_.text[vantrel::kPA], "-" + big + ".");  // rendered before B - A overflowed
  EXPECT_EQ(view_.text[vantrel::kTrace1], "1.618");      // later boxes untouched
  Click("lbl2");
  Click("lbl4");
  EXPECT_EQ(view_.Shown(), Expected(Example("whole_numbers_4")));
}

TEST_F(FormTest, CloseUnloadsAndPassiveControlsDoNothing) {
  Calculate(Example("up_move_empty_C_4"));
  view_.log.clear();
  for (std::string_view name :
       {"fr2", "Frame1", "Frame4", "Label4", "Label18", "Image1", "txtRisk1"})
    Click(name);
  EXPECT_EQ(view_.Shown(), Expected(Example("up_move_empty_C_4")));
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_FALSE(view_.unloaded);
  Click("lblClose");
  EXPECT_TRUE(view_.unloaded);
  EXPECT_TRUE(view_.messages.empty());
}

TEST_F(FormTest, BannerOpensThePageOrTellsWhy) {
  const struct {
    vantrel::shell::ResultCode find_code;
    const char *path;
    vantrel::shell::ResultCode open_code;
    const char *text, *title;
  } cases[] = {
      {33, "C:\\browser.exe", 33, nullptr, nullptr},
      {31, "", 33, "Could not find associated browser", "Browser Not Found"},
      {33, "   ", 33, "Could not find associated browser", "Browser Not Found"},
      {32, "C:\\browser.exe", 33, "Could not find associated browser", "Browser Not Found"},
      {33, "C:\\browser.exe", 32, "Webpage could not be opened", "URL FAILED"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.find_code) + " " + std::to_string(c.open_code));
    shell_.finds.clear();
    shell_.opens.clear();
    shell_.find_code = c.find_code;
    shell_.find_writes = c.path;
    shell_.open_code = c.open_code;
    view_.messages.clear();
    Click("Picture1");
    ASSERT_EQ(shell_.finds.size(), 1u);
    EXPECT_EQ(shell_.finds[0].content, "\"<HTML> <\\HTML>\"\r\n");
    EXPECT_TRUE(std::filesystem::is_empty(probe_folder_)) << "the probe file was left behind";
    const bool found = c.find_code > 32 &&
                       std::string_view(c.path).find_first_not_of(' ') != std::string_view::npos;
    ASSERT_EQ(shell_.opens.size(), found ? 1u : 0u);
    if (found) {
      const auto &open = shell_.opens[0];
      EXPECT_EQ(open.window, 0x5150u);
      EXPECT_EQ(open.verb, "open");
      EXPECT_EQ(open.file, FrmVantrel::PageUrl());
      EXPECT_TRUE(open.parameters && open.parameters_text.empty());
      EXPECT_TRUE(open.directory && open.directory_text.empty());
      EXPECT_EQ(open.show, 1);
    }
    if (c.text) {
      ASSERT_EQ(view_.messages.size(), 1u);
      EXPECT_EQ(view_.messages[0].text, c.text);
      EXPECT_EQ(view_.messages[0].title, c.title);
      EXPECT_EQ(view_.messages[0].icon, View::Icon::kWarning);
    } else {
      EXPECT_TRUE(view_.messages.empty());
    }
  }
}

// A desktop with no program for HTML files that opens web addresses by
// their scheme: it is asked about the page only after the probe found
// nothing, and then the page opens.
TEST_F(FormTest, BannerOpensAWebAddressByItsSchemesHandler) {
  for (const bool handler : {true, false}) {
    SCOPED_TRACE(handler ? "a handler" : "none");
    shell_.finds.clear();
    shell_.opens.clear();
    shell_.web_asked.clear();
    view_.messages.clear();
    shell_.find_code = vantrel::shell::kNoAssociation;
    shell_.web_handler = handler;
    Click("Picture1");
    ASSERT_EQ(shell_.finds.size(), 1u);
    EXPECT_EQ(shell_.web_asked, std::vector<std::string>{std::string(FrmVantrel::PageUrl())});
    EXPECT_EQ(shell_.opens.size(), handler ? 1u : 0u);
    ASSERT_EQ(view_.messages.size(), handler ? 0u : 1u);
    if (!handler) {
      EXPECT_EQ(view_.messages[0].title, "Browser Not Found");
    }
  }
  shell_.find_code = 33;  // a program for HTML files: no need to ask
  shell_.find_writes = "C:\\browser.exe";
  shell_.web_asked.clear();
  Click("Picture1");
  EXPECT_TRUE(shell_.web_asked.empty());
}

// Every message is the last thing its event does: a browser's dialog
// returns at once and stays open, and the form must not go on meanwhile.
TEST_F(FormTest, EachMessageIsTheLastStepOfItsEvent) {
  const std::string big = "1" + std::string(308, '0');
  const struct {
    const char *title;
    std::array<std::string, 3> points;
    const char *control;
    vantrel::shell::ResultCode find_code, open_code;
  } cases[] = {
      {"Missing Values", {"", "1.3", ""}, "lblCal", 33, 33},
      {"Calculation Failed", {"-" + big, big, ""}, "lblCal", 33, 33},
      {"Browser Not Found", {"", "", ""}, "Picture1", 31, 33},
      {"URL FAILED", {"", "", ""}, "Picture1", 33, 32},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.title);
    Click("lblClear");
    for (int box = vantrel::kPA; box <= vantrel::kPC; ++box)
      view_.Enter(box, c.points[static_cast<std::size_t>(box)]);
    shell_.find_code = c.find_code;
    shell_.find_writes = "C:\\browser.exe";
    shell_.open_code = c.open_code;
    view_.messages.clear();
    view_.message_open = false;
    view_.calls_after_message = 0;
    Click(c.control);
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].title, c.title);
    EXPECT_EQ(view_.calls_after_message, 0);
    view_.message_open = false;
  }
}

// In a web browser the page opens in the browser itself: no program is
// looked for and no probe file is made, and a refusal still tells the user.
TEST(BrowserShellFormTest, OpensThePageWithoutAProbe) {
  struct BrowserShell : vantrel::testing::RecordingShell {
    bool IsBrowser() const override { return true; }
  } shell;
  RecordingView view;
  FrmVantrel form(view, shell, vantrel::shell::FolderPath());  // no folder to probe in
  view.form = &form;
  form.Load();
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "opened");
    shell.open_code = refused ? vantrel::shell::kAccessDenied : vantrel::shell::kDone;
    shell.opens.clear();
    view.messages.clear();
    form.Clicked(layout::kPicture1);
    EXPECT_TRUE(shell.finds.empty());
    ASSERT_EQ(shell.opens.size(), 1u);
    EXPECT_EQ(shell.opens[0].file, FrmVantrel::PageUrl());
    ASSERT_EQ(view.messages.size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(view.messages[0].title, "URL FAILED");
      EXPECT_EQ(view.messages[0].text, "Webpage could not be opened");
    }
  }
}

// What a screen-reader user is told after each action, the focus staying
// where it is: the targets, ratios and verdicts after a plan, the mode and
// the plan it shows after a switch, and a Point box emptied by the change
// rule, which a sighted user sees, told once the typing pauses with what
// the box holds by then. The figures are the boxes' texts, as shown.
TEST_F(FormTest, EachActionIsAnnounced) {
  const std::string plan_4 =
      "Calculated. Target 1 1.3236, ratio 2.6, Trade. Target 2 1.3618, ratio 4.2, Trade. "
      "Target 3 1.4236, ratio 6.9, Trade";
  const auto e1 = [this] { Calculate(Example("up_move_empty_C_4")); };
  const struct {
    const char *name;
    std::function<void()> act;
    std::vector<std::string> announced;
  } cases[] = {
      {"Calculate", e1, {plan_4}},
      {"Calculate missing Point B",
       [this] {
         view_.Enter(vantrel::kPB, "");
         Click("lblCal");
       },
       {}},
      {"Clear", [this] { Click("lblClear"); }, {"Cleared"}},
      {"two switches, nothing held",
       [this] {
         Click("lbl2");
         Click("lbl4");
       },
       {"2 Decimal Places: empty", "4 Decimal Places: empty"}},
      {"a switch back to a held plan",
       [this] {
         Calculate(Example("up_move_empty_C_4"));
         Click("lbl2");
         Calculate(Example("same_prices_2"));
         Click("lbl4");
         Click("lbl2");
         view_.announced.erase(view_.announced.begin(), view_.announced.begin() + 2);
       },
       {"Calculated. Target 1 1.31, ratio 2.5, Trade. Target 2 1.35, ratio 4.5, Trade. "
        "Target 3 1.41, ratio 7.5, Trade",
        "4 Decimal Places: plan for 1.2, 1.3 shown",
        "2 Decimal Places: plan for 1.2, 1.3, 1.25 shown"}},
      {"a letter after digits",
       [this] { view_.Type(vantrel::kPA, "1.2x"); },
       {"Point A emptied: not a number. Point A now empty"}},
      {"digits typed before the pause",
       [this] { view_.Type(vantrel::kPA, "1,25"); },
       {"Point A emptied: not a number. Point A now 25"}},
      {"a lone point",
       [this] { view_.Type(vantrel::kPB, ".5"); },
       {"Point B emptied: not a number. Point B now 5"}},
      {"a lone minus, then digits",
       [this] { view_.Type(vantrel::kPC, "-5"); },
       {"Point C emptied: not a number. Point C now 5"}},
      {"an emptying, then Clear before the pause",
       [this] {
         view_.Type(vantrel::kPA, "x");
         view_.Type(vantrel::kPB, "1x");
         Click("lblClear");
       },
       {"Cleared"}},
      {"the last digit deleted",
       [this] {
         view_.Type(vantrel::kPA, "5");
         view_.Enter(vantrel::kPA, "");
       },
       {}},
      {"a result box takes anything", [this] { view_.Enter(vantrel::kRatio1, "x"); }, {}},
      {"Close", [this] { Click("lblClose"); }, {}},
  };
  for (const auto &c : cases) {
    view_.announced.clear();
    c.act();
    view_.Pause();
    EXPECT_EQ(view_.announced, c.announced) << c.name;
  }
  // Verdicts of both kinds and a ratio shown as "2.", in the boxes' order.
  Click("lbl4");
  Click("lblClear");
  view_.announced.clear();
  Calculate(Example("ratio_shown_2_4"));
  EXPECT_EQ(view_.announced,
            std::vector<std::string>{
                "Calculated. Target 1 1.3099, ratio 2., Dont Trade. Target 2 1.3481, ratio 3.7, "
                "Trade. Target 3 1.4099, ratio 6.3, Trade"});
}

// An emptying is told once the view's timer has run out for the typing
// pause; a view without a timer tells it at once, and only once.
TEST_F(FormTest, AnEmptyingWaitsForTheTimer) {
  view_.Type(vantrel::kPA, "1,2");
  EXPECT_EQ(view_.timer_ms, vantrel::FrmVantrel::kTypingPause);
  EXPECT_TRUE(view_.announced.empty());
  view_.Pause();
  view_.Pause();
  EXPECT_EQ(view_.announced,
            std::vector<std::string>{"Point A emptied: not a number. Point A now 2"});

  view_.announced.clear();
  view_.has_timer = false;
  view_.Type(vantrel::kPB, "1,25");
  EXPECT_EQ(view_.announced,
            std::vector<std::string>{"Point B emptied: not a number. Point B now empty"});
}

}  // namespace
