// The catalogue of the window's texts: its templates filled in, the
// language a desktop names, and the form speaking German through it with
// the figures of the English window.
#include "window/texts.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "window/frmvantrel.h"
#include "window/layout.h"

#include "plan_examples.h"
#include "recording_shell.h"
#include "recording_view.h"

namespace {

namespace texts = vantrel::texts;
namespace layout = vantrel::layout;

TEST(Fill, PutsEachArgumentInPlaceOfItsNumber) {
  EXPECT_EQ(texts::Fill("Cleared", {}), "Cleared");
  EXPECT_EQ(texts::Fill("{0} emptied: not a number. {0} now {1}", {"Point A", "5"}),
            "Point A emptied: not a number. Point A now 5");
  EXPECT_EQ(texts::Fill("{1}, {0}", {"a", "b"}), "b, a");
  // Nothing to put in: the text stays as it is written.
  EXPECT_EQ(texts::Fill("{2} and {x} and {", {"a"}), "{2} and {x} and {");
  // What is put in is not read again.
  EXPECT_EQ(texts::Fill("{0}", {"{0}"}), "{0}");
}

TEST(Listed, PutsTheLastWordBeforeTheLast) {
  EXPECT_EQ(texts::Listed({}, " or "), "");
  EXPECT_EQ(texts::Listed({"4"}, " or "), "4");
  EXPECT_EQ(texts::Listed({"4", "2"}, " or "), "4 or 2");
  EXPECT_EQ(texts::Listed({"text", "csv", "json"}, " oder "), "text, csv oder json");
}

TEST(CatalogueFor, TakesTheLanguageOfALocaleOrATag) {
  for (const char *german : {"de", "de_DE.UTF-8", "de_AT", "de-CH", "DE", "de_DE@euro"})
    EXPECT_EQ(&texts::CatalogueFor(german), &texts::kGerman) << german;
  for (const char *english :
       {"", "C", "POSIX", "C.UTF-8", "en_US.UTF-8", "en-GB", "fr_FR", "dev", "d", "deu"})
    EXPECT_EQ(&texts::CatalogueFor(english), &texts::kEnglish) << english;
}

// Each language of the list is found by its code as a desktop names it,
// and its catalogue, or a copy of it, finds its row and its companion's
// texts; a catalogue of no listed language is the default's.
TEST(Languages, EachIsFoundByItsCodeAndItsCatalogue) {
  for (const texts::Language &language : texts::kLanguages) {
    const std::string code(language.code);
    SCOPED_TRACE(code);
    std::string upper = code;
    for (char &c : upper) c = static_cast<char>(c - 'a' + 'A');
    for (const std::string &named : {code, code + "_XX.UTF-8", upper + "-XX", code + "@euro"})
      EXPECT_EQ(&texts::CatalogueFor(named), language.texts) << named;
    const texts::Catalogue copy = *language.texts;
    EXPECT_EQ(&texts::kLanguages[texts::LanguageOf(copy)], &language);
    EXPECT_EQ(&texts::PlanTexts(copy), language.plan);
  }
  EXPECT_EQ(&texts::PlanTexts(texts::kGerman), &texts::kPlanGerman);
  EXPECT_EQ(&texts::PlanTexts(texts::kEnglish), &texts::kPlanEnglish);
  EXPECT_EQ(texts::LanguageOf(texts::CatalogueFor("fr_FR")), 0u);
  EXPECT_EQ(texts::FileIn("de", "banner", "@2x.argb"), "banner.de@2x.argb");
  EXPECT_EQ(texts::FileIn("en", "guide", ".html"), "guide.html");
}

TEST(EnvironmentLanguage, TakesTheOverrideThenThePosixOrder) {
  struct Case {
    const char *vantrel_lang, *lc_all, *lc_messages, *lang, *chosen;
  } const cases[] = {
      {nullptr, nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
      {nullptr, nullptr, "de_AT.UTF-8", "en_US.UTF-8", "de_AT.UTF-8"},
      {nullptr, "C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "C.UTF-8"},
      {nullptr, "", "", "de_DE.UTF-8", "de_DE.UTF-8"},  // empty is unset
      {"en", "de_DE.UTF-8", nullptr, nullptr, "en"},
  };
  for (const Case &c : cases) {
    static const Case *now;
    now = &c;
    const auto lookup = [](const char *name) -> const char * {
      const std::string_view n(name);
      return n == "VANTREL_LANG"  ? now->vantrel_lang
             : n == "LC_ALL"      ? now->lc_all
             : n == "LC_MESSAGES" ? now->lc_messages
             : n == "LANG"        ? now->lang
                                  : nullptr;
    };
    EXPECT_EQ(texts::EnvironmentLanguage(lookup), c.chosen);
  }
}

// Every German text is written out, not left in English, but for the
// names and numbers that are the same in both.
TEST(Catalogue, GermanTranslatesEveryTextButNamesAndNumbers) {
  using texts::Text;
  for (std::size_t i = 0; i < texts::kTextCount; ++i) {
    const auto id = static_cast<Text>(i);
    const bool same = id == Text::kWindowCaption || id == Text::kLevel382 ||
                      id == Text::kLevel618 || id == Text::kRetracement382 ||
                      id == Text::kRetracement618 || id == Text::kTrade || id == Text::kQtOk ||
                      id == Text::kPageOk;
    EXPECT_FALSE(texts::kGerman[id].empty()) << i;
    if (!same) {
      EXPECT_NE(texts::kGerman[id], texts::kEnglish[id]) << texts::kEnglish[id];
    }
  }
  // The table's captions come from the catalogue it is dressed with.
  constexpr auto kGermanControls = layout::Controls(texts::kGerman);
  EXPECT_EQ(kGermanControls[static_cast<std::size_t>(layout::kLblCal)].caption, "Berechnen");
  EXPECT_EQ(kGermanControls[static_cast<std::size_t>(layout::kPicture1)].accessible,
            "Mehr über Vantrel erfahren");
  EXPECT_EQ(layout::kControls[static_cast<std::size_t>(layout::kLblCal)].caption, "Calculate");
}

class GermanForm : public ::testing::Test {
 protected:
  GermanForm() : form_(view_, shell_, probe_folder_, texts::kGerman) {
    view_.form = &form_;
    std::filesystem::create_directories(probe_folder_);
    form_.Load();
  }
  ~GermanForm() override { std::filesystem::remove_all(probe_folder_); }

  const std::filesystem::path probe_folder_ =
      std::filesystem::temp_directory_path() /
      ("vantrel-texts-" + std::to_string(std::random_device{}()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  vantrel::testing::RecordingShell shell_;
  vantrel::testing::RecordingView view_;
  vantrel::FrmVantrel form_;
};

TEST_F(GermanForm, SaysEverythingInGermanWithTheSameFigures) {
  EXPECT_EQ(view_.caption[static_cast<std::size_t>(layout::kFr2)], "4 Dezimalstellen");
  form_.Clicked(layout::kLblCal);
  ASSERT_EQ(view_.messages.size(), 1U);
  EXPECT_EQ(view_.messages[0].text, "Bitte alle drei Chartwerte eingeben");
  EXPECT_EQ(view_.messages[0].title, "Fehlende Werte");
  view_.messages.clear();
  view_.message_open = false;

  // A ratio of 2 is no trade, in either language; the figures do not move.
  const auto &e = vantrel::testing::Example("ratio_shown_2_4");
  for (int box = vantrel::kPA; box <= vantrel::kPC; ++box)
    view_.Type(box, e.typed[static_cast<std::size_t>(box)]);
  form_.Clicked(layout::kLblCal);
  for (int box = 0; box < vantrel::kYN1; ++box)
    EXPECT_EQ(view_.text[static_cast<std::size_t>(box)], e.shown[static_cast<std::size_t>(box)]);
  EXPECT_EQ(view_.text[vantrel::kYN1], "Kein Trade");
  EXPECT_EQ(view_.text[vantrel::kYN2], "Trade");
  EXPECT_EQ(view_.back[vantrel::kYN1], vantrel::kRed);
  EXPECT_EQ(view_.announced.back(),
            "Berechnet. Ziel 1 1.3099, CRV 2., Kein Trade. Ziel 2 1.3481, CRV 3.7, Trade. "
            "Ziel 3 1.4099, CRV 6.3, Trade");

  form_.Clicked(layout::kLbl2);
  EXPECT_EQ(view_.caption[static_cast<std::size_t>(layout::kFr2)], "2 Dezimalstellen");
  EXPECT_EQ(view_.announced.back(), "2 Dezimalstellen: leer");
  form_.Clicked(layout::kLbl4);
  EXPECT_EQ(view_.announced.back(), "4 Dezimalstellen: Plan für 1.2, 1.3, 1.2481 angezeigt");

  view_.Type(vantrel::kPA, "x");
  view_.Pause();
  EXPECT_EQ(view_.announced.back(), "Punkt A geleert: keine Zahl. Punkt A jetzt leer");
}

// The German banner opens the German guide, beside the English one: in its
// folder, or beside the page. A publisher's page fixed at build time is
// the same in both languages.
TEST_F(GermanForm, BannerOpensTheGermanGuideBesideTheEnglishOne) {
  const std::string english(vantrel::FrmVantrel::PageUrl());
  constexpr std::string_view kEnglishGuide = "guide.html";
  const std::string german =
      english.ends_with(kEnglishGuide)
          ? english.substr(0, english.size() - kEnglishGuide.size()) + "guide.de.html"
          : english;
  EXPECT_EQ(vantrel::FrmVantrel::PageUrl(texts::kGerman), german);
  shell_.find_code = 33;
  shell_.find_writes = "C:\\browser.exe";
  form_.Clicked(layout::kPicture1);
  ASSERT_EQ(shell_.opens.size(), 1U);
  EXPECT_EQ(shell_.opens[0].file, german);
  EXPECT_TRUE(view_.messages.empty());
}

}  // namespace
