// Reads the real window's pixels off the X screen, with a plan shown, and
// measures how readable each control's text is on its back, and each
// button label's border (tests/support/text_contrast.h).
//
//   window_contrast <window id> as-laid-out|readable [grab.png]
//
// as-laid-out: the desktop the layout was made for, where fr2's caption is
// its light blue on white; readable: any other, where every text reaches
// 4.5:1. Waits until the verdict boxes show a colour of the plan, prints a
// line per control and exits 1 when one falls short.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <QGuiApplication>
#include <QImage>

#include "screen_grab.h"
#include "text_contrast.h"

namespace {

namespace testing = vantrel::testing;

// The verdict boxes' colours of a plan: red and light blue.
bool PlanShown(const testing::Grab &grab) {
  for (const auto &c : vantrel::layout::kControls) {
    if (c.kind != vantrel::layout::Kind::kVerdict) continue;
    const testing::Area p = testing::Place(c);
    const std::uint32_t back = testing::MostCommon(grab, p);
    if (back != 0xFF0000 && back != 0x8080FF) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  const std::string_view mode = argc < 3 ? "" : argv[2];
  if (mode != "as-laid-out" && mode != "readable") {
    std::fprintf(stderr, "usage: %s <window id> as-laid-out|readable [grab.png]\n", argv[0]);
    return 2;
  }
  const WId window = std::strtoul(argv[1], nullptr, 0);
  const bool as_laid_out = mode == "as-laid-out";

  QImage image;
  if (!testing::GrabWhen(
          window, [](const QImage &i) { return PlanShown(testing::FromImage(i)); }, image)) {
    std::printf("the verdict boxes show no colour of a plan\n");
    return 1;
  }
  const testing::Grab grab = testing::FromImage(image);
  if (argc > 3) image.save(QString::fromLocal8Bit(argv[3]));

  bool ok = true;
  for (const auto &finding : testing::CheckReadable(grab, as_laid_out)) {
    std::printf("%s%s\n", finding.ok ? "" : "FAILED: ", finding.line.c_str());
    ok = ok && finding.ok;
  }
  return ok ? 0 : 1;
}
