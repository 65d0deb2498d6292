#include "res/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "window/texts.h"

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
    {"banner_de_1x", pictures::Banner(1, texts::kGerman), 340, 44, true},
    {"banner_de_2x", pictures::Banner(2, texts::kGerman), 680, 88, true},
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
                      Pair{"banner_de", pictures::Banner(1, texts::kGerman),
                           pictures::Banner(2, texts::kGerman), 6},
                      Pair{"hand", pictures::Hand(32).image, pictures::Hand(64).image, 3}),
    [](const auto &info) { return std::string(info.param.name); });

// The largest channel difference of two pictures of one size, inside the
// area `area` (in 1x pixels, scaled as the pictures are) or outside it.
unsigned MostDifference(const Pixels &a, const Pixels &b, const pictures::Area &area, int scale,
                        bool inside) {
  unsigned most = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const bool in = x >= scale * area.left && x < scale * (area.left + area.width) &&
                      y >= scale * area.top && y < scale * (area.top + area.height);
      if (in != inside) continue;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(
            most, static_cast<unsigned>(std::abs(static_cast<int>(Channel(a.At(x, y), shift)) -
                                                 static_cast<int>(Channel(b.At(x, y), shift)))));
    }
  return most;
}

// The banner in each other language (German) is the English one with other
// words: the flag and the product box the same, the words in the same
// place. The 2x pictures are drawn, and the same to the bit outside the
// words; the 1x ones are decoded from their JPEG files, whose blocks that
// hold words take a shade of them.
TEST(TranslatedBanner, DiffersFromTheEnglishOnlyInItsWords) {
  for (std::size_t l = 1; l < texts::kLanguageCount; ++l) {
    const texts::Language &language = texts::kLanguages[l];
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(std::string(language.code) + " at " + std::to_string(scale) + "x");
      const Image english = pictures::Banner(scale),
                  translated = pictures::Banner(scale, *language.texts);
      ASSERT_EQ(translated.width, english.width);
      ASSERT_EQ(translated.height, english.height);
      const Pixels en = Copy(english), other = Copy(translated);
      EXPECT_GT(MostDifference(en, other, pictures::kBannerWords, scale, true), 128u)
          << "the same words";
      EXPECT_LE(MostDifference(en, other, pictures::kBannerWords, scale, false),
                scale == 1 ? 24u : 0u);
    }
  }
}

// The banner is found by the catalogue's language: English for English,
// and for a catalogue of its own that is a copy of the German one, the
// German.
TEST(GermanBanner, IsTheBannerOfTheGermanCatalogue) {
  const texts::Catalogue copy = texts::kGerman;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    EXPECT_EQ(pictures::Banner(scale, texts::kEnglish).pixels, pictures::Banner(scale).pixels);
    EXPECT_EQ(pictures::Banner(scale, texts::CatalogueFor("de_AT.UTF-8")).pixels,
              pictures::Banner(scale, texts::kGerman).pixels);
    EXPECT_EQ(pictures::Banner(scale, copy).pixels, pictures::Banner(scale, texts::kGerman).pixels);
    EXPECT_NE(pictures::Banner(scale, texts::kGerman).pixels, pictures::Banner(scale).pixels);
  }
}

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
