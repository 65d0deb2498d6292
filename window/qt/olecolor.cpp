/*
 * Converts OLE colour values to Qt colours and back, looking system colours up in the palette the
 * caller passes.
 */
#include "window/qt/olecolor.h"

#include "window/colours.h"
#include "window/layout.h"

namespace vantrel {

QColor ToQColor(OleColor color, const QPalette &palette) {
  if (colours::IsSystem(color)) {
    switch (color) {
      case layout::kSysWindow:
        return palette.color(QPalette::Base);
      case layout::kSysWindowText:
        return palette.color(QPalette::Text);
      case layout::kSysButtonText:
        return palette.color(QPalette::ButtonText);
      // A system colour not named above gets the palette's Window colour, so an unexpected index
      // still yields a usable colour.
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(colours::Red(color), colours::Green(color), colours::Blue(color));
}

OleColor ToOleColor(const QColor &color) {
  return colours::FromRgb(color.red(), color.green(), color.blue());
}

}  // namespace vantrel
