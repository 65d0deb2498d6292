#pragma once
// Every text of the window that a user reads or hears, named by an id and
// given once per language in a catalogue: the controls' captions and
// screen-reader names, the messages and their titles, and the templates of
// what the form announces. The control table and the form name texts by
// their ids; a catalogue that misses an id, or gives one twice, does not
// compile.
//
// The verdict words are the plan's own (arith/plan.h): the companion
// writes them as data. The catalogue's are what the verdict boxes show.

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "arith/plan.h"

namespace vantrel::texts {

enum class Text {
  kWindowCaption,
  // Captions of the controls, and the two captions of the outer frame.
  kFourDecimalPlaces,
  kTwoDecimalPlaces,
  kClear,
  kCalculate,
  kSwitchToTwo,
  kSwitchToFour,
  kClose,
  kChartPoints,
  kPointA,
  kPointB,
  kPointC,
  kRetracementLevels,
  kLevel382,
  kLevel618,
  kTargets,
  kTarget1,
  kTarget2,
  kTarget3,
  kPotentialReturns,
  kRisk,
  kReward,
  kRatio,
  kTradeNoTrade,
  // What a screen reader calls the controls that have no caption.
  kLogo,
  kBanner,
  kRetracement382,
  kRetracement618,
  kTarget1Risk,
  kTarget1Reward,
  kTarget1Ratio,
  kTarget1Verdict,
  kTarget2Risk,
  kTarget2Reward,
  kTarget2Ratio,
  kTarget2Verdict,
  kTarget3Risk,
  kTarget3Reward,
  kTarget3Ratio,
  kTarget3Verdict,
  // The verdicts as the boxes show them.
  kTrade,
  kDontTrade,
  // Messages: text, then title.
  kMissingValuesText,
  kMissingValuesTitle,
  kCalculationFailedText,
  kCalculationFailedTitle,
  kNoBrowserText,
  kNoBrowserTitle,
  kUrlFailedText,
  kUrlFailedTitle,
  // Announcements; {0}, {1}, ... stand for what Fill puts in.
  kCleared,
  kCalculated,
  kPlanTarget,  // {0} the target's number, {1} its price, {2} ratio, {3} verdict
  kEmptied,     // {0} the box
  kEmptiedNow,  // {0} the box, {1} what it holds now
  kNowEmpty,    // what {1} of kEmptiedNow says of an empty box
  kModeEmpty,   // {0} the mode's caption
  kModePlan,    // {0} the mode, {1} Point A, {2} Point B
  kModePlanC,   // {0} the mode, {1} Point A, {2} Point B, {3} Point C
  // What a screen reader says a control does when pressed: a button label,
  // the banner's link (Windows' default actions).
  kPressAction,
  kJumpAction,
  kCount
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::kCount);

class Catalogue {
 public:
  struct Entry {
    Text id;
    std::string_view text;
  };

  // Every id exactly once, in any order.
  template <std::size_t N>
  consteval explicit Catalogue(const Entry (&entries)[N]) {
    std::array<bool, kTextCount> given{};
    for (const Entry &e : entries) {
      const auto i = static_cast<std::size_t>(e.id);
      if (i >= kTextCount || given[i]) throw "a text given twice";
      given[i] = true;
      texts_[i] = e.text;
    }
    for (const bool g : given)
      if (!g) throw "a text missing";
  }

  constexpr std::string_view operator[](Text id) const {
    return texts_[static_cast<std::size_t>(id)];
  }

 private:
  std::array<std::string_view, kTextCount> texts_{};
};

// `pattern` with each "{N}" replaced by the Nth of `args`.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// The texts of the window as it was designed, in English.
inline constexpr Catalogue kEnglish{{
    {Text::kWindowCaption, "Vantrel"},
    {Text::kFourDecimalPlaces, "4 Decimal Places"},
    {Text::kTwoDecimalPlaces, "2 Decimal Places"},
    {Text::kClear, "Clear"},
    {Text::kCalculate, "Calculate"},
    {Text::kSwitchToTwo, "Switch to 2 Decimal Places"},
    {Text::kSwitchToFour, "Switch to 4 Decimal Places"},
    {Text::kClose, "Close"},
    {Text::kChartPoints, "Chart Points"},
    {Text::kPointA, "Point A"},
    {Text::kPointB, "Point B"},
    {Text::kPointC, "Point C"},
    {Text::kRetracementLevels, "Retracement Levels"},
    {Text::kLevel382, "0.382"},
    {Text::kLevel618, "0.618"},
    {Text::kTargets, "Targets"},
    {Text::kTarget1, "Target 1"},
    {Text::kTarget2, "Target 2"},
    {Text::kTarget3, "Target 3"},
    {Text::kPotentialReturns, "Potential Returns"},
    {Text::kRisk, "Risk"},
    {Text::kReward, "Reward"},
    {Text::kRatio, "Ratio"},
    {Text::kTradeNoTrade, "Trade/No Trade"},
    {Text::kLogo, "Vantrel logo"},
    {Text::kBanner, "Learn more about Vantrel"},
    {Text::kRetracement382, "Retracement 0.382"},
    {Text::kRetracement618, "Retracement 0.618"},
    {Text::kTarget1Risk, "Target 1 risk"},
    {Text::kTarget1Reward, "Target 1 reward"},
    {Text::kTarget1Ratio, "Target 1 ratio"},
    {Text::kTarget1Verdict, "Target 1 verdict"},
    {Text::kTarget2Risk, "Target 2 risk"},
    {Text::kTarget2Reward, "Target 2 reward"},
    {Text::kTarget2Ratio, "Target 2 ratio"},
    {Text::kTarget2Verdict, "Target 2 verdict"},
    {Text::kTarget3Risk, "Target 3 risk"},
    {Text::kTarget3Reward, "Target 3 reward"},
    {Text::kTarget3Ratio, "Target 3 ratio"},
    {Text::kTarget3Verdict, "Target 3 verdict"},
    {Text::kTrade, kTrade},
    {Text::kDontTrade, kDontTrade},
    {Text::kMissingValuesText, "Please enter all three Chart Values"},
    {Text::kMissingValuesTitle, "Missing Values"},
    {Text::kCalculationFailedText, "The chart values are too large to calculate."},
    {Text::kCalculationFailedTitle, "Calculation Failed"},
    {Text::kNoBrowserText, "Could not find associated browser"},
    {Text::kNoBrowserTitle, "Browser Not Found"},
    {Text::kUrlFailedText, "Webpage could not be opened"},
    {Text::kUrlFailedTitle, "URL FAILED"},
    {Text::kCleared, "Cleared"},
    {Text::kCalculated, "Calculated"},
    {Text::kPlanTarget, ". Target {0} {1}, ratio {2}, {3}"},
    {Text::kEmptied, "{0} emptied: not a number"},
    {Text::kEmptiedNow, "{0} emptied: not a number. {0} now {1}"},
    {Text::kNowEmpty, "empty"},
    {Text::kModeEmpty, "{0}: empty"},
    {Text::kModePlan, "{0}: plan for {1}, {2} shown"},
    {Text::kModePlanC, "{0}: plan for {1}, {2}, {3} shown"},
    {Text::kPressAction, "Press"},
    {Text::kJumpAction, "Jump"},
}};

// The same texts in German, chosen by the desktop's language. The numbers
// keep "." as their decimal separator, as in English.
inline constexpr Catalogue kGerman{{
    {Text::kWindowCaption, "Vantrel"},
    {Text::kFourDecimalPlaces, "4 Dezimalstellen"},
    {Text::kTwoDecimalPlaces, "2 Dezimalstellen"},
    {Text::kClear, "Löschen"},
    {Text::kCalculate, "Berechnen"},
    {Text::kSwitchToTwo, "Auf 2 Stellen wechseln"},
    {Text::kSwitchToFour, "Auf 4 Stellen wechseln"},
    {Text::kClose, "Schließen"},
    {Text::kChartPoints, "Chartpunkte"},
    {Text::kPointA, "Punkt A"},
    {Text::kPointB, "Punkt B"},
    {Text::kPointC, "Punkt C"},
    {Text::kRetracementLevels, "Retracements"},
    {Text::kLevel382, "0.382"},
    {Text::kLevel618, "0.618"},
    {Text::kTargets, "Kursziele"},
    {Text::kTarget1, "Ziel 1"},
    {Text::kTarget2, "Ziel 2"},
    {Text::kTarget3, "Ziel 3"},
    {Text::kPotentialReturns, "Mögliche Erträge"},
    {Text::kRisk, "Risiko"},
    {Text::kReward, "Chance"},
    {Text::kRatio, "CRV"},
    {Text::kTradeNoTrade, "Trade ja/nein"},
    {Text::kLogo, "Vantrel-Logo"},
    {Text::kBanner, "Mehr über Vantrel erfahren"},
    {Text::kRetracement382, "Retracement 0.382"},
    {Text::kRetracement618, "Retracement 0.618"},
    {Text::kTarget1Risk, "Ziel 1 Risiko"},
    {Text::kTarget1Reward, "Ziel 1 Chance"},
    {Text::kTarget1Ratio, "Ziel 1 CRV"},
    {Text::kTarget1Verdict, "Ziel 1 Trade ja/nein"},
    {Text::kTarget2Risk, "Ziel 2 Risiko"},
    {Text::kTarget2Reward, "Ziel 2 Chance"},
    {Text::kTarget2Ratio, "Ziel 2 CRV"},
    {Text::kTarget2Verdict, "Ziel 2 Trade ja/nein"},
    {Text::kTarget3Risk, "Ziel 3 Risiko"},
    {Text::kTarget3Reward, "Ziel 3 Chance"},
    {Text::kTarget3Ratio, "Ziel 3 CRV"},
    {Text::kTarget3Verdict, "Ziel 3 Trade ja/nein"},
    {Text::kTrade, "Trade"},
    {Text::kDontTrade, "Kein Trade"},
    {Text::kMissingValuesText, "Bitte alle drei Chartwerte eingeben"},
    {Text::kMissingValuesTitle, "Fehlende Werte"},
    {Text::kCalculationFailedText, "Die Chartwerte sind zu groß für die Berechnung."},
    {Text::kCalculationFailedTitle, "Berechnung fehlgeschlagen"},
    {Text::kNoBrowserText, "Kein zugeordneter Browser gefunden"},
    {Text::kNoBrowserTitle, "Browser nicht gefunden"},
    {Text::kUrlFailedText, "Webseite konnte nicht geöffnet werden"},
    {Text::kUrlFailedTitle, "URL FEHLGESCHLAGEN"},
    {Text::kCleared, "Gelöscht"},
    {Text::kCalculated, "Berechnet"},
    {Text::kPlanTarget, ". Ziel {0} {1}, CRV {2}, {3}"},
    {Text::kEmptied, "{0} geleert: keine Zahl"},
    {Text::kEmptiedNow, "{0} geleert: keine Zahl. {0} jetzt {1}"},
    {Text::kNowEmpty, "leer"},
    {Text::kModeEmpty, "{0}: leer"},
    {Text::kModePlan, "{0}: Plan für {1}, {2} angezeigt"},
    {Text::kModePlanC, "{0}: Plan für {1}, {2}, {3} angezeigt"},
    {Text::kPressAction, "Drücken"},
    {Text::kJumpAction, "Springen"},
}};

// The language a Unix desktop asks for: VANTREL_LANG when it is set,
// else the first of LC_ALL, LC_MESSAGES and LANG that is, as the C library
// picks the language of messages; "" when none is. `lookup` reads an
// environment variable, as std::getenv does.
std::string_view EnvironmentLanguage(const std::function<const char *(const char *)> &lookup);

// The catalogue for a language as the desktop names it: a POSIX locale
// ("de_DE.UTF-8"), a BCP 47 tag ("de-AT") or a bare language ("de").
// English for every language without a catalogue of its own, and for "".
const Catalogue &CatalogueFor(std::string_view language);

}  // namespace vantrel::texts
