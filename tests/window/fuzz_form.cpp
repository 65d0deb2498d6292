// libFuzzer target: the form driven by a user, action by action, and after
// each action compared with a small model of its rules: the twenty texts,
// the three verdict colours, which switch shows, the outer frame's caption
// and the messages.
//
// Each byte pair is one action. The first byte's low four bits pick it, its
// high four bits the box; the second byte is its argument:
//   0-5   type a key (a digit, ".", "-", a letter or a blank), at the end or
//         further in;              6-7  delete a character (0: the last);
//   8     paste a text (a few characters, with no line break, or a CR, LF
//         or CR LF after them and maybe a second line), over the text or
//         after it, through the form's paste rule as the views take it;
//   9     paste a number of 309 digits or more (most too large to be one);
//   10,15 Calculate;  11 Clear;  12 the visible switch;
//   13    the banner, the shell answering as the argument says;  14 Close.
// Boxes: 0-3 Point A, 4-7 Point B, 8-11 Point C, 12-15 a result box.
// After each plan, every figure is checked to have no more decimals than
// its mode shows (two or four), and every ratio no more than one.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arith/numtext.h"
#include "arith/plan.h"
#include "window/frmvantrel.h"
#include "window/layout.h"

#include "recording_shell.h"
#include "recording_view.h"

using namespace vantrel;
using testing::RecordingView;

namespace {

using Message = RecordingView::Message;

const Message kMissing{"Please enter all three Chart Values", "Missing Values", View::Icon::kNone};
const Message kFailed{"The chart values are too large to calculate.", "Calculation Failed",
                      View::Icon::kWarning};
const Message kNoBrowser{"Could not find associated browser", "Browser Not Found",
                         View::Icon::kWarning};
const Message kNotOpened{"Webpage could not be opened", "URL FAILED", View::Icon::kWarning};

// What the user should see: the form's rules, told from the user's side.
struct Model {
  BoxValues shown;                // the boxes, empty and white after Load
  bool two = false;               // the 2-decimal mode; Load sets the 4-decimal one
  std::array<BoxValues, 2> held;  // the plan each mode keeps: [two]
  std::vector<Message> messages;  // shown by the last action

  // A Point box keeps a text only while the whole of it is a number.
  void Edit(int box, std::string text) {
    if (box <= kPC && !IsNumericText(text)) text.clear();
    shown.text[static_cast<std::size_t>(box)] = std::move(text);
  }
  // A paste puts in the text's first line, up to its first CR or LF.
  static std::string FirstLine(std::string_view pasted) {
    std::string line;
    for (const char c : pasted) {
      if (c == '\r' || c == '\n') break;
      line += c;
    }
    return line;
  }
  // Point C may be empty; a plan that fails stops at its step, unheld.
  // True when a plan was made.
  bool Calculate() {
    if (shown.text[kPA].empty() || shown.text[kPB].empty()) {
      messages.push_back(kMissing);
      return false;
    }
    if (CalculatePlan(shown, two ? kMask2 : kMask4)) {
      messages.push_back(kFailed);
      return false;
    }
    held[two] = shown;
    return true;
  }
  // Only the current mode's plan is forgotten.
  void Clear() { shown = held[two] = BoxValues{}; }
  // The other mode's plan back as it was held; nothing is held or computed.
  void Switch() {
    two = !two;
    shown = held[two];
  }
  void Banner(bool found, bool opened) {
    if (!found) return messages.push_back(kNoBrowser);
    if (!opened) messages.push_back(kNotOpened);
  }
};

void Require(bool same, const char *what) {
  if (same) return;
  std::fprintf(stderr, "the form and its model differ: %s\n", what);
  std::abort();
}

void Compare(const Model &model, const RecordingView &view) {
  const BoxValues shown = view.Shown();
  for (int box = 0; box < kBoxCount; ++box) {
    const auto i = static_cast<std::size_t>(box);
    if (shown.text[i] != model.shown.text[i])
      std::fprintf(stderr, "%s: form \"%.40s\", model \"%.40s\"\n",
                   std::string(testing::BoxName(box)).c_str(), shown.text[i].c_str(),
                   model.shown.text[i].c_str());
  }
  Require(shown.text == model.shown.text, "a box's text");
  Require(shown.verdict_color == model.shown.verdict_color, "a verdict colour");
  Require(view.visible[layout::kLbl2] == !model.two && view.visible[layout::kLbl4] == model.two,
          "the switch shown");
  Require(view.caption[layout::kFr2] == (model.two ? "2 Decimal Places" : "4 Decimal Places"),
          "fr2's caption");
  Require(view.messages == model.messages, "the messages");
}

// The decimals a figure shows: the digits after its point.
std::size_t Decimals(std::string_view text) {
  const auto point = text.find('.');
  return point == std::string_view::npos ? 0 : text.size() - point - 1;
}

// A plan shows each figure with no more decimals than its mode has, and
// each ratio with one at most, whatever the calculation did.
void RequireRounded(const RecordingView &view, bool two) {
  for (int box = kPA; box <= kRatio3; ++box) {
    const std::string &text = view.text[static_cast<std::size_t>(box)];
    const std::size_t most = box >= kRatio1 ? 1 : two ? 2 : 4;
    if (Decimals(text) > most)
      std::fprintf(stderr, "%s shows \"%.40s\", more than %zu decimals\n",
                   std::string(testing::BoxName(box)).c_str(), text.c_str(), most);
    Require(Decimals(text) <= most, "a figure's decimals");
  }
}

enum class Action {
  kKey,
  kDelete,
  kPaste,
  kBigNumber,
  kCalculate,
  kClear,
  kSwitch,
  kBanner,
  kClose
};
using enum Action;
constexpr std::array<Action, 16> kActions = {
    kKey,   kKey,       kKey,       kKey,   kKey,    kKey,    kDelete, kDelete,
    kPaste, kBigNumber, kCalculate, kClear, kSwitch, kBanner, kClose,  kCalculate};

constexpr std::string_view kKeys = "0123456789.-a ";
constexpr std::array<std::string_view, 16> kPastes = {
    "-5", "-1.3", "1.2",  "1.3", "1.25", "0.5", "12000", "-0",
    "-",  ".",    "1.2.", "1 2", "x",    "1,2", "--1",   "0.00001"};
constexpr std::array<int, 4> kResultBoxes = {kTrace1, kRisk2, kRew3, kYN2};

int BoxOf(std::uint8_t byte) {
  const int pick = byte >> 4;
  return pick < 12 ? pick / 4 : kResultBoxes[static_cast<std::size_t>(pick - 12)];
}

// A number of 309 or 310 digits, either sign: only "1" and 308 zeros, at
// about 1e308, is one a double holds; the move between two of opposite
// signs is not.
std::string BigNumber(std::uint8_t arg) {
  const char lead = (arg & 12) == 12 ? '9' : '1';
  return std::string(arg & 1 ? "-" : "") + lead + std::string(308 + ((arg >> 1) & 1), '0');
}

// One folder for every run and every process (each probe file in it has a
// name of its own and is deleted by its check), so that runs ended by a
// crash leave no folders behind.
const std::filesystem::path &ProbeFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "vantrel-fuzz-form";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  testing::RecordingShell shell;
  RecordingView view;
  FrmVantrel form(view, shell, ProbeFolder().native());
  view.form = &form;
  form.Load();
  Model model;
  Compare(model, view);

  for (std::size_t at = 0; at + 1 < size; at += 2) {
    const std::uint8_t op = data[at] & 15, arg = data[at + 1];
    const int box = BoxOf(data[at]);
    const std::string &text = view.text[static_cast<std::size_t>(box)];
    const std::size_t length = text.size();
    view.messages.clear();
    view.log.clear();
    model.messages.clear();
    std::string edited = text;
    switch (kActions[op]) {
      case Action::kKey:  // 0: at the end
        edited.insert(length - (arg / kKeys.size()) % (length + 1), 1, kKeys[arg % kKeys.size()]);
        break;
      case Action::kDelete:  // 0: the last character
        if (length > 0) edited.erase(length - 1 - arg % length, 1);
        break;
      case Action::kPaste: {
        // As a view takes it: the form's first line, in place of the text
        // or after it, put in if the form's paste rule takes what it leaves.
        constexpr std::array<std::string_view, 4> kEnds = {"", "\n", "\r", "\r\n"};
        std::string pasted(kPastes[arg % kPastes.size()]);
        pasted += kEnds[(arg >> 5) & 3];
        if (arg & 128) pasted += "9x";  // a second line, which no box takes
        const bool over = !(arg & 16);
        const std::string line(FrmVantrel::PastedLine(pasted));
        const std::string after = (over ? std::string() : text) + line;
        model.Edit(box, (over ? std::string() : text) + Model::FirstLine(pasted));
        if (form.TakesPaste(box, after)) view.Enter(box, after);
        edited = text;  // in already
        break;
      }
      case Action::kBigNumber:
        edited = BigNumber(arg);
        break;
      case Action::kCalculate: {
        const bool planned = model.Calculate();
        form.Clicked(layout::kLblCal);
        if (planned) RequireRounded(view, model.two);
        break;
      }
      case Action::kClear:
        model.Clear();
        form.Clicked(layout::kLblClear);
        break;
      case Action::kSwitch:
        model.Switch();
        form.Clicked(view.visible[layout::kLbl2] ? layout::kLbl2 : layout::kLbl4);
        break;
      case Action::kBanner: {
        constexpr std::array<shell::ResultCode, 4> kFindCodes = {42, 33, 32, shell::kNoAssociation};
        constexpr std::array<const char *, 4> kPaths = {"C:\\browser.exe", "b", "", "   "};
        shell.find_code = kFindCodes[arg & 3];
        shell.find_writes = kPaths[(arg >> 2) & 3];
        shell.open_code = arg & 16 ? shell::kAccessDenied : shell::kDone;
        model.Banner(shell::Succeeded(shell.find_code) && ((arg >> 2) & 3) < 2,
                     shell::Succeeded(shell.open_code));
        form.Clicked(layout::kPicture1);
        shell.finds.clear();
        shell.opens.clear();
        break;
      }
      case Action::kClose:  // the program ends
        form.Clicked(layout::kLblClose);
        Require(view.unloaded && view.messages.empty(), "Close");
        return 0;
    }
    if (edited != text) {
      model.Edit(box, edited);
      view.Enter(box, edited);
    }
    Compare(model, view);
    Require(!view.unloaded, "closed without Close");
  }
  return 0;
}
