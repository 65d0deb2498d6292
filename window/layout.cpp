/*
 * Checks the control table during compilation, so that an inconsistent edit to it stops the build,
 * and gives the font names that stand for each face.
 */
#include "window/layout.h"

namespace vantrel::layout {

namespace {

constexpr std::string_view kMsSansSerif[] = {"MS Sans Serif", "Microsoft Sans Serif",
                                             "Liberation Sans", "Arimo"};
constexpr std::string_view kArial[] = {"Arial", "Liberation Sans", "Arimo"};

// The table holds together: unique names, containers before what they
// hold, each Tab position 0..45 once, each value box once.
constexpr bool Consistent() {
  std::array<bool, kControlCount - 1> tab_used{};
  std::array<bool, kBoxCount> box_used{};
  for (int i = 0; i < kControlCount; ++i) {
    const Control &c = kControls[static_cast<std::size_t>(i)];
    // IndexOf returns the first match, so the second of two equal names gets the smaller index and
    // fails here.
    if (IndexOf(c.name) != i) return false;
    if (c.container != kWindow.name) {
      const int parent = IndexOf(c.container);
      // An unknown container gives kControlCount, which parent >= i rejects before it can index
      // past the table.
      if (parent >= i || kControls[static_cast<std::size_t>(parent)].kind != Kind::kFrame)
        return false;
    }
    if (c.tab != kNoTab) {
      if (c.tab < 0 || c.tab >= kControlCount - 1 || tab_used[static_cast<std::size_t>(c.tab)])
        return false;
      tab_used[static_cast<std::size_t>(c.tab)] = true;
    }
    const bool value = c.kind == Kind::kValue || c.kind == Kind::kVerdict;
    if (value != (c.box != kNoBox)) return false;
    if (value) {
      if (box_used[static_cast<std::size_t>(c.box)]) return false;
      box_used[static_cast<std::size_t>(c.box)] = true;
    }
  }
  // Duplicates are already refused, so this finds gaps: a second control with kNoTab would leave
  // one of the 46 positions unused.
  for (bool used : tab_used)
    if (!used) return false;
  for (bool used : box_used)
    if (!used) return false;
  return true;
}
static_assert(Consistent());

}  // namespace

std::span<const std::string_view> Faces(Face face) {
  if (face == Face::kArial) return kArial;
  return kMsSansSerif;
}

}  // namespace vantrel::layout
