#pragma once
// The window's colours on a given desktop: the control table's colours
// resolved against the desktop's system colours, and the rule that keeps
// every text readable on what it is drawn on. Both views draw with it.
//
// The rule. The layout was made for the standard light desktop: its fixed
// back colours (the white page, the light grey buttons, the verdict
// colours) are light, and the desktop's text colours it lays on them are
// dark. Where the desktop's colours bear that out (every text the layout
// gives a system colour, or lays on one, reaches kReadable on its back),
// every colour is drawn as laid out, fr2's light blue caption included.
// On any other desktop (a dark theme, a high-contrast scheme) the back
// colours stay as laid out or as the desktop gives them, a text that
// reaches kReadable on its back keeps its colour, and any other is drawn
// in black or in white, whichever has the higher contrast with its back
// (at least 4.58:1 on any back, 15:1 on the layout's light grey). Flat
// borders stay visible
// with them: a button label's is drawn in its text colour, a value box's
// in black (Border).
//
// Colours here are plain OLE colours, 0x00BBGGRR.

#include <functional>
#include <utility>
#include <vector>

#include "arith/plan.h"

namespace vantrel::layout {
struct Control;
}

namespace vantrel::colours {

// The parts of an OLE colour: whether it names a desktop system colour
// (0x800000nn) and that colour's index (nn); a plain colour's red, green and
// blue, 0..255. Every view decodes OLE colours with these.
constexpr bool IsSystem(OleColor color) { return (color >> 24) == 0x80; }
constexpr int SystemIndex(OleColor color) { return static_cast<int>(color & 0xFF); }
constexpr OleColor SystemColor(int index) { return 0x80000000u | static_cast<OleColor>(index); }
constexpr int Red(OleColor color) { return static_cast<int>(color & 0xFF); }
constexpr int Green(OleColor color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int Blue(OleColor color) { return static_cast<int>((color >> 16) & 0xFF); }
// The plain colour of `color` with its top byte dropped.
constexpr OleColor Plain(OleColor color) { return color & 0x00FFFFFF; }
// A plain colour from its red, green and blue, 0..255.
constexpr OleColor FromRgb(int red, int green, int blue) {
  return static_cast<OleColor>(red) | static_cast<OleColor>(green) << 8 |
         static_cast<OleColor>(blue) << 16;
}

// WCAG 2's minimum contrast for text (level AA).
inline constexpr double kReadable = 4.5;

// The WCAG 2 contrast ratio of two plain colours, from 1 to 21.
double Contrast(OleColor a, OleColor b);

// `text` where it reaches kReadable on `back`; else black or white,
// whichever has the higher contrast with `back`.
OleColor Readable(OleColor text, OleColor back);

class Scheme {
 public:
  // `system` gives the desktop's plain colour for a system colour's index
  // (the low byte of 0x800000nn); it is asked for the indices the layout
  // uses, here and now.
  explicit Scheme(const std::function<OleColor(int index)> &system);

  // A plain colour as it is, a system colour as the desktop has it (the
  // window background for an index the layout does not use).
  OleColor Resolve(OleColor color) const;
  // The colour to draw text of colour `text` in, on a back of colour `back`.
  OleColor Text(OleColor text, OleColor back) const;
  // The colour of the flat border of `c`, a button label or a value box:
  // the button label's text colour; black around a value box, whose back
  // may be the desktop's, dark or light, while the page outside is white.
  OleColor Border(const layout::Control &c) const;
  // Whether the desktop's colours are those the layout was made for, so
  // every colour is drawn as laid out.
  bool AsLaidOut() const { return as_laid_out_; }

 private:
  std::vector<std::pair<int, OleColor>> system_;
  bool as_laid_out_ = true;
};

}  // namespace vantrel::colours
