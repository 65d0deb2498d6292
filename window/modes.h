#pragma once
// The window's decimal-place modes, one row each: the mask its figures are
// shown with, its number of decimals, the outer frame's caption while it
// is on, and the button label that switches to it. The window starts in
// the first. The command-line planner's --places takes its values from
// these rows.

#include <array>
#include <cstddef>
#include <string_view>

#include "arith/numtext.h"
#include "window/layout.h"
#include "window/texts.h"

namespace vantrel {

struct Mode {
  std::string_view mask;
  int places;
  texts::Text caption;
  int switch_control;  // its index in layout::kControls
};

inline constexpr std::array<Mode, 2> kModes{{
    {.mask = kMask4,
     .places = 4,
     .caption = texts::Text::kFourDecimalPlaces,
     .switch_control = layout::kLbl4},
    {.mask = kMask2,
     .places = 2,
     .caption = texts::Text::kTwoDecimalPlaces,
     .switch_control = layout::kLbl2},
}};
inline constexpr std::size_t kModeCount = kModes.size();

// The mode whose switch is `control`, or kModeCount.
constexpr std::size_t ModeSwitchedBy(int control) {
  for (std::size_t i = 0; i < kModeCount; ++i)
    if (kModes[i].switch_control == control) return i;
  return kModeCount;
}

namespace detail {

// Each mask's decimals are its places; each switch is a button label.
constexpr bool ModesHoldTogether() {
  for (const Mode &m : kModes) {
    const std::size_t point = m.mask.find('.');
    if (point == std::string_view::npos || m.mask.size() - point - 1 != std::size_t(m.places))
      return false;
    if (layout::kControls[static_cast<std::size_t>(m.switch_control)].kind != layout::Kind::kButton)
      return false;
  }
  return true;
}
static_assert(ModesHoldTogether());

}  // namespace detail

}  // namespace vantrel
