#pragma once
// Grabs of a real window off the X screen, for the programs that measure
// its pixels.

#include <functional>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include "text_contrast.h"

namespace vantrel::testing {

// The window as it shows on the screen now, 0x00RRGGBB pixels.
inline QImage GrabWindow(WId window) {
  return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
      QImage::Format_RGB32);
}

inline Grab FromImage(const QImage &image) {
  Grab grab{image.width(), image.height(), {}};
  grab.pixels.reserve(static_cast<std::size_t>(image.width()) *
                      static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) grab.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
  return grab;
}

// Grabs the window every 100 ms until `ready` says it shows what is
// awaited, for 30 seconds at the most (a busy machine); false when it
// never did.
inline bool GrabWhen(WId window, const std::function<bool(const QImage &)> &ready, QImage &image) {
  for (int tries = 0; tries <= 300; ++tries) {
    image = GrabWindow(window);
    if (!image.isNull() && ready(image)) return true;
    QThread::msleep(100);
  }
  return false;
}

}  // namespace vantrel::testing
