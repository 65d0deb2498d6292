// Watches a message box that has just opened on the X screen, grabbing it
// again and again, until it shows its text on its own back colour: its
// back is not black (the colour of a window nothing has painted yet, on
// this server) and its upper part, where the text lies, holds enough
// pixels of readable contrast with that back to be a line of text.
//
//   box_painted <window id> <deadline ms> [grab.png]
//
// Prints how long that took and what it saw; exits 1 when the deadline
// passes first.
#include <cstdio>
#include <cstdlib>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QThread>

#include "screen_grab.h"
#include "text_contrast.h"

namespace {

namespace testing = vantrel::testing;

// A line of text of the box, however short: "Webpage could not be opened"
// in 8 pt has some 400 ink pixels.
constexpr int kTextPixels = 150;

struct Seen {
  testing::TextContrast text;
  int readable = 0;  // pixels of kTextMinimum contrast with the back
  bool painted() const { return text.back != 0 && readable >= kTextPixels; }
};

Seen Look(const QImage &image) {
  const testing::Grab grab = testing::FromImage(image);
  const testing::Area upper{0, 0, image.width(), image.height() * 3 / 5};
  Seen seen{testing::Measure(grab, upper), 0};
  for (int y = upper.top; y < upper.top + upper.height; ++y)
    for (int x = 0; x < upper.width; ++x)
      if (testing::ContrastRatio(grab.At(x, y), seen.text.back) >= testing::kTextMinimum)
        ++seen.readable;
  return seen;
}

}  // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <window id> <deadline ms> [grab.png]\n", argv[0]);
    return 2;
  }
  const WId window = std::strtoul(argv[1], nullptr, 0);
  const int deadline = std::atoi(argv[2]);
  QElapsedTimer clock;
  clock.start();
  QImage image;
  Seen seen;
  do {
    image = testing::GrabWindow(window);
    if (!image.isNull()) seen = Look(image);
    if (seen.painted()) break;
    QThread::msleep(10);
  } while (clock.elapsed() < deadline);
  if (argc > 3 && !image.isNull()) image.save(QString::fromLocal8Bit(argv[3]));
  std::printf("%s after %lld ms: %dx%d, back #%06x, %d pixels of text at %.1f:1 or more\n",
              seen.painted() ? "painted" : "FAILED: not painted",
              static_cast<long long>(clock.elapsed()), image.width(), image.height(),
              static_cast<unsigned>(seen.text.back), seen.readable, testing::kTextMinimum);
  return seen.painted() ? 0 : 1;
}
