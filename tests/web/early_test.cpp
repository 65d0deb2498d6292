// EarlyBox: a box's edits made before the program ran, replayed onto the
// text the change rule leaves. Each case is a user's keys as the browser
// kept them (the box's text and caret after each) with what the replay
// did after each: the rule emptied the box, or a paste was taken up to its
// first line break.
#include "window/web/early.h"

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using vantrel::webview::EarlyBox;

struct Step {
  std::string real;   // the box's text after the key, as the browser kept it
  std::size_t caret;  // where the browser left the caret
  enum { kKept, kEmptied, kPasted } then = kKept;
  std::string pasted = "";  // what the page's paste put in, for kPasted
};

struct Case {
  const char *name;
  std::vector<Step> steps;
  std::string shown;  // the replay's text at the end
};

std::string Replay(const std::vector<Step> &steps) {
  EarlyBox box;
  for (const Step &step : steps) {
    const EarlyBox::Edit edit = box.EditTo(step.real, step.caret);
    if (step.then == Step::kPasted) {
      const std::string before = box.Shown();
      const EarlyBox::Landing at = box.Apply(edit, false);
      box.InsertShown(at.end, step.pasted);
      box.Showing(before.substr(0, at.shown_from) + step.pasted + before.substr(at.shown_to));
      continue;
    }
    box.Apply(edit, true);
    if (step.then == Step::kEmptied) box.Showing("");
    EXPECT_EQ(box.Real(), step.real);
  }
  return box.Shown();
}

TEST(EarlyBoxTest, EditsLandOnWhatTheRuleLeft) {
  const Case cases[] = {
      {"1,2 -> 2", {{"1", 1}, {"1,", 2, Step::kEmptied}, {"1,2", 3}}, "2"},
      {"12a3 -> 3", {{"1", 1}, {"12", 2}, {"12a", 3, Step::kEmptied}, {"12a3", 4}}, "3"},
      {"-5 -> 5", {{"-", 1, Step::kEmptied}, {"-5", 2}}, "5"},
      {"5, Home, - -> -5", {{"5", 1}, {"-5", 1}}, "-5"},
      {"1,2, Home, - -> -2", {{"1", 1}, {"1,", 2, Step::kEmptied}, {"1,2", 3}, {"-1,2", 1}}, "-2"},
      {"1, then Backspace over the emptied comma -> empty",
       {{"1", 1}, {"1,", 2, Step::kEmptied}, {"1", 1}},
       ""},
      {"12, all selected, 7 -> 7", {{"1", 1}, {"12", 2}, {"7", 1}}, "7"},
      {"1 typed before 11 -> 111", {{"1", 1}, {"11", 2}, {"111", 1}}, "111"},
      {"a two-line paste as its first line, then 6 -> 1.256",
       {{"1.259", 5, Step::kPasted, "1.25"}, {"1.2596", 6}},
       "1.256"},
      {"9, a paste over it, Backspace -> 1.2",
       {{"9", 1}, {"1.23", 4, Step::kPasted, "1.2"}, {"1.2", 3}},
       "1.2"},
  };
  for (const Case &c : cases) EXPECT_EQ(Replay(c.steps), c.shown) << c.name;
}

}  // namespace
