#pragma once
// OLE colour values (0x00BBGGRR, or 0x800000nn for a desktop system colour)
// and the Qt colours they stand for. The only place the two meet.

#include <QColor>
#include <QPalette>

#include "arith/plan.h"

namespace vantrel {

// A plain colour as it is; a system colour from the palette: 0x80000005,
// the window background, is the palette's Base, 0x80000008, the window
// text, its Text.
QColor ToQColor(OleColor color, const QPalette &palette);

// A plain OLE colour for a Qt colour (its alpha dropped).
OleColor ToOleColor(const QColor &color);

}  // namespace vantrel
