#include "window/qt/olecolor.h"

namespace vantrel {

QColor ToQColor(OleColor color, const QPalette &palette) {
  if ((color >> 24) == 0x80) {
    switch (color & 0xFF) {
      case 0x05:
        return palette.color(QPalette::Base);
      case 0x08:
        return palette.color(QPalette::Text);
      case 0x12:
        return palette.color(QPalette::ButtonText);
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

OleColor ToOleColor(const QColor &color) {
  return static_cast<OleColor>(color.red()) | static_cast<OleColor>(color.green()) << 8 |
         static_cast<OleColor>(color.blue()) << 16;
}

}  // namespace vantrel
