#include "window/texts.h"

#include <algorithm>
#include <array>

namespace vantrel::texts {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t n = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}'
                              ? static_cast<std::size_t>(pattern[i + 1] - '0')
                              : args.size();
    if (n < args.size()) {
      out += args.begin()[n];
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string_view EnvironmentLanguage(const std::function<const char *(const char *)> &lookup) {
  for (const char *name : {"VANTREL_LANG", "LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char *value = lookup(name); value != nullptr && *value != '\0') return value;
  return {};
}

namespace {

// Whether `name` is FileIn(code, stem, rest).
consteval bool IsFileIn(std::string_view name, std::string_view code, std::string_view stem,
                        std::string_view rest) {
  if (!name.starts_with(stem)) return false;
  name.remove_prefix(stem.size());
  if (code != kLanguages[0].code) {
    if (!name.starts_with('.') || !name.substr(1).starts_with(code)) return false;
    name.remove_prefix(1 + code.size());
  }
  return name == rest;
}

// Whether the list of languages holds together: each code two lower-case
// letters, given once, and its catalogue's own (the page's language tag)
// and its guide's file name made of it; and the build's list, `built`
// (the codes between spaces), the same codes in the same order.
consteval bool LanguagesAgree(std::string_view built) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    const Language &l = kLanguages[i];
    if (l.code.size() != 2 || l.code[0] < 'a' || l.code[0] > 'z' || l.code[1] < 'a' ||
        l.code[1] > 'z')
      throw "a language's code is not two lower-case letters";
    for (std::size_t j = 0; j < i; ++j)
      if (kLanguages[j].code == l.code) throw "a language listed twice";
    if ((*l.texts)[Text::kPageLanguage] != l.code)
      throw "a catalogue's kPageLanguage is not its language's code";
    if (!IsFileIn((*l.texts)[Text::kGuideFile], l.code, "guide", ".html"))
      throw "a catalogue's kGuideFile is not guide.<code>.html";
    const std::string_view code = built.substr(0, built.find(' '));
    if (code != l.code) throw "VANTREL_LANGUAGES lists other languages than kLanguages";
    built.remove_prefix(std::min(built.size(), code.size() + 1));
  }
  if (!built.empty()) throw "VANTREL_LANGUAGES lists other languages than kLanguages";
  return true;
}
static_assert(LanguagesAgree(VANTREL_LANGUAGES));

// The codes and the window's catalogues of the list, taken out of it when
// the program is built: what the window's programs look up, without
// kLanguages itself, which would bring the companion's catalogues with it.
template <class T>
using PerLanguage = std::array<T, kLanguageCount>;
constexpr auto kCodes = [] {
  PerLanguage<std::string_view> codes{};
  for (std::size_t i = 0; i < kLanguageCount; ++i) codes[i] = kLanguages[i].code;
  return codes;
}();
constexpr auto kCatalogues = [] {
  PerLanguage<const Catalogue *> catalogues{};
  for (std::size_t i = 0; i < kLanguageCount; ++i) catalogues[i] = kLanguages[i].texts;
  return catalogues;
}();

}  // namespace

std::string FileIn(std::string_view code, std::string_view stem, std::string_view rest) {
  std::string name(stem);
  if (code != kCodes[0]) name.append(".").append(code);
  return name.append(rest);
}

std::size_t LanguageOf(const Catalogue &texts) {
  const auto row = std::find(kCodes.begin(), kCodes.end(), texts[Text::kPageLanguage]);
  return row == kCodes.end() ? 0 : static_cast<std::size_t>(row - kCodes.begin());
}

const PlanCatalogue &PlanTexts(const Catalogue &texts) {
  return *kLanguages[LanguageOf(texts)].plan;
}

const Catalogue &CatalogueFor(std::string_view language) {
  // The language is what comes before a region, a code set or a modifier,
  // in either case.
  const std::string_view code = language.substr(0, language.find_first_of("_-.@"));
  for (std::size_t i = 0; i < kLanguageCount; ++i)
    if (std::equal(code.begin(), code.end(), kCodes[i].begin(), kCodes[i].end(),
                   [](char a, char b) { return (a | 0x20) == b; }))
      return *kCatalogues[i];
  return *kCatalogues[0];
}

std::string Listed(const std::vector<std::string> &items, std::string_view last) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? last : std::string_view(", ");
    out += items[i];
  }
  return out;
}

}  // namespace vantrel::texts
