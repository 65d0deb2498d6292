/*
 * Answers Qt's requests for its own interface texts by searching a small table for the context and
 * English source, whose id then picks the wording from the catalogue.
 */
#include "window/qt/translator.h"

#include <string_view>

#include <QCoreApplication>

#include "window/qt/controls.h"

namespace vantrel::qtview {

namespace {

// Qt's texts, by the class that asks for them and the English it is
// written with; the English catalogue says each exactly so.
struct QtText {
  // Both must match exactly, the & before the shortcut letter included: "Paste" would not find
  // "&Paste".
  std::string_view context, source;
  texts::Text id;
};
constexpr QtText kQtTexts[] = {
    {"QPlatformTheme", "OK", texts::Text::kQtOk},
    {"QLineEdit", "&Undo", texts::Text::kQtUndo},
    {"QLineEdit", "&Redo", texts::Text::kQtRedo},
    {"QLineEdit", "Cu&t", texts::Text::kQtCut},
    {"QLineEdit", "&Copy", texts::Text::kQtCopy},
    {"QLineEdit", "&Paste", texts::Text::kQtPaste},
    {"QLineEdit", "Delete", texts::Text::kQtDelete},
    {"QLineEdit", "Select All", texts::Text::kQtSelectAll},
    {"QShortcut", "Ctrl", texts::Text::kQtCtrl},
    {"QShortcut", "Shift", texts::Text::kQtShift},
    {"QAccessibleActionInterface", "Press", texts::Text::kPressAction},
    {"QAccessibleActionInterface", "Triggers the action", texts::Text::kQtPressDescription},
};

}  // namespace

CatalogueTranslator::CatalogueTranslator(const texts::Catalogue &texts) : texts_(texts) {
  // The application object must exist by now; Qt keeps only the pointer, hence the removal in the
  // destructor.
  QCoreApplication::installTranslator(this);
}

CatalogueTranslator::~CatalogueTranslator() { QCoreApplication::removeTranslator(this); }

QString CatalogueTranslator::translate(const char *context, const char *source,
                                       const char * /*disambiguation*/, int /*n*/) const {
  // Comparing a string_view with a null pointer is undefined, so nulls leave before the loop.
  if (context == nullptr || source == nullptr) return {};
  for (const QtText &t : kQtTexts)
    if (t.context == context && t.source == source) return Q(texts_[t.id]);
  // A null QString means no answer here: Qt tries its other translators, then shows the source
  // text.
  return {};
}

}  // namespace vantrel::qtview
