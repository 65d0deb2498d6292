#pragma once
// The window's pictures as pixels compiled into the program: nothing to
// load at run time, and the same on every platform. The 2x ones are
// compiled in as runs of one colour and laid out when first asked for.

#include <cstdint>

#include "window/texts.h"

namespace vantrel::pictures {

// Premultiplied ARGB32 words 0xAARRGGBB, rows top to bottom without padding:
// QImage::Format_ARGB32_Premultiplied on a little-endian machine, and the
// B, G, R, A bytes of a top-down 32-bit Windows DIB as AlphaBlend takes it.
struct Image {
  int width, height;
  const std::uint32_t *pixels;  // width * height words, alive for the whole program
};

// The pictures for a screen of `scale` device pixels per pixel: scale 2 or
// more gives the 2x ones, anything less the 1x ones.
Image Logo(int scale);    // 70 x 84; 140 x 168
Image Banner(int scale);  // 340 x 44; 680 x 88, in English

// The banner drawn with the words of `texts` (its kBannerTitle and
// kBannerInvitation), the same size: the banner of its language
// (texts::LanguageOf), which every language of texts::kLanguages has.
Image Banner(int scale, const texts::Catalogue &texts);

// Where the banner's two lines of words are, in its 1x pixels; the rest of
// it, the flag and the product box, is the same in every language.
struct Area {
  int left, top, width, height;
};
inline constexpr Area kBannerWords{72, 3, 266, 37};

Image WindowIcon();  // 32 x 32, the image of vantrel.ico

// The pointer over the banner and the pixel it points with.
struct Cursor {
  Image image;
  int hot_x, hot_y;
};
// `size` 64 or more gives the 64 x 64 hand, anything less the 32 x 32 one.
Cursor Hand(int size);

}  // namespace vantrel::pictures
