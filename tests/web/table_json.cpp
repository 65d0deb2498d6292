// Writes what the page tests check the page against, as JSON: the control
// table (places in CSS pixels, relative to the container) and the plans of
// the typed examples.
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "window/layout.h"
#include "window/texts.h"

#include "plan_examples.h"

namespace {

namespace layout = vantrel::layout;

// Gives the text as a JSON string, surrounding quotes included, so callers print it with a bare
// %s. Only the quote and the backslash are escaped: the text must hold no line breaks or other
// control characters, which JSON doesn't allow raw. Bytes beyond ASCII pass through as they are,
// so UTF-8 stays UTF-8.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // The backslash goes in ahead of the character itself: C:\a comes out as C:\\a.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The words are part of the output the page tests read, so changing one changes what they compare.
// With no default case, a compiler can warn when a new kind has no word here.
const char *KindName(layout::Kind kind) {
  switch (kind) {
    case layout::Kind::kFrame:
      return "frame";
    case layout::Kind::kCaption:
      return "caption";
    case layout::Kind::kHeader:
      return "header";
    case layout::Kind::kButton:
      return "button";
    case layout::Kind::kValue:
      return "value";
    case layout::Kind::kVerdict:
      return "verdict";
    case layout::Kind::kImage:
      return "image";
    case layout::Kind::kPicture:
      return "picture";
  }
  // Reached only by a value outside the cases above; the control is then written with an empty
  // kind.
  return "";
}

}  // namespace

int main() {
  const auto &w = layout::kWindow;
  // Opens the outer object, which the last printf closes. Each Quoted temporary lives until the
  // call ends, so its c_str() stays valid while printf reads it.
  std::printf(
      "{\"window\": {\"name\": %s, \"caption\": %s, \"width\": %d, \"height\": %d, "
      "\"valueTextMarginX\": %d, \"valueTextMarginY\": %d},\n",
      Quoted(w.name).c_str(), Quoted(w.caption).c_str(), layout::Px(w.width), layout::Px(w.height),
      layout::kValueTextMarginX, layout::kValueTextMarginY);
  std::printf("\"controls\": [\n");
  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control &c = layout::kControls[static_cast<std::size_t>(i)];
    // The final %s is the comma between entries, left out after the last control because JSON
    // allows no trailing comma.
    std::printf(
        "  {\"name\": %s, \"kind\": \"%s\", \"container\": %s, \"caption\": %s, \"left\": %d, "
        "\"top\": %d, \"width\": %d, \"height\": %d, \"tab\": %d, \"visible\": %s, \"box\": %d, "
        "\"accessible\": %s, \"align\": \"%s\"}%s\n",
        Quoted(c.name).c_str(), KindName(c.kind), Quoted(c.container).c_str(),
        Quoted(c.caption).c_str(), layout::Px(c.left), layout::Px(c.top), layout::Px(c.width),
        layout::Px(c.height), c.tab, c.visible ? "true" : "false", c.box,
        Quoted(c.accessible).c_str(), c.align == layout::Align::kCenter ? "center" : "left",
        i + 1 < layout::kControlCount ? "," : "");
  }
  // Each language's captions and names, by control, and the texts of the
  // page's own that the tests look for.
  std::printf("],\n\"languages\": {\n");
  const auto &languages = vantrel::texts::kLanguages;
  for (std::size_t l = 0; l < std::size(languages); ++l) {
    const auto &texts = *languages[l].texts;
    const auto controls = layout::Controls(texts);
    // The code is copied into a std::string to give %s a terminated text. It is printed without
    // escaping, so it must need none.
    std::printf("  \"%s\": {\"controls\": {", std::string(languages[l].code).c_str());
    for (std::size_t i = 0; i < controls.size(); ++i)
      std::printf("%s%s: {\"caption\": %s, \"accessible\": %s}", i ? ", " : "",
                  Quoted(controls[i].name).c_str(), Quoted(controls[i].caption).c_str(),
                  Quoted(controls[i].accessible).c_str());
    using T = vantrel::texts::Text;
    // Key in the output, then the text it stands for. The loop below takes its count from this
    // array, so a new row needs no other change here.
    const std::pair<const char *, T> named[] = {{"language", T::kPageLanguage},
                                                {"title", T::kWindowCaption},
                                                {"ok", T::kPageOk},
                                                {"warning", T::kPageWarning},
                                                {"missingValuesText", T::kMissingValuesText},
                                                {"missingValuesTitle", T::kMissingValuesTitle},
                                                {"trade", T::kTrade},
                                                {"dontTrade", T::kDontTrade},
                                                {"fourDecimalPlaces", T::kFourDecimalPlaces},
                                                {"guideFile", T::kGuideFile}};
    std::printf("},\n    \"texts\": {");
    for (std::size_t i = 0; i < std::size(named); ++i)
      std::printf("%s\"%s\": %s", i ? ", " : "", named[i].first,
                  Quoted(texts[named[i].second]).c_str());
    // Printf takes braces literally: the first closes the texts, the second the language.
    std::printf("}}%s\n", l + 1 < std::size(languages) ? "," : "");
  }
  std::printf("},\n\"examples\": [\n");
  bool first = true;
  for (const auto &e : vantrel::testing::kPlanExamples) {
    // The separator comes before each example but the first, so the loop needs no count.
    std::printf("%s  {\"name\": %s, \"twoDecimals\": %s, \"typed\": [", first ? "" : ",\n",
                Quoted(e.name).c_str(), e.two_decimals ? "true" : "false");
    for (std::size_t i = 0; i < e.typed.size(); ++i)
      std::printf("%s%s", i ? ", " : "", Quoted(e.typed[i]).c_str());
    std::printf("], \"shown\": [");
    // Shown values stay strings, since a text such as "2." is no valid JSON number and its exact
    // form matters.
    for (std::size_t i = 0; i < e.shown.size(); ++i)
      std::printf("%s%s", i ? ", " : "", Quoted(e.shown[i]).c_str());
    std::printf("]}");
    first = false;
  }
  std::printf("\n]}\n");
  return 0;
}
