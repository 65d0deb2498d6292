// Where a control of the control table lies in the window, for the tests
// and scripts that click the real window from outside (tests/app/xsession.sh):
//
//   control_at <name> [scale]
//
// prints the centre of the control `name` (window/layout.h) as "x y", in
// pixels of the window's client area, times `scale` (1 unless given) and
// rounded as Qt rounds a scaled figure (halves up); exit code 2 for a name
// the table does not have.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "window/layout.h"

int main(int argc, char **argv) {
  namespace layout = vantrel::layout;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: control_at <name> [scale]\n");
    return 2;
  }
  const std::string_view name = argv[1];
  const double scale = argc == 3 ? std::atof(argv[2]) : 1.0;
  int index = -1;
  for (int i = 0; i < layout::kControlCount; ++i)
    if (layout::kControls[static_cast<std::size_t>(i)].name == name) index = i;
  if (index < 0 || scale <= 0) {
    std::fprintf(stderr, "control_at: no control '%s' in the table, or a bad scale\n", argv[1]);
    return 2;
  }
  const layout::Control &c = layout::kControls[static_cast<std::size_t>(index)];
  // Each control is placed from its container's outer top-left.
  int x = layout::Px(c.width) / 2, y = layout::Px(c.height) / 2;
  for (const layout::Control *at = &c;;) {
    x += layout::Px(at->left);
    y += layout::Px(at->top);
    if (at->container == layout::kWindow.name) break;
    at = &layout::kControls[static_cast<std::size_t>(layout::IndexOf(at->container))];
  }
  std::printf("%ld %ld\n", std::lround(std::floor(x * scale + 0.5)),
              std::lround(std::floor(y * scale + 0.5)));
  return 0;
}
