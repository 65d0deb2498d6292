#pragma once
// Stand-in for res/pixels.h until the pictures land: the same interface.

#include <cstdint>

namespace vantrel::pictures {
inline namespace pixels {

struct Image {
  int width, height;
  const std::uint32_t *pixels;
};
Image Logo(int scale);
Image Banner(int scale);
Image WindowIcon();
struct Cursor {
  Image image;
  int hot_x, hot_y;
};
Cursor Hand(int size);

}  // namespace pixels
}  // namespace vantrel::pictures
