#pragma once
// How readable each control's text is on the screen: the window's pixels,
// as a test grabbed them, measured against WCAG 2, with no help from the
// program's own colour code. Plain C++, for the Qt and the Win32 window
// alike: both lay their controls out from the same table, at 96 dpi.
//
// In a control, the area its text lies in (inside any border; for a
// frame, the start of its caption) holds its back colour, the most common
// pixel there, and the text's pixels, all the others. The text's colour is
// the pixel that stands out most from the back: the ink of a stroke, where
// anti-aliasing blends nothing in.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "window/layout.h"

namespace vantrel::testing {

// Pixels as 0x00RRGGBB, row by row.
struct Grab {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

struct Area {
  int left, top, width, height;
};

inline double Luminance(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t v) {
    const double c = static_cast<double>(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

inline double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A control's place in the window's client pixels at 96 dpi.
inline Area Place(const layout::Control &c) {
  int x = layout::Px(c.left), y = layout::Px(c.top);
  for (std::string_view in = c.container; in != layout::kWindow.name;) {
    const layout::Control &parent =
        layout::kControls[static_cast<std::size_t>(layout::IndexOf(in))];
    x += layout::Px(parent.left);
    y += layout::Px(parent.top);
    in = parent.container;
  }
  return {x, y, layout::Px(c.width), layout::Px(c.height)};
}

// The most common colour in an area.
inline std::uint32_t MostCommon(const Grab &grab, const Area &a) {
  std::map<std::uint32_t, int> count;
  for (int y = a.top; y < a.top + a.height; ++y)
    for (int x = a.left; x < a.left + a.width; ++x) ++count[grab.At(x, y) & 0xFFFFFF];
  if (count.empty()) return 0;
  return std::max_element(count.begin(), count.end(),
                          [](const auto &p, const auto &q) { return p.second < q.second; })
      ->first;
}

// The colour of a bordered control's border: its top edge's, corners left out.
inline std::uint32_t BorderColour(const Grab &grab, const layout::Control &c) {
  const Area p = Place(c);
  return MostCommon(grab, {p.left + 2, p.top, p.width - 4, 1});
}

// Where the controls that show text keep it, in the window's client
// pixels at 96 dpi; false for a control without text.
inline bool TextArea(const layout::Control &c, Area &area) {
  const Area p = Place(c);
  const int x = p.left, y = p.top, w = p.width, h = p.height;
  switch (c.kind) {
    case layout::Kind::kFrame:  // the caption's first letters, over the border line
      area = {x + 10, y + 1, 30, 11};
      return true;
    case layout::Kind::kCaption:  // the box beside or below overlaps its last pixel
    case layout::Kind::kHeader:
      area = {x, y, w - 2, h - 2};
      return true;
    case layout::Kind::kButton:
    case layout::Kind::kValue:
    case layout::Kind::kVerdict:  // inside the border and a pixel more
      area = {x + 2, y + 2, w - 4, h - 4};
      return true;
    case layout::Kind::kImage:
    case layout::Kind::kPicture:
      return false;
  }
  return false;
}

struct TextContrast {
  std::uint32_t back = 0, text = 0;
  int text_pixels = 0;  // pixels other than the back's
  double ratio = 1;
};

inline TextContrast Measure(const Grab &grab, const Area &a) {
  TextContrast m;
  m.back = m.text = MostCommon(grab, a);
  for (int y = a.top; y < a.top + a.height; ++y)
    for (int x = a.left; x < a.left + a.width; ++x) {
      const std::uint32_t rgb = grab.At(x, y) & 0xFFFFFF;
      if (rgb == m.back) continue;
      ++m.text_pixels;
      if (ContrastRatio(rgb, m.back) > m.ratio) {
        m.ratio = ContrastRatio(rgb, m.back);
        m.text = rgb;
      }
    }
  return m;
}

// WCAG 2: text (level AA), and the parts of a control that show it is one
// (the border of a button label).
inline constexpr double kTextMinimum = 4.5;
inline constexpr double kBorderMinimum = 3.0;

struct Finding {
  std::string line;
  bool ok;
  double ratio;  // the text's
};

// Every control's text, and each button label's border, on a grab of the
// window's client area at 96 dpi, with a plan shown (every value box holds
// a text). `as_laid_out`: the desktop the layout was made for, where fr2's
// caption keeps its light blue on white (3.3:1) and a border is whatever
// the toolkit draws; on any other, every text reaches kTextMinimum on its
// back and every button border kBorderMinimum on the button's back.
inline std::vector<Finding> CheckReadable(const Grab &grab, bool as_laid_out) {
  std::vector<Finding> out;
  const auto hex = [](std::uint32_t rgb) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return std::string(s);
  };
  const auto ratio = [](double r) {
    char s[16];
    std::snprintf(s, sizeof s, "%.2f:1", r);
    return std::string(s);
  };
  for (const layout::Control &c : layout::kControls) {
    Area area{};
    if (!TextArea(c, area)) continue;
    const TextContrast m = Measure(grab, area);
    const std::string name(c.name);
    const bool fr2_as_laid_out = as_laid_out && c.name == "fr2";
    std::string line =
        name + ": text " + hex(m.text) + " on " + hex(m.back) + ", " + ratio(m.ratio);
    bool ok = m.text_pixels >= 5;
    if (!ok) line += ": no text";
    if (fr2_as_laid_out) {
      // Light blue 0x8080ff on white, 3.26:1, as laid out.
      const bool laid_out = m.back == 0xFFFFFF && std::abs(m.ratio - 3.26) < 0.05;
      ok = ok && laid_out;
      line += laid_out ? " (as laid out)" : ": not fr2's light blue on white";
    } else if (m.ratio < kTextMinimum) {
      ok = false;
      line += ": below " + ratio(kTextMinimum);
    }
    if (c.kind == layout::Kind::kButton && !as_laid_out) {
      const std::uint32_t border = BorderColour(grab, c);
      const double r = ContrastRatio(border, m.back);
      line += "; border " + hex(border) + ", " + ratio(r);
      if (r < kBorderMinimum) {
        ok = false;
        line += ": below " + ratio(kBorderMinimum);
      }
    }
    out.push_back({line, ok, m.ratio});
  }
  return out;
}

}  // namespace vantrel::testing
