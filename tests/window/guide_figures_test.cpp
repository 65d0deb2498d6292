// The user guides' worked figures against what the form shows, each guide
// against the form in its own language: guide.html in English,
// guide.de.html in German.
//
// The guide marks each worked example without changing how it reads: the
// element around it carries the typed points and the mode,
//   data-points="1.2 1.3 1.2481" (Point A, B and C; two texts: C empty)
//   data-decimals="4" (or "2"),
// and each figure inside is an element with data-box="txtRew1" (several
// names: each of those boxes shows it). A figure takes the points and the
// mode from its nearest enclosing element (itself included) that has them,
// so a table can give the points once and each column its mode. A figure
// of class "trade" or "donttrade" also claims that box's verdict colour.
// data-quotient="txtRatio1" marks an unrounded ratio, "2.6186…" or
// "2.038": the reward shown divided by the risk shown, cut after the
// digits given. data-size="position_size" (or money_at_risk, gain_1,
// gain_2, gain_3, as vantrel-plan names its columns) marks a figure of the
// position size, for the account and risk that the nearest data-account
// with data-risk, or data-risk-amount, give (data-unit and data-step
// too, when there).
// Everything else on the page is left alone.
//
// The German guide marks the same figures as the English one, and each
// guide names the window's controls and messages as its catalogue does.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arith/numtext.h"
#include "arith/plan.h"
#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/texts.h"

#include "cli/planio.h"
#include "cli/position.h"
#include "recording_shell.h"
#include "recording_view.h"

namespace {

using vantrel::BoxValues;

// One start tag of the page and what is gathered until it ends. It owns copies of its strings, so
// nothing in it points back into the page.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  // The line where the tag's "<" stands, taken before a tag spread over several lines moves the
  // count on. Problems with a figure are reported at this line.
  int line;
  std::string text;  // the text inside, entities decoded
};

// The box's index by its control name, or nothing.
std::optional<int> BoxIndex(std::string_view name) {
  // The index found is the one BoxValues::text uses, so Check can read the shown text with it
  // directly.
  for (int box = 0; box < vantrel::kBoxCount; ++box)
    if (vantrel::testing::BoxName(box) == name) return box;
  return std::nullopt;
}

// Runs of blanks count as one separator, and blanks at either end make no empty word, so a blank
// text gives an empty list. Check relies on that to notice a data-box without names and to count
// the typed points.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Packs a code point into one, two or three bytes, six bits in each byte after the first; three
// bytes reach up to 0xFFFF. For 0x2026 the parts are 2, 0 and 0x26, giving E2 80 A6, the ellipsis
// CheckQuotient looks for.
std::string Utf8(unsigned code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// "&minus;" reads as the box's "-", "&nbsp;" as a blank.
std::string Decoded(std::string_view text) {
  static const std::map<std::string, std::string, std::less<>> kNamed = {
      {"nbsp", " "}, {"minus", "-"}, {"amp", "&"},         {"lt", "<"},
      {"gt", ">"},   {"quot", "\""}, {"hellip", "\u2026"}, {"divide", "\u00F7"}};
  // Text that forms no known entity comes out unchanged, so ordinary prose survives.
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto end = text.find(';', at);
    // An "&" counts as an entity only if a ";" follows within ten characters. In "& B are rows;"
    // the ";" is twelve characters on, so the "&" is copied as it stands.
    if (text[at] != '&' || end == std::string_view::npos || end - at > 10) {
      out += text[at];
      continue;
    }
    const std::string_view name = text.substr(at + 1, end - at - 1);
    if (name.starts_with('#')) {
      const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
      out += Utf8(static_cast<unsigned>(
          std::stoul(std::string(name.substr(hex ? 2 : 1)), nullptr, hex ? 16 : 10)));
    } else if (const auto it = kNamed.find(name); it != kNamed.end()) {
      out += it->second;
    } else {
      // An unknown name is copied whole, with its "&" and ";", so it turns up readable in a
      // reported difference.
      out += text.substr(at, end - at + 1);
    }
    // Leaves `at` on the ";", and the loop's own step moves past it.
    at = end;
  }
  return out;
}

std::string Trimmed(const std::string &text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A text of blanks alone must return here: the line below needs at least one other character to
  // find. Blanks between words stay, so "\n Dont Trade " becomes "Dont Trade".
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The marked figures of a page, each with the elements around it, and the
// problems met on the way.
class GuideChecker {
 public:
  // A guide whose verdict words are those of `texts`.
  explicit GuideChecker(std::string_view html,
                        const vantrel::texts::Catalogue &texts = vantrel::texts::kEnglish)
      : texts_(texts) {
    Parse(html);
  }

  std::vector<std::string> problems;
  int figures = 0;
  // What each figure is a figure of, in the page's order: its points, its
  // mode and the boxes (or the quotient, or the size figure) it names.
  std::vector<std::string> marks;

 private:
  // What the form shows for typed points in a mode, calculated once.
  const BoxValues *Plan(const std::vector<std::string> &points, bool two, int line) {
    const auto key = std::make_pair(points, two);
    if (const auto it = plans_.find(key); it != plans_.end()) return &it->second;
    vantrel::testing::RecordingShell shell;
    vantrel::testing::RecordingView view;
    vantrel::FrmVantrel form(view, shell, {}, texts_);
    view.form = &form;
    form.Load();
    if (two) form.Clicked(vantrel::layout::kLbl2);
    for (int box = vantrel::kPA; box <= vantrel::kPC; ++box) {
      const auto i = static_cast<std::size_t>(box);
      const std::string typed = i < points.size() ? points[i] : "";
      view.Enter(box, typed);
      if (view.text[i] != typed) {
        Problem(line, "the point \"", typed, "\" is not a number");
        return nullptr;
      }
    }
    form.Clicked(vantrel::layout::kLblCal);
    if (!view.messages.empty()) {
      Problem(line, "Calculate says \"", view.messages[0].text, "\"");
      return nullptr;
    }
    return &plans_.emplace(key, view.Shown()).first->second;
  }

  template <typename... Parts>
  void Problem(int line, const Parts &...parts) {
    // The parts are appended in the order given. They must be texts: a number would be appended as
    // a single character, which is why the line goes through std::to_string.
    std::string what = "guide line " + std::to_string(line) + ": ";
    ((what += parts), ...);
    problems.push_back(std::move(what));
  }

  // The value of the nearest open element, itself included, with that
  // attribute.
  const std::string *Nearest(const std::string &attribute) const {
    // Walks from the innermost element outwards. Points and mode are looked up separately, so a
    // table may give the points and each of its cells the mode. The pointer returned is into open_
    // and lasts only until that element is popped.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
      if (const auto found = it->attributes.find(attribute); found != it->attributes.end())
        return &found->second;
    return nullptr;
  }

  // A marked figure, at its end tag (still open_.back()).
  void Check(const Element &figure) {
    ++figures;
    const std::string *points = Nearest("data-points");
    const std::string *decimals = Nearest("data-decimals");
    if (!points || !decimals)
      return Problem(figure.line,
                     "a figure outside a worked example (no data-points or "
                     "data-decimals around it)");
    const auto typed = Words(*points);
    if (typed.size() < 2 || typed.size() > 3)
      return Problem(figure.line, "data-points needs Point A, B and optionally C");
    if (*decimals != "4" && *decimals != "2")
      return Problem(figure.line, "data-decimals is 4 or 2, not \"", *decimals, "\"");
    const BoxValues *plan = Plan(typed, *decimals == "2", figure.line);
    if (!plan) return;
    const std::string shown = Trimmed(figure.text);
    const std::string where = " (points " + *points + ", " + *decimals + " decimals)";
    std::string mark = *points + " | " + *decimals;
    for (const char *attribute : {"data-box", "data-quotient", "data-size"})
      if (const auto it = figure.attributes.find(attribute); it != figure.attributes.end())
        mark += std::string(" | ") + attribute + "=" + it->second;
    marks.push_back(std::move(mark));

    if (const auto size = figure.attributes.find("data-size"); size != figure.attributes.end())
      return CheckSize(figure, *plan, size->second, shown, where);
    if (const auto quotient = figure.attributes.find("data-quotient");
        quotient != figure.attributes.end())
      return CheckQuotient(figure, *plan, quotient->second, shown, where);

    const auto names = Words(figure.attributes.at("data-box"));
    if (names.empty()) Problem(figure.line, "data-box names no box");
    const auto classes =
        Words(figure.attributes.contains("class") ? figure.attributes.at("class") : std::string());
    for (const auto &name : names) {
      const auto box = BoxIndex(name);
      if (!box) {
        Problem(figure.line, "no box called ", name);
        continue;
      }
      const auto &text = plan->text[static_cast<std::size_t>(*box)];
      if (shown != text)
        Problem(figure.line, "the guide says ", name, " shows \"", shown, "\", the form \"", text,
                "\"", where);
      for (const auto &[css, color] :
           {std::pair{"trade", vantrel::kLightBlue}, std::pair{"donttrade", vantrel::kRed}}) {
        if (std::find(classes.begin(), classes.end(), css) == classes.end()) continue;
        if (*box < vantrel::kYN1 ||
            plan->verdict_color[static_cast<std::size_t>(*box - vantrel::kYN1)] != color)
          Problem(figure.line, "the guide colours ", name, " as \"", css, "\"", where);
      }
    }
  }

  // A figure of the position size, as vantrel-plan sizes the plan.
  void CheckSize(const Element &figure, const BoxValues &plan, const std::string &name,
                 const std::string &shown, const std::string &where) {
    const auto given = [this](const char *attribute) {
      const std::string *value = Nearest(attribute);
      return value ? *value : std::string();
    };
    std::string reason;
    const auto rule = vantrel::cli::MakeSizeRule(given("data-account"), given("data-risk"),
                                                 given("data-risk-amount"), given("data-unit"),
                                                 given("data-step"), reason);
    if (!rule) return Problem(figure.line, "the position size cannot be made: ", reason);
    vantrel::cli::Position position;
    if (!vantrel::cli::SizePosition(
            *rule, plan.text[vantrel::kRisk1],
            {plan.text[vantrel::kRew1], plan.text[vantrel::kRew2], plan.text[vantrel::kRew3]},
            position))
      return Problem(figure.line, "the position size cannot be counted", where);
    const std::array<const std::string *, 5> figures = {
        &position.size, &position.at_risk, &position.gain[0], &position.gain[1], &position.gain[2]};
    const auto &names = vantrel::cli::kSizeColumns;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return Problem(figure.line, "no size figure called ", name);
    const std::string &text = *figures[static_cast<std::size_t>(it - names.begin())];
    if (shown != text)
      Problem(figure.line, "the guide says ", name, " is \"", shown, "\", vantrel-plan \"", text,
              "\"", where);
  }

  // "2.6186…" or "2.6186": the quotient of the reward and risk shown, cut
  // after the decimals given.
  void CheckQuotient(const Element &figure, const BoxValues &plan, const std::string &ratio,
                     const std::string &shown, const std::string &where) {
    const auto box = BoxIndex(ratio);
    constexpr std::string_view kEllipsis = "\u2026";
    if (!box || *box < vantrel::kRatio1 || *box > vantrel::kRatio3)
      return Problem(figure.line, "data-quotient names a ratio box, not \"", ratio, "\"");
    // The reward and the risk are found by the ratio's row, which needs the three boxes of each
    // kind to have consecutive indexes. For txtRatio2 the row is 1, so kRew1 + 1 and kRisk1 + 1
    // are read.
    const auto row = static_cast<std::size_t>(*box - vantrel::kRatio1);
    const auto reward = vantrel::ToNumber(plan.text[vantrel::kRew1 + row]);
    const auto risk = vantrel::ToNumber(plan.text[vantrel::kRisk1 + row]);
    const std::string digits =
        shown.ends_with(kEllipsis) ? shown.substr(0, shown.size() - kEllipsis.size()) : shown;
    // The guide's own digits set the precision: "2.6186" has its point at index 1 of 6 characters,
    // so 4 decimals; "3" has none.
    const auto point = digits.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    std::string cut;
    // Without two numbers, or with a risk of zero, `cut` stays empty and any digits in the guide
    // are reported.
    if (reward && risk && *risk != 0) {
      char buffer[64];
      // A quotient of 2.61867 at 4 decimals becomes 26186.7, is cut to 26186 and printed as
      // "2.6186"; printing it directly would round to "2.6187". The print has a digit before the
      // point, so the guide has to write "0.5" here, not ".5".
      const double scale = std::pow(10.0, decimals);
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals,
                    std::trunc(*reward / *risk * scale) / scale);
      cut = buffer;
    }
    if (digits != cut)
      Problem(figure.line, "the guide says ", ratio, "'s quotient is \"", shown,
              "\", the form's reward and risk give \"", cut, "\u2026\"", where);
  }

  void Close(std::string_view name) {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
      if (it->name != name) continue;
      // Elements left open inside it (an <li> without its end tag) end here.
      while (open_.back().name != name) Pop();
      Pop();
      return;
    }
  }
  void Pop() {
    const Element &element = open_.back();
    if (element.attributes.contains("data-box") || element.attributes.contains("data-quotient") ||
        element.attributes.contains("data-size"))
      Check(element);
    const std::string text = element.text;
    open_.pop_back();
    if (!open_.empty()) open_.back().text += text;
  }

  void Parse(std::string_view html) {
    static constexpr std::array<std::string_view, 14> kVoid = {
        "area",  "base", "br",   "col",   "embed",  "hr",    "img",
        "input", "link", "meta", "param", "source", "track", "wbr"};
    int line = 1;
    std::size_t at = 0;
    // The only way `at` moves, so that `line` counts every newline passed, also those in comments,
    // tags and scripts. A target beyond the end, npos included, stops at the end.
    const auto advance = [&](std::size_t to) {
      for (; at < to && at < html.size(); ++at)
        if (html[at] == '\n') ++line;
    };
    // A root below all elements gives text outside any tag a place to go and keeps open_.back()
    // valid.
    open_.push_back({"#document", {}, 1, {}});
    while (at < html.size()) {
      const auto tag = html.find('<', at);
      const std::string text = Decoded(html.substr(at, tag - at));
      open_.back().text += text;
      if (tag == std::string_view::npos) break;
      advance(tag);
      // Comments are skipped before the search for a tag's end, because a quote or a ">" inside
      // one would mislead TagEnd. Marks in a comment are therefore not figures.
      if (html.substr(at).starts_with("<!--")) {
        const auto comment_end = html.find("-->", at);
        if (comment_end == std::string_view::npos) break;
        advance(comment_end + 3);
        continue;
      }
      const auto end = TagEnd(html, at);
      if (end == std::string_view::npos) break;
      const std::string_view inside = html.substr(at + 1, end - at - 1);
      const int tag_line = line;
      advance(end + 1);
      if (inside.starts_with('!') || inside.starts_with('?')) continue;
      if (inside.starts_with('/')) {
        Close(Lower(Words(inside.substr(1)).at(0)));
        continue;
      }
      Element element{{}, {}, tag_line, {}};
      std::size_t i = 0;
      const auto name_end = inside.find_first_of(" \t\r\n/", 0);
      element.name = Lower(inside.substr(0, name_end));
      i = name_end == std::string_view::npos ? inside.size() : name_end;
      // Each round reads one attribute. One without "=" is stored with an empty value, and of two
      // with the same name the later one counts.
      while (i < inside.size()) {
        while (i < inside.size() &&
               (std::isspace(static_cast<unsigned char>(inside[i])) || inside[i] == '/'))
          ++i;
        if (i >= inside.size()) break;
        const auto name_stop = inside.find_first_of(" \t\r\n=/", i);
        std::string attribute = Lower(inside.substr(i, name_stop - i));
        i = name_stop == std::string_view::npos ? inside.size() : name_stop;
        std::string value;
        if (i < inside.size() && inside[i] == '=') {
          ++i;
          const char quote = i < inside.size() ? inside[i] : ' ';
          if (quote == '"' || quote == '\'') {
            const auto close = inside.find(quote, i + 1);
            value = inside.substr(i + 1, close - i - 1);
            i = close == std::string_view::npos ? inside.size() : close + 1;
          } else {
            const auto stop = inside.find_first_of(" \t\r\n", i);
            value = inside.substr(i, stop - i);
            i = stop == std::string_view::npos ? inside.size() : stop;
          }
        }
        // Decoded only after the value has been cut out, so a decoded quote cannot end it early.
        element.attributes[attribute] = Decoded(value);
      }
      if (element.name == "style" || element.name == "script") {
        // The element is not pushed, so the end tag that follows finds nothing of that name to
        // close and is ignored.
        advance(html.find("</" + element.name, at));  // raw text, no figures in it
        continue;
      }
      const bool empty = std::find(kVoid.begin(), kVoid.end(), element.name) != kVoid.end() ||
                         inside.ends_with('/');
      open_.push_back(std::move(element));
      // Popped at once, since no end tag will come; otherwise all text after a <br> would be
      // gathered inside it.
      if (empty) Pop();
    }
    while (open_.size() > 1) Pop();
    // Without this, a guide that had lost its marks would pass with nothing checked.
    if (figures == 0) problems.emplace_back("no worked figure is marked");
  }

  // Where the tag starting at `at` ends: its ">", outside quoted values.
  static std::size_t TagEnd(std::string_view html, std::size_t at) {
    // Holds the quote character that is open, or 0. Only the same character closes it, so an
    // apostrophe inside a double-quoted value changes nothing, and the ">" in title="A > B" does
    // not end the tag.
    char quote = 0;
    for (; at < html.size(); ++at) {
      if (quote) {
        if (html[at] == quote) quote = 0;
      } else if (html[at] == '"' || html[at] == '\'') {
        quote = html[at];
      } else if (html[at] == '>') {
        return at;
      }
    }
    return std::string_view::npos;
  }

  static std::string Lower(std::string_view text) {
    std::string out(text);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }

  const vantrel::texts::Catalogue &texts_;
  // The elements open at this point, outermost first, with the root at the bottom.
  std::vector<Element> open_;
  // The plans calculated so far, by typed points and mode (true for 2 decimals).
  std::map<std::pair<std::vector<std::string>, bool>, BoxValues> plans_;
};

std::string Joined(const std::vector<std::string> &lines) {
  std::string out;
  for (const auto &line : lines) out += line + "\n";
  return out;
}

std::string Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The guides, one in each language, each with the catalogue of its language.
struct Guide {
  std::string file;
  const vantrel::texts::Catalogue &texts;
};
std::vector<Guide> Guides() {
  std::vector<Guide> guides;
  for (const vantrel::texts::Language &language : vantrel::texts::kLanguages)
    guides.push_back(
        {std::string((*language.texts)[vantrel::texts::Text::kGuideFile]), *language.texts});
  return guides;
}

TEST(GuideFigures, EveryMarkedFigureIsWhatTheFormShows) {
  std::vector<std::string> english_marks;
  for (const Guide &guide : Guides()) {
    SCOPED_TRACE(guide.file);
    const std::string html = Read(std::string(VANTREL_DOCS) + "/" + guide.file);
    ASSERT_FALSE(html.empty()) << VANTREL_DOCS << "/" << guide.file;
    const GuideChecker checker(html, guide.texts);
    EXPECT_TRUE(checker.problems.empty()) << Joined(checker.problems);
    std::printf("%s: %d figures checked\n", guide.file.c_str(), checker.figures);
    // A translation works through the same examples, figure for figure.
    if (&guide.texts == &vantrel::texts::kEnglish) {
      english_marks = checker.marks;
      continue;
    }
    const auto [english, here] = std::mismatch(english_marks.begin(), english_marks.end(),
                                               checker.marks.begin(), checker.marks.end());
    const auto said = [](const auto it, const auto end) {
      return it == end ? std::string("nothing") : "\"" + *it + "\"";
    };
    EXPECT_TRUE(english == english_marks.end() && here == checker.marks.end())
        << "figure " << (english - english_marks.begin()) + 1 << ": guide.html marks "
        << said(english, english_marks.end()) << ", " << guide.file << " "
        << said(here, checker.marks.end());
  }
}

// Each guide calls the buttons, the frames and the result columns, the
// verdicts, the messages and their titles what the window of its language
// calls them, so that a renamed control cannot leave a guide behind.
TEST(GuideFigures, EachGuideNamesTheControlsAsItsWindowDoes) {
  using vantrel::texts::Text;
  const Text named[] = {Text::kFourDecimalPlaces,
                        Text::kTwoDecimalPlaces,
                        Text::kClear,
                        Text::kCalculate,
                        Text::kSwitchToTwo,
                        Text::kSwitchToFour,
                        Text::kClose,
                        Text::kPointA,
                        Text::kRetracementLevels,
                        Text::kTargets,
                        Text::kTarget1,
                        Text::kPotentialReturns,
                        Text::kRisk,
                        Text::kReward,
                        Text::kRatio,
                        Text::kTradeNoTrade,
                        Text::kTrade,
                        Text::kDontTrade,
                        Text::kMissingValuesText,
                        Text::kMissingValuesTitle,
                        Text::kCalculationFailedText,
                        Text::kCalculationFailedTitle,
                        Text::kNoBrowserText,
                        Text::kNoBrowserTitle,
                        Text::kUrlFailedText,
                        Text::kUrlFailedTitle,
                        Text::kCleared};
  for (const Guide &guide : Guides()) {
    // The page's text with every run of blanks and line breaks one blank.
    std::string text;
    for (const char c : Decoded(Read(std::string(VANTREL_DOCS) + "/" + guide.file))) {
      const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
      if (!blank)
        text += c;
      else if (!text.empty() && text.back() != ' ')
        text += ' ';
    }
    ASSERT_FALSE(text.empty()) << guide.file;
    for (const Text id : named)
      EXPECT_NE(text.find(guide.texts[id]), std::string::npos)
          << guide.file << " never says \"" << guide.texts[id] << "\"";
  }
}

// The checker itself, on small pages: a wrong figure, a wrong colour, a
// figure outside an example and a misnamed box are found, on whichever
// line they are; text without marks is left alone.
TEST(GuideFigures, FindsWhatIsWrongAndOnlyThat) {
  const struct {
    const char *name, *html;
    std::vector<std::string> problems;
  } cases[] = {
      {"right figures, a new section without marks",
       "<h2>Keys</h2><p>Tab moves on; 1.5 is a price.</p>\n"
       "<table data-points=\"1.3 1.2 1.35\">\n"
       "<tr><td data-decimals=\"4\" data-box=\"txtRew1\">.05</td>\n"
       "<td data-decimals=\"4\"><span data-box=\"txtRatio1 txtRatio2\">"
       "&minus;2.1</span></td>"
       "<td data-decimals=\"2\"><span class=\"trade\" data-box=\"txtYN3\">&nbsp;Trade</span>"
       "</td></tr></table>",
       {"guide line 4: the guide says txtRatio2 shows \"-2.1\", the form \"-.5\" (points 1.3 "
        "1.2 1.35, 4 decimals)"}},
      {"a down move with the old claim",
       "<p data-points=\"1.3 1.2 1.35\" data-decimals=\"4\">rewards\n"
       "<span data-box=\"txtRew3\">.05</span>, ratio "
       "<span data-box=\"txtYN1\" class=\"trade\">Dont Trade</span></p>",
       {"guide line 2: the guide says txtRew3 shows \".05\", the form \"-.05\" (points 1.3 1.2 "
        "1.35, 4 decimals)",
        "guide line 2: the guide colours txtYN1 as \"trade\" (points 1.3 1.2 1.35, 4 decimals)"}},
      {"no example around, no such box, a point that is no number, a quotient",
       "<p><span data-box=\"txtPA\">1.2</span></p>\n"
       "<div data-points=\"1.2 1.3\" data-decimals=\"4\"><b data-box=\"txtRew9\">1</b>\n"
       "<i data-quotient=\"txtRatio1\">2.6186&hellip;</i> <i data-quotient=\"txtRatio2\">"
       "4.2371&hellip;</i></div>\n"
       "<p data-points=\"1,2 1.3\" data-decimals=\"4\"><b data-box=\"txtPA\">1.2</b></p>",
       {"guide line 1: a figure outside a worked example (no data-points or data-decimals "
        "around it)",
        "guide line 2: no box called txtRew9",
        "guide line 3: the guide says txtRatio2's quotient is \"4.2371\u2026\", the form's "
        "reward and risk give \"4.2372\u2026\" (points 1.2 1.3, 4 decimals)",
        "guide line 4: the point \"1,2\" is not a number"}},
      {"a \">\" in a quoted value, a comment, a void element",
       "<!-- <b data-box=\"txtPA\">9</b> --><p title=\"A > B\" data-points=\"1 2\" "
       "data-decimals=\"2\">C is <br><span data-box='txtPC'>1.62</span></p>",
       {}},
      {"a position size wrong, unnamed and without its account",
       "<p data-points=\"1.2 1.3\" data-decimals=\"4\" data-account=\"10000\" data-risk=\"1%\">"
       "<b data-size=\"position_size\">4238</b>\n<i data-size=\"gain_2\">423.7</i> "
       "<i data-size=\"money\">1</i></p>\n"
       "<p data-points=\"1.2 1.3\" data-decimals=\"2\"><b data-size=\"gain_1\">1</b></p>",
       {"guide line 1: the guide says position_size is \"4238\", vantrel-plan \"4237\" (points 1.2 "
        "1.3, 4 decimals)",
        "guide line 2: no size figure called money",
        "guide line 3: the position size cannot be made: --account takes a number above 0 written "
        "with digits and at most one \".\" (10000 or 2500.75), not ''"}},
      {"nothing marked", "<p>Vantrel is a calculator.</p>", {"no worked figure is marked"}},
  };
  for (const auto &c : cases) EXPECT_EQ(GuideChecker(c.html).problems, c.problems) << c.name;
  // A German page is read against the German window: its verdicts are
  // "Trade" and "Kein Trade", and the English words are wrong there.
  const std::string german =
      "<p data-points=\"1.2 1.3 1.2481\" data-decimals=\"4\">\n"
      "<span class=\"donttrade\" data-box=\"txtYN1\">Kein Trade</span>\n"
      "<span class=\"donttrade\" data-box=\"txtYN1\">Dont Trade</span>"
      "<span class=\"trade\" data-box=\"txtYN2\">Trade</span></p>";
  EXPECT_EQ(
      GuideChecker(german, vantrel::texts::kGerman).problems,
      std::vector<std::string>{"guide line 3: the guide says txtYN1 shows \"Dont Trade\", the "
                               "form \"Kein Trade\" (points 1.2 1.3 1.2481, 4 decimals)"});
}

}  // namespace
