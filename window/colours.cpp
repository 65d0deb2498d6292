#include "window/colours.h"

#include <algorithm>
#include <cmath>

#include "window/layout.h"

namespace vantrel::colours {

namespace {

bool IsSystem(OleColor color) { return (color >> 24) == 0x80; }
int Index(OleColor color) { return static_cast<int>(color & 0xFF); }

int Channel(OleColor color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// WCAG 2 relative luminance of a plain colour.
double Luminance(OleColor color) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Channel(color, 0)) + 0.7152 * linear(Channel(color, 8)) +
         0.0722 * linear(Channel(color, 16));
}

// The back colours a verdict box takes at run time besides its own.
constexpr OleColor kVerdictBacks[] = {kWhite, kLightBlue, kRed};

}  // namespace

double Contrast(OleColor a, OleColor b) {
  const double la = Luminance(a), lb = Luminance(b);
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
            return known.first == Index(color);
          }))
        system_.emplace_back(Index(color), system(Index(color)) & 0x00FFFFFF);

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
  if (!IsSystem(color)) return color & 0x00FFFFFF;
  for (const auto &[index, resolved] : system_)
    if (index == Index(color)) return resolved;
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
