// Stand-in pictures of the right sizes until res/pixels.h lands.
#include "res/pixels.h"

#include <vector>

namespace vantrel::pictures {
inline namespace pixels {

namespace {

// The pixels live in a static list from which nothing is removed, so the pointer handed out stays
// good. When the outer list grows, the inner vectors are moved and keep their buffers.
Image Filled(int width, int height, std::uint32_t argb) {
  static std::vector<std::vector<std::uint32_t>> keep;
  keep.emplace_back(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
  return {width, height, keep.back().data()};
}

}  // namespace

Image Logo(int scale) {
  static const Image one = Filled(70, 84, 0xFF2060C0), two = Filled(140, 168, 0xFF2060C0);
  return scale >= 2 ? two : one;
}
Image Banner(int scale) {
  static const Image one = Filled(340, 44, 0xFF303090), two = Filled(680, 88, 0xFF303090);
  return scale >= 2 ? two : one;
}
Image WindowIcon() {
  static const Image icon = Filled(32, 32, 0xFF2060C0);
  return icon;
}
Cursor Hand(int size) {
  static const Image one = Filled(32, 32, 0xFFFFFFFF), two = Filled(64, 64, 0xFFFFFFFF);
  // The hot spot grows with the picture: (30, 9) at 32 px is (60, 18) at 64.
  return size >= 64 ? Cursor{two, 60, 18} : Cursor{one, 30, 9};
}

}  // namespace pixels
}  // namespace vantrel::pictures
