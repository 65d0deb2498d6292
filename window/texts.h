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
#include <vector>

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
  // The words drawn into the banner's picture (res/draw), beside the
  // product box: pictures::Banner gives the banner of a catalogue's words.
  kBannerTitle,
  kBannerInvitation,
  // The user guide in this language, as the banner opens it: a file name
  // of plain ASCII letters, digits and ".", beside the English guide.html.
  kGuideFile,
  // The Qt window's: the texts Qt itself shows in it (a message box's
  // button, a value box's context menu and its shortcuts, a button's
  // action as a screen reader names it), and what a screen reader calls a
  // warning's message box.
  kQtOk,
  kQtUndo,
  kQtRedo,
  kQtCut,
  kQtCopy,
  kQtPaste,
  kQtDelete,
  kQtSelectAll,
  kQtCtrl,
  kQtShift,
  kQtPressDescription,
  kQtWarning,  // {0} the message's title
  // What a screen reader says a control does when pressed: a button label
  // (in both desktop windows), the banner's link (Windows' default action).
  kPressAction,
  kJumpAction,
  // The page's: its language as a BCP 47 tag (its <html lang>, which picks
  // the banner's picture), the message box's button and what a screen
  // reader calls its warning icon, the line shown without JavaScript, and
  // the line left when the window is closed, with its link.
  kPageLanguage,
  kPageOk,
  kPageWarning,
  kPageNoScript,
  kPageClosed,
  kPageStartAgain,
  kCount
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::kCount);

// A table of texts named by the ids of `Id`, which ends with kCount.
template <class Id>
class Table {
 public:
  enum : std::size_t { kSize = static_cast<std::size_t>(Id::kCount) };
  struct Entry {
    Id id;
    std::string_view text;
  };

  // Every id exactly once, in any order.
  template <std::size_t N>
  consteval explicit Table(const Entry (&entries)[N]) {
    std::array<bool, kSize> given{};
    for (const Entry &e : entries) {
      const auto i = static_cast<std::size_t>(e.id);
      if (i >= kSize || given[i]) throw "a text given twice";
      given[i] = true;
      texts_[i] = e.text;
    }
    for (const bool g : given)
      if (!g) throw "a text missing";
  }

  constexpr std::string_view operator[](Id id) const {
    return texts_[static_cast<std::size_t>(id)];
  }

 private:
  std::array<std::string_view, kSize> texts_{};
};

// The window's texts in one language.
using Catalogue = Table<Text>;

// `pattern` with each "{N}" replaced by the Nth of `args`.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// `items` as a list in a sentence: "a", "a or b", "a, b or c", with
// `last` (PlanText::kOr's " or ") before the last.
std::string Listed(const std::vector<std::string> &items, std::string_view last);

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
    {Text::kBannerTitle, "Trade with a plan."},
    {Text::kBannerInvitation, "Click here to learn more about Vantrel"},
    {Text::kGuideFile, "guide.html"},
    {Text::kQtOk, "OK"},
    {Text::kQtUndo, "&Undo"},
    {Text::kQtRedo, "&Redo"},
    {Text::kQtCut, "Cu&t"},
    {Text::kQtCopy, "&Copy"},
    {Text::kQtPaste, "&Paste"},
    {Text::kQtDelete, "Delete"},
    {Text::kQtSelectAll, "Select All"},
    {Text::kQtCtrl, "Ctrl"},
    {Text::kQtShift, "Shift"},
    {Text::kQtPressDescription, "Triggers the action"},
    {Text::kQtWarning, "Warning: {0}"},
    {Text::kPressAction, "Press"},
    {Text::kJumpAction, "Jump"},
    {Text::kPageLanguage, "en"},
    {Text::kPageOk, "OK"},
    {Text::kPageWarning, "Warning"},
    {Text::kPageNoScript,
     "Vantrel needs JavaScript to calculate: turn it on for this page, then reload it."},
    {Text::kPageClosed, "Vantrel was closed."},
    {Text::kPageStartAgain, "Start Vantrel again"},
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
    {Text::kBannerTitle, "Mit Plan handeln."},
    {Text::kBannerInvitation, "Hier klicken: mehr über Vantrel"},
    {Text::kGuideFile, "guide.de.html"},
    {Text::kQtOk, "OK"},
    {Text::kQtUndo, "&Rückgängig"},
    {Text::kQtRedo, "Wieder&herstellen"},
    {Text::kQtCut, "&Ausschneiden"},
    {Text::kQtCopy, "&Kopieren"},
    {Text::kQtPaste, "Einf&ügen"},
    {Text::kQtDelete, "Löschen"},
    {Text::kQtSelectAll, "Alles auswählen"},
    {Text::kQtCtrl, "Strg"},
    {Text::kQtShift, "Umschalt"},
    {Text::kQtPressDescription, "Löst die Aktion aus"},
    {Text::kQtWarning, "Warnung: {0}"},
    {Text::kPressAction, "Drücken"},
    {Text::kJumpAction, "Springen"},
    {Text::kPageLanguage, "de"},
    {Text::kPageOk, "OK"},
    {Text::kPageWarning, "Warnung"},
    {Text::kPageNoScript,
     "Vantrel braucht JavaScript zum Rechnen: für diese Seite einschalten, dann neu laden."},
    {Text::kPageClosed, "Vantrel wurde geschlossen."},
    {Text::kPageStartAgain, "Vantrel neu starten"},
}};

// vantrel-plan, the command-line planner: its help, its messages on
// standard error and the captions of its text output that the window has
// not, in tables of their own, which the window's programs do not carry.
// The option names, the formats' names, the CSV and JSON columns and the
// verdict words are data and stay as they are.
enum class PlanText {
  kUsage,          // {0} where to report bugs, {1} the --places values, padded, {2} the default
  kLicense,        // --version's lines after the name and copyright
  kTryHelp,        // the line after a usage error
  kOr,             // between the last two of a list: "4 or 2", "text, csv or json"
  kTakesNoValue,   // {0} the option
  kUnknownOption,  // {0} the argument
  kNeedsValue,     // {0} the option
  kTakes,          // {0} the option, {1} its values, {2} the one given
  kBatchOperands,
  kNoPoints,
  kPointCount,
  kDecimalCommaAlone,
  kAmountAndAccount,
  kAccountAlone,
  kUnitAlone,
  kNotPositive,   // {0} the option, {1} examples, {2} the text given
  kRiskAbove100,  // {0} the per cent given
  kRiskTooLong,
  kOutputIsInput,     // {0} the file
  kCannotOpenWrite,   // {0} the file, {1} the system's reason
  kCannotWriteFile,   // {0} the file, {1} the system's reason
  kCannotWritePlans,  // {0} the system's reason
  kCannotOpen,        // {0} the file, {1} the system's reason
  kCannotRead,        // {0} the file, {1} the line, {2} the system's reason
  kStandardInput,
  kWarning,         // before a warning's text
  kLineMessage,     // {0} the line: before a batch's message about it
  kNoClosingQuote,  // {0} the field's number
  kTextAfterQuote,  // {0} the field's number, {1} what follows
  kBytes,           // {0} the length of a text cut short in a message
  kHeaderTwice,     // {0} the box
  kHeaderNoPoints,
  kHeaderNoPoint,  // {0} the box, {1} the names that head its column
  kNotANumber,     // {0} the box, {1} its text, {2} why, or nothing
  kCommaPoint,     // why, under --decimal-comma
  kDecimalComma,   // why: {0} the point written with "."
  kNulBytes,       // why
  kBothEmpty,      // {0} Point A, {1} Point B
  kOneEmpty,       // {0} the box
  kMoreDecimals,   // {0} the box, {1} its text, {2} the places, {3} what it is used as
  kRiskZero,       // {0} the verdict word
  kSizeTooLong,
  kNoSizeNoRisk,
  kSizeZero,     // {0} the money at risk
  kLineTooLong,  // {0} the longest line's bytes
  kMoreColumns,  // {0} the values, {1} the header's columns
  kMoreValues,   // {0}, {1}, {2} the three Point boxes
  kTextLine,     // {0} the line: what heads a batch's plan in text
  kPositionSize,
  kSize,
  kMoneyAtRisk,
  kGainAt,  // {0} the target
  kCount
};
using PlanCatalogue = Table<PlanText>;

inline constexpr PlanCatalogue kPlanEnglish{{
    {PlanText::kUsage,
     "Usage: vantrel-plan [OPTION]... A B [C]\n"
     "  or:  vantrel-plan [OPTION]... --batch [FILE]\n"
     "The trade plan of Vantrel for the chart points A, B and C (C may be left\n"
     "out or empty), with the figures exactly as the window shows them.\n"
     "\n"
     "  --places {1}decimal places of the figures, as the window's two\n"
     "                      modes (default {2})\n"
     "  --format text|csv|json\n"
     "                      text: the plan under the window's captions (default);\n"
     "                      csv: a header line, then one line per plan;\n"
     "                      json: one object per plan, one per line\n"
     "  --batch             one setup per line of FILE, or of standard input when\n"
     "                      FILE is left out or is \"-\": A,B,C or A;B;C or A B C,\n"
     "                      or the columns a header line names\n"
     "  --decimal-comma     in a batch, read \"1,2345\" as 1.2345\n"
     "  --output FILE       write the plans to FILE instead of standard output\n"
     "\n"
     "Position size (added to each plan):\n"
     "  --account AMOUNT    the account's balance, with --risk\n"
     "  --risk PERCENT      the per cent of the account put at risk: 1 or 1%\n"
     "  --risk-amount MONEY the money put at risk, instead of --account and --risk\n"
     "  --unit SIZE         price units in one lot or contract (default 1)\n"
     "  --step STEP         the size in whole multiples of STEP lots (default 1)\n"
     "\n"
     "  --help              display this help and exit\n"
     "  --version           output version information and exit\n"
     "\n"
     "A point is written as in the window: digits with an optional \".\" and an\n"
     "optional leading \"-\" (-5 is a point, not an option).\n"
     "\n"
     "Exit status: 0 when every setup gave a plan, 1 when some did not, 2 for a\n"
     "usage error, a header without Point A and Point B, or when the input cannot\n"
     "be read or the output written.\n"
     "\n"
     "Full documentation: man vantrel-plan, and the user guide.\n"
     "Report bugs to: {0}\n"},
    {PlanText::kLicense,
     "License: proprietary. You may use this program as installed; no licence to\n"
     "copy, change or pass it on is granted.\n"},
    {PlanText::kTryHelp, "Try 'vantrel-plan --help' for more information."},
    {PlanText::kOr, " or "},
    {PlanText::kTakesNoValue, "{0} takes no value; give FILE on its own"},
    {PlanText::kUnknownOption, "unknown option '{0}'"},
    {PlanText::kNeedsValue, "{0} needs a value"},
    {PlanText::kTakes, "{0} takes {1}, not '{2}'"},
    {PlanText::kBatchOperands,
     "--batch reads the points from its input, not from the arguments: give one FILE at most"},
    {PlanText::kNoPoints, "no chart points given"},
    {PlanText::kPointCount, "give two or three chart points: A B [C]"},
    {PlanText::kDecimalCommaAlone, "--decimal-comma is for --batch"},
    {PlanText::kAmountAndAccount, "give --risk-amount, or --account with --risk, not both"},
    {PlanText::kAccountAlone, "--account and --risk go together (or give --risk-amount alone)"},
    {PlanText::kUnitAlone,
     "--unit and --step size the position: give --account and --risk, or --risk-amount"},
    {PlanText::kNotPositive,
     "{0} takes a number above 0 written with digits and at most one \".\" ({1}), not '{2}'"},
    {PlanText::kRiskAbove100, "--risk is a per cent of the account, at most 100, not '{0}'"},
    {PlanText::kRiskTooLong, "--account and --risk give more digits than can be counted exactly"},
    {PlanText::kOutputIsInput, "--output names the input, {0}: the plans would overwrite it"},
    {PlanText::kCannotOpenWrite, "cannot open {0} to write: {1}"},
    {PlanText::kCannotWriteFile, "cannot write {0}: {1}"},
    {PlanText::kCannotWritePlans, "cannot write the plans: {0}"},
    {PlanText::kCannotOpen, "cannot open {0}: {1}"},
    {PlanText::kCannotRead, "cannot read {0} after line {1}: {2}"},
    {PlanText::kStandardInput, "standard input"},
    {PlanText::kWarning, "warning: "},
    {PlanText::kLineMessage, "line {0}: "},
    {PlanText::kNoClosingQuote, "a quoted field (field {0}) has no closing quote on its line"},
    {PlanText::kTextAfterQuote, "field {0} has text after its closing quote: {1}"},
    {PlanText::kBytes, "... ({0} bytes)"},
    {PlanText::kHeaderTwice, "the header names {0} twice"},
    {PlanText::kHeaderNoPoints,
     "the first line is taken as a header (none of its fields holds a digit), but it names no "
     "column Point A, Point B or Point C: the first three columns are read as those"},
    {PlanText::kHeaderNoPoint, "the header names no {0} column ({1})"},
    {PlanText::kNotANumber, "{0} is not a number: {1}{2}"},
    {PlanText::kCommaPoint,
     " (with --decimal-comma a point is written with a comma: \".\" is not read)"},
    {PlanText::kDecimalComma,
     " (a decimal comma: write {0}, or give --decimal-comma to read a comma as the decimal "
     "point)"},
    {PlanText::kNulBytes,
     " (NUL bytes: if the file is UTF-16 without a byte order mark, save it as UTF-8, or as "
     "UTF-16 with one)"},
    {PlanText::kBothEmpty, "{0} and {1} are empty"},
    {PlanText::kOneEmpty, "{0} is empty"},
    {PlanText::kMoreDecimals,
     "{0} {1} has more decimals than the {2} the plan shows: it is used as {3}"},
    {PlanText::kRiskZero,
     "the risk shows as 0 (the two retracement levels show alike): the ratios are 0 and every "
     "verdict {0}"},
    {PlanText::kSizeTooLong, "the position size needs more digits than can be counted exactly"},
    {PlanText::kNoSizeNoRisk, "no position size for a risk of 0: the size is 0"},
    {PlanText::kSizeZero, "the position size rounds down to 0: one step of it risks more than {0}"},
    {PlanText::kLineTooLong, "the line is longer than {0} bytes"},
    {PlanText::kMoreColumns, "more values than the header has columns ({0} for {1})"},
    {PlanText::kMoreValues, "more than three values ({0}, {1}, {2})"},
    {PlanText::kTextLine, "Line {0}"},
    {PlanText::kPositionSize, "Position Size"},
    {PlanText::kSize, "Size"},
    {PlanText::kMoneyAtRisk, "Money at risk"},
    {PlanText::kGainAt, "Gain at {0}"},
}};

inline constexpr PlanCatalogue kPlanGerman{{
    {PlanText::kUsage,
     "Aufruf: vantrel-plan [OPTION]... A B [C]\n"
     "  oder: vantrel-plan [OPTION]... --batch [DATEI]\n"
     "Der Trade-Plan von Vantrel für die Chartpunkte A, B und C (C darf fehlen\n"
     "oder leer sein), mit den Zahlen genau so, wie das Fenster sie zeigt.\n"
     "\n"
     "  --places {1}Dezimalstellen der Zahlen, wie die zwei Modi des\n"
     "                      Fensters (Vorgabe {2})\n"
     "  --format text|csv|json\n"
     "                      text: der Plan unter den Beschriftungen des Fensters\n"
     "                      (Vorgabe); csv: eine Kopfzeile, dann eine Zeile je\n"
     "                      Plan; json: ein Objekt je Plan, eines je Zeile\n"
     "  --batch             ein Setup je Zeile von DATEI, oder der Standardeingabe,\n"
     "                      wenn DATEI fehlt oder \"-\" ist: A,B,C oder A;B;C oder\n"
     "                      A B C, oder die Spalten, die eine Kopfzeile nennt\n"
     "  --decimal-comma     im Batch \"1,2345\" als 1.2345 lesen\n"
     "  --output DATEI      die Pläne in DATEI schreiben statt in die Standardausgabe\n"
     "\n"
     "Positionsgröße (zu jedem Plan):\n"
     "  --account BETRAG    der Kontostand, mit --risk\n"
     "  --risk PROZENT      der riskierte Anteil des Kontos in Prozent: 1 oder 1%\n"
     "  --risk-amount GELD  das riskierte Geld, statt --account und --risk\n"
     "  --unit GRÖSSE       Preiseinheiten je Lot oder Kontrakt (Vorgabe 1)\n"
     "  --step SCHRITT      die Größe in ganzen Vielfachen von SCHRITT Lots\n"
     "                      (Vorgabe 1)\n"
     "\n"
     "  --help              diese Hilfe zeigen und beenden\n"
     "  --version           die Version zeigen und beenden\n"
     "\n"
     "Ein Punkt wird wie im Fenster geschrieben: Ziffern mit einem \".\" nach Wahl\n"
     "und einem \"-\" davor nach Wahl (-5 ist ein Punkt, keine Option).\n"
     "\n"
     "Rückgabewert: 0, wenn jedes Setup einen Plan ergab, 1, wenn nicht, 2 bei\n"
     "einem Aufruffehler, einer Kopfzeile ohne Point A und Point B, oder wenn die\n"
     "Eingabe nicht gelesen oder die Ausgabe nicht geschrieben werden kann.\n"
     "\n"
     "Vollständige Dokumentation: man vantrel-plan, und die Anleitung.\n"
     "Fehler melden an: {0}\n"},
    {PlanText::kLicense,
     "Lizenz: proprietär. Sie dürfen dieses Programm so nutzen, wie es installiert\n"
     "ist; das Recht, es zu kopieren, zu ändern oder weiterzugeben, wird nicht\n"
     "gewährt.\n"},
    {PlanText::kTryHelp, "Mehr dazu mit 'vantrel-plan --help'."},
    {PlanText::kOr, " oder "},
    {PlanText::kTakesNoValue, "{0} nimmt keinen Wert; DATEI allein angeben"},
    {PlanText::kUnknownOption, "unbekannte Option '{0}'"},
    {PlanText::kNeedsValue, "{0} braucht einen Wert"},
    {PlanText::kTakes, "{0} nimmt {1}, nicht '{2}'"},
    {PlanText::kBatchOperands,
     "--batch liest die Punkte aus der Eingabe, nicht aus den Argumenten: höchstens eine DATEI "
     "angeben"},
    {PlanText::kNoPoints, "keine Chartpunkte angegeben"},
    {PlanText::kPointCount, "zwei oder drei Chartpunkte angeben: A B [C]"},
    {PlanText::kDecimalCommaAlone, "--decimal-comma gilt nur mit --batch"},
    {PlanText::kAmountAndAccount, "--risk-amount angeben, oder --account mit --risk, nicht beides"},
    {PlanText::kAccountAlone,
     "--account und --risk gehören zusammen (oder --risk-amount allein angeben)"},
    {PlanText::kUnitAlone,
     "--unit und --step bemessen die Position: --account und --risk angeben, oder "
     "--risk-amount"},
    {PlanText::kNotPositive,
     "{0} nimmt eine Zahl über 0 aus Ziffern und höchstens einem \".\" ({1}), nicht '{2}'"},
    {PlanText::kRiskAbove100, "--risk ist ein Prozentsatz des Kontos, höchstens 100, nicht '{0}'"},
    {PlanText::kRiskTooLong,
     "--account und --risk ergeben mehr Stellen, als sich genau rechnen lassen"},
    {PlanText::kOutputIsInput,
     "--output nennt die Eingabe, {0}: die Pläne würden sie überschreiben"},
    {PlanText::kCannotOpenWrite, "{0} kann nicht zum Schreiben geöffnet werden: {1}"},
    {PlanText::kCannotWriteFile, "{0} kann nicht geschrieben werden: {1}"},
    {PlanText::kCannotWritePlans, "die Pläne können nicht geschrieben werden: {0}"},
    {PlanText::kCannotOpen, "{0} kann nicht geöffnet werden: {1}"},
    {PlanText::kCannotRead, "{0} kann nach Zeile {1} nicht gelesen werden: {2}"},
    {PlanText::kStandardInput, "Standardeingabe"},
    {PlanText::kWarning, "Warnung: "},
    {PlanText::kLineMessage, "Zeile {0}: "},
    {PlanText::kNoClosingQuote,
     "ein Feld in Anführungszeichen (Feld {0}) wird in seiner Zeile nicht geschlossen"},
    {PlanText::kTextAfterQuote, "Feld {0} hat Text nach dem schließenden Anführungszeichen: {1}"},
    {PlanText::kBytes, "... ({0} Bytes)"},
    {PlanText::kHeaderTwice, "die Kopfzeile nennt {0} zweimal"},
    {PlanText::kHeaderNoPoints,
     "die erste Zeile gilt als Kopfzeile (keines ihrer Felder enthält eine Ziffer), nennt aber "
     "keine Spalte Point A, Point B oder Point C: die ersten drei Spalten gelten als diese"},
    {PlanText::kHeaderNoPoint, "die Kopfzeile nennt keine Spalte für {0} ({1})"},
    {PlanText::kNotANumber, "{0} ist keine Zahl: {1}{2}"},
    {PlanText::kCommaPoint,
     " (mit --decimal-comma steht im Punkt ein Komma: \".\" wird nicht gelesen)"},
    {PlanText::kDecimalComma,
     " (ein Dezimalkomma: {0} schreiben, oder mit --decimal-comma das Komma als Dezimalzeichen "
     "lesen)"},
    {PlanText::kNulBytes,
     " (NUL-Bytes: ist die Datei UTF-16 ohne Byte-Order-Mark, sie als UTF-8 speichern, oder "
     "als UTF-16 mit einer)"},
    {PlanText::kBothEmpty, "{0} und {1} sind leer"},
    {PlanText::kOneEmpty, "{0} ist leer"},
    {PlanText::kMoreDecimals,
     "{0} {1} hat mehr Dezimalstellen als die {2}, die der Plan zeigt: gerechnet wird mit {3}"},
    {PlanText::kRiskZero,
     "das Risiko ist 0 (beide Retracements zeigen denselben Wert): jedes CRV ist 0 und jedes "
     "Urteil {0}"},
    {PlanText::kSizeTooLong,
     "die Positionsgröße braucht mehr Stellen, als sich genau rechnen lassen"},
    {PlanText::kNoSizeNoRisk, "keine Positionsgröße bei einem Risiko von 0: die Größe ist 0"},
    {PlanText::kSizeZero,
     "die Positionsgröße rundet auf 0 ab: schon ein Schritt riskiert mehr als {0}"},
    {PlanText::kLineTooLong, "die Zeile ist länger als {0} Bytes"},
    {PlanText::kMoreColumns, "mehr Werte, als die Kopfzeile Spalten hat ({0} für {1})"},
    {PlanText::kMoreValues, "mehr als drei Werte ({0}, {1}, {2})"},
    {PlanText::kTextLine, "Zeile {0}"},
    {PlanText::kPositionSize, "Positionsgröße"},
    {PlanText::kSize, "Größe"},
    {PlanText::kMoneyAtRisk, "Riskiertes Geld"},
    {PlanText::kGainAt, "Gewinn bei {0}"},
}};

// The program's languages, one row each. The first, English, is the
// default: the language of the page as it is built, and of every desktop
// whose language has no row here. A file in another language carries the
// language's code before its extension ("guide.de.html", the banner's
// "banner.de.jpg"); the default's carry none. The build lists the same
// codes in the same order (VANTREL_LANGUAGES, cmake/VantrelLanguages.cmake)
// for the guides it copies and the banners it compiles in: texts.cpp does
// not compile where the two lists differ, nor res/pixels.cpp where a
// language has no banner.
struct Language {
  std::string_view code;      // ISO 639-1, lower case; the catalogue's kPageLanguage
  const Catalogue *texts;     // the window's
  const PlanCatalogue *plan;  // vantrel-plan's
};
inline constexpr Language kLanguages[] = {
    {"en", &kEnglish, &kPlanEnglish},
    {"de", &kGerman, &kPlanGerman},
};
inline constexpr std::size_t kLanguageCount = std::size(kLanguages);

// The name of a file in the language of `code`: `stem`, then "." and the
// code in any but the default language, then `rest` ("guide", ".html":
// "guide.html", "guide.de.html").
std::string FileIn(std::string_view code, std::string_view stem, std::string_view rest);

// The row of kLanguages of the language of `texts`, found by its code
// (kPageLanguage), so that a copy of a catalogue finds its row as well; 0,
// the default language's, for a catalogue of no language listed. It reads
// only the codes: a window's program, which asks it, does not carry the
// companion's catalogues with the list.
std::size_t LanguageOf(const Catalogue &texts);

// The companion's texts in the language of the window's `texts`.
const PlanCatalogue &PlanTexts(const Catalogue &texts);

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
