#pragma once
// Qt's own texts in the window (a message box's OK button, a value box's
// context menu and its shortcuts, the press action as a screen reader
// names it) in the window's language, from its catalogue: Qt asks the
// program's translators for each before it shows it.

#include <QTranslator>

#include "window/texts.h"

namespace vantrel::qtview {

// Answers the texts it knows from `texts` and leaves the rest as Qt has
// them. Installed on the application while it lives.
class CatalogueTranslator : public QTranslator {
 public:
  explicit CatalogueTranslator(const texts::Catalogue &texts);
  ~CatalogueTranslator() override;
  CatalogueTranslator(const CatalogueTranslator &) = delete;
  CatalogueTranslator &operator=(const CatalogueTranslator &) = delete;

  QString translate(const char *context, const char *source, const char *disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }

 private:
  const texts::Catalogue &texts_;
};

}  // namespace vantrel::qtview
