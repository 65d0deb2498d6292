/*
 * Checks the program's pictures in three ways: each alone for size and pixel format, each
 * double-size picture against its single-size one, and the hand cursor for its hot spot. Two
 * tables feed the parameterized tests, one row to a test, and the row's name becomes part of the
 * test's name. The pixels are examined through Copy.
 */
#include "res/pixels.h"

#include <string>

#include <gtest/gtest.h>

#include "pixel_compare.h"

namespace vantrel::testing {
namespace {

using pictures::Image;

struct Picture {
  const char *name;
  Image image;
  int width, height;
  bool opaque;  // shows on every pixel (the JPEG pictures)
};

const Picture kPictures[] = {
    {"logo_1x", pictures::Logo(1), 70, 84, true},
    {"logo_2x", pictures::Logo(2), 140, 168, true},
    {"banner_1x", pictures::Banner(1), 340, 44, true},
    {"banner_2x", pictures::Banner(2), 680, 88, true},
    {"window_icon", pictures::WindowIcon(), 32, 32, false},
    {"hand_32", pictures::Hand(32).image, 32, 32, false},
    {"hand_64", pictures::Hand(64).image, 64, 64, false},
};

// GoogleTest picks this overload up by the argument's namespace; without it a failing case would
// be printed as raw bytes.
void PrintTo(const Picture &p, std::ostream *os) { *os << p.name; }

class EveryPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, HasItsSizeAndPremultipliedPixels) {
  const Picture &p = GetParam();
  ASSERT_EQ(p.image.width, p.width);
  ASSERT_EQ(p.image.height, p.height);
  // Copy reads width times height words from this pointer, so a null one has to end the test here.
  ASSERT_NE(p.image.pixels, nullptr);
  const Pixels pixels = Copy(p.image);
  int bad = 0, transparent = 0;
  for (std::uint32_t word : pixels.words) {
    const unsigned alpha = Channel(word, 24);
    // A premultiplied colour cannot exceed its alpha: 0x80ff0000 has red 255 over alpha 128 and is
    // counted, 0x80800000 is not.
    if (Channel(word, 16) > alpha || Channel(word, 8) > alpha || Channel(word, 0) > alpha) ++bad;
    if (alpha == 0) ++transparent;
  }
  EXPECT_EQ(bad, 0) << "colour channels above alpha: not premultiplied";
  if (p.opaque) {
    EXPECT_EQ(transparent, 0);
  } else {
    // The rounded corners of the icon and the space around the hand.
    EXPECT_EQ(Channel(pixels.At(0, 0), 24), 0u);
    EXPECT_EQ(Channel(pixels.At(p.width - 1, p.height - 1), 24), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, ::testing::ValuesIn(kPictures),
                         [](const auto &info) { return std::string(info.param.name); });

struct Pair {
  const char *name;
  Image one, two;
  double tolerance;  // of the mean channel difference, 0 to 255
};

void PrintTo(const Pair &p, std::ostream *os) { *os << p.name; }

class TwiceTheSize : public ::testing::TestWithParam<Pair> {};

// The 2x pictures are drawn afresh: halved, they come close to the 1x ones
// but for the finer edges of shapes and letters.
TEST_P(TwiceTheSize, LooksLikeTheOneTimesPicture) {
  const Pair &p = GetParam();
  const Pixels two = Copy(p.two);
  // The comparison below pairs words by index, so the halved picture must have exactly the small
  // one's width and height.
  ASSERT_EQ(p.two.width, 2 * p.one.width);
  ASSERT_EQ(p.two.height, 2 * p.one.height);
  EXPECT_GE(DistinctColours(two), 3u) << "blank";
  EXPECT_LE(MeanDifference(HalfSize(two), Copy(p.one)), p.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TwiceTheSize,
    ::testing::Values(Pair{"logo", pictures::Logo(1), pictures::Logo(2), 6},
                      Pair{"banner", pictures::Banner(1), pictures::Banner(2), 6},
                      Pair{"hand", pictures::Hand(32).image, pictures::Hand(64).image, 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Hand, PointsWithTheFingertipAtEitherSize) {
  const pictures::Cursor small = pictures::Hand(32), big = pictures::Hand(64);
  EXPECT_EQ(small.hot_x, 30);
  EXPECT_EQ(small.hot_y, 9);
  // With the small cursor at 30 and 9, this asks for 60 and 18.
  EXPECT_EQ(big.hot_x, 2 * small.hot_x);
  EXPECT_EQ(big.hot_y, 2 * small.hot_y);
  // The hot spot is the last white pixel of the pointing finger.
  for (const pictures::Cursor &c : {small, big}) {
    const Pixels pixels = Copy(c.image);
    // No hot spot expected here is -1, so a row without any white pixel fails.
    int last_white = -1;
    for (int x = 0; x < c.image.width; ++x)
      if (pixels.At(x, c.hot_y) == 0xffffffffu) last_white = x;
    EXPECT_EQ(last_white, c.hot_x) << c.image.width << " px";
  }
}

}  // namespace
}  // namespace vantrel::testing
