// Reads the real window's pixels off the X screen, with a plan shown, and
// checks how it draws at a scale factor:
//  - every flat border (value boxes and button labels) is one run of black
//    pixels as wide on all four sides, and as wide at every control;
//  - no pixel of a verdict box's colour lies outside its border.
// The controls are found where the layout table puts them, each edge at its
// place in the window's pixels times the factor, rounded.
//
//   window_pixels <window id> <scale factor> [grab.png]
//
// Waits until the verdict boxes show their colours, prints what it found
// and exits 1 when a check fails. It needs no scaling of its own: run it
// without QT_SCALE_FACTOR.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "window/layout.h"

#include "screen_grab.h"

namespace {

namespace layout = vantrel::layout;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kVerdictColours[] = {qRgb(255, 0, 0), qRgb(0x80, 0x80, 0xff)};  // red, light blue

bool IsVerdictColour(QRgb rgb) {
  for (QRgb c : kVerdictColours)
    if (qRed(rgb) == qRed(c) && qGreen(rgb) == qGreen(c) && qBlue(rgb) == qBlue(c)) return true;
  return false;
}

// A control's rect in device pixels: its place in the window's pixels, from
// its containers', each edge times the factor and rounded.
QRect DeviceRect(const layout::Control &c, double scale) {
  const vantrel::testing::Area p = vantrel::testing::Place(c);
  const auto device = [scale](int v) { return static_cast<int>(std::floor(v * scale + 0.5)); };
  return QRect(QPoint(device(p.left), device(p.top)),
               QPoint(device(p.left + p.width) - 1, device(p.top + p.height) - 1));
}

// The first run of black pixels from `from` on in steps of `step`: how long
// it is and its last pixel.
struct Run {
  int length = 0;
  QPoint end;
};

Run ScanOut(const QImage &image, QPoint from, QPoint step, int limit) {
  Run run;
  QPoint p = from;
  for (int i = 0; i < limit && image.rect().contains(p); ++i, p += step) {
    const bool black = image.pixel(p) == kBlack;
    if (black) {
      ++run.length;
      run.end = p;
    } else if (run.length) {
      break;
    }
  }
  return run;
}

struct Border {
  std::string name;
  Run left, right, top, bottom;
  QRect outer() const {
    return QRect(QPoint(left.end.x(), top.end.y()), QPoint(right.end.x(), bottom.end.y()));
  }
  bool even() const {
    return left.length > 0 && left.length == right.length && left.length == top.length &&
           left.length == bottom.length;
  }
};

// How far inside a control's edge its scans start: past its border, before
// any text.
int Inset(double scale) { return static_cast<int>(std::lround(3 * scale)); }

// A pixel of the control's back colour: inside its left edge, on its middle
// row.
QPoint Inside(const layout::Control &c, double scale) {
  const QRect r = DeviceRect(c, scale);
  return {r.left() + Inset(scale), r.center().y()};
}

// Scans a bordered control from just inside each edge outwards: along its
// middle row to the left and right, and along a column near its left edge,
// where no text lies, up and down.
Border Measure(const QImage &image, const layout::Control &c, double scale) {
  const QRect r = DeviceRect(c, scale);
  const int in = Inset(scale), limit = in + 8;
  const QPoint inside = Inside(c, scale);
  return {std::string(c.name), ScanOut(image, inside, {-1, 0}, limit),
          ScanOut(image, {r.right() - in, inside.y()}, {1, 0}, limit),
          ScanOut(image, {inside.x(), r.top() + in}, {0, -1}, limit),
          ScanOut(image, {inside.x(), r.bottom() - in}, {0, 1}, limit)};
}

// Pixels of the verdict colours within a few pixels outside the border.
std::vector<QPoint> ColourOutside(const QImage &image, const QRect &border) {
  std::vector<QPoint> out;
  const QRect band = border.adjusted(-4, -4, 4, 4) & image.rect();
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x)
      if (!border.contains(x, y) && IsVerdictColour(image.pixel(x, y))) out.emplace_back(x, y);
  return out;
}

std::vector<const layout::Control *> Bordered() {
  std::vector<const layout::Control *> out;
  for (const layout::Control &c : layout::kControls)
    if (c.border) out.push_back(&c);
  return out;
}

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <window id> <scale factor> [grab.png]\n", argv[0]);
    return 2;
  }
  const WId window = std::strtoul(argv[1], nullptr, 0);
  const double scale = std::atof(argv[2]);

  // The plan shows once every verdict box has its colour.
  QImage image;
  const auto shown = [scale](const QImage &i) {
    for (const layout::Control &c : layout::kControls)
      if (c.kind == layout::Kind::kVerdict && !IsVerdictColour(i.pixel(Inside(c, scale))))
        return false;
    return true;
  };
  if (!vantrel::testing::GrabWhen(window, shown, image)) {
    std::printf("the verdict boxes show no colour\n");
    return 1;
  }
  if (argc > 3) image.save(QString::fromLocal8Bit(argv[3]));

  bool ok = true;
  int width = 0;
  for (const layout::Control *c : Bordered()) {
    const Border b = Measure(image, *c, scale);
    if (!width) width = b.left.length;
    if (!b.even() || b.left.length != width) {
      std::printf("%s: border %d %d %d %d pixels (left right top bottom), others %d\n",
                  b.name.c_str(), b.left.length, b.right.length, b.top.length, b.bottom.length,
                  width);
      ok = false;
    }
    if (c->kind != layout::Kind::kVerdict) continue;
    const std::vector<QPoint> out = ColourOutside(image, b.outer());
    if (!out.empty()) {
      std::printf("%s: its colour at %zu pixels outside its border, the first at (%d, %d)\n",
                  b.name.c_str(), out.size(), out[0].x(), out[0].y());
      ok = false;
    }
  }
  if (ok)
    std::printf("%zu borders %d device pixels wide on all sides; verdict colours inside them\n",
                Bordered().size(), width);
  return ok ? 0 : 1;
}
