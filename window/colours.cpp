/*
 * Resolves the control table's colours against the desktop's and picks text colours by contrast.
 * The constructor first caches the system colours the table names, then tests the pairs that
 * involve one; a single failure clears as_laid_out_ for the whole scheme. Text reads that flag to
 * decide whether a resolved colour is kept or goes through Readable. A desktop change needs a new
 * Scheme, as later calls read only the cache.
 */
#include "window/colours.h"

#include <algorithm>
#include <cmath>

#include "window/layout.h"

namespace vantrel::colours {

namespace {

using layout::kBlack;
using layout::kSysWindow;

// WCAG 2 relative luminance of a plain colour.
double Luminance(OleColor color) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Red(color)) + 0.7152 * linear(Green(color)) + 0.0722 * linear(Blue(color));
}

// The back colours a verdict box takes at run time besides its own.
constexpr OleColor kVerdictBacks[] = {kWhite, kLightBlue, kRed};

}  // namespace

double Contrast(OleColor a, OleColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

OleColor Readable(OleColor text, OleColor back) {
  if (Contrast(text, back) >= kReadable) return text;
  return Contrast(kBlack, back) >= Contrast(kWhite, back) ? kBlack : kWhite;
}

Scheme::Scheme(const std::function<OleColor(int index)> &system) {
  for (const layout::Control &c : layout::kControls)
    for (const OleColor color : {c.back, c.text})
      if (IsSystem(color) && std::none_of(system_.begin(), system_.end(), [&](const auto &known) {
            return known.first == SystemIndex(color);
          }))
        system_.emplace_back(SystemIndex(color), Plain(system(SystemIndex(color))));

  // Needs system_ filled, since it calls Resolve. Pairs of two plain colours pass at any contrast,
  // as no desktop changes them.
  const auto readable = [this](OleColor text, OleColor back) {
    return !(IsSystem(text) || IsSystem(back)) ||
           Contrast(Resolve(text), Resolve(back)) >= kReadable;
  };
  for (const layout::Control &c : layout::kControls) {
    as_laid_out_ = as_laid_out_ && readable(c.text, c.back);
    if (c.kind == layout::Kind::kVerdict)
      for (const OleColor back : kVerdictBacks)
        as_laid_out_ = as_laid_out_ && readable(c.text, back);
  }
}

OleColor Scheme::Resolve(OleColor color) const {
  if (!IsSystem(color)) return Plain(color);
  for (const auto &[index, resolved] : system_)
    if (index == SystemIndex(color)) return resolved;
  // An uncached index falls back to the window background; if that is uncached too, white ends the
  // recursion.
  return color == kSysWindow ? kWhite : Resolve(kSysWindow);
}

OleColor Scheme::Text(OleColor text, OleColor back) const {
  const OleColor shown = Resolve(text);
  return as_laid_out_ ? shown : Readable(shown, Resolve(back));
}

OleColor Scheme::Border(const layout::Control &c) const {
  return c.kind == layout::Kind::kButton ? Text(c.text, c.back) : kBlack;
}

}  // namespace vantrel::colours
