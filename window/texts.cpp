#include "window/texts.h"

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

const PlanCatalogue &PlanTexts(const Catalogue &texts) {
  return &texts == &kGerman ? kPlanGerman : kPlanEnglish;
}

const Catalogue &CatalogueFor(std::string_view language) {
  // The language is what comes before a region, a code set or a modifier.
  const std::string_view code = language.substr(0, language.find_first_of("_-.@"));
  if (code.size() == 2 && (code[0] | 0x20) == 'd' && (code[1] | 0x20) == 'e') return kGerman;
  return kEnglish;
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
