#include "res/pixels.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace vantrel::pictures {

namespace {

// Each .inc is made at build time from the committed res/pixels/*.argb.
constexpr std::uint32_t kLogo1x[] = {
#include "logo@1x.inc"
};
constexpr std::uint32_t kLogo2x[] = {
#include "logo@2x.inc"
};
// The banner in each language, a row for each of texts::kLanguages.
constexpr std::uint32_t kBanners1x[][340 * 44] = {
#include "banners@1x.inc"
};
constexpr std::uint32_t kBanners2x[][680 * 88] = {
#include "banners@2x.inc"
};
static_assert(std::size(kBanners1x) == texts::kLanguageCount &&
                  std::size(kBanners2x) == texts::kLanguageCount,
              "a language without its banner, or a banner without its language");

// Whether each row's last pixel is opaque, as every banner's is: a row
// whose raw pixels fall short of the picture's size ends in zeros.
template <std::size_t N, std::size_t R>
constexpr bool Whole(const std::uint32_t (&rows)[R][N]) {
  for (const auto &row : rows)
    if (row[N - 1] >> 24 != 0xFF) return false;
  return true;
}
static_assert(Whole(kBanners1x) && Whole(kBanners2x),
              "the raw pixels of a banner do not match the picture's size");
constexpr std::uint32_t kWindowIcon[] = {
#include "vantrel.inc"
};
constexpr std::uint32_t kHand1x[] = {
#include "hand@1x.inc"
};
constexpr std::uint32_t kHand2x[] = {
#include "hand@2x.inc"
};

template <int W, int H, std::size_t N>
constexpr Image Sized(const std::uint32_t (&pixels)[N]) {
  static_assert(N == std::size_t{W} * H, "the raw pixels do not match the picture's size");
  return {W, H, pixels};
}

// The drawn 2x pictures are mostly runs of one colour: compiled in as
// runs, a fifth of their raw size (the 1x ones, decoded from JPEG, would
// grow), and laid out once, when first asked for.
struct Run {
  std::uint32_t count, word;
};

template <std::size_t N>
constexpr std::size_t CountRuns(const std::uint32_t (&pixels)[N]) {
  std::size_t runs = 1;
  for (std::size_t i = 1; i < N; ++i) runs += pixels[i] != pixels[i - 1];
  return runs;
}

template <std::size_t R, std::size_t N>
constexpr std::array<Run, R> Runs(const std::uint32_t (&pixels)[N]) {
  std::array<Run, R> runs{};
  std::size_t r = 0;
  runs[0] = {1, pixels[0]};
  for (std::size_t i = 1; i < N; ++i) {
    if (pixels[i] == runs[r].word)
      ++runs[r].count;
    else
      runs[++r] = {1, pixels[i]};
  }
  return runs;
}

template <std::size_t R>
std::vector<std::uint32_t> LaidOut(const std::array<Run, R> &runs) {
  std::vector<std::uint32_t> pixels;
  for (const Run &run : runs) pixels.insert(pixels.end(), run.count, run.word);
  return pixels;
}

template <std::size_t R>
constexpr std::size_t PixelCount(const std::array<Run, R> &runs) {
  std::size_t n = 0;
  for (const Run &run : runs) n += run.count;
  return n;
}

// The runs of the raw 2x pictures, which are used only here, at compile
// time, and so are not compiled in themselves.
constexpr auto kLogo2xRuns = Runs<CountRuns(kLogo2x)>(kLogo2x);
template <std::size_t kLanguage>
constexpr auto kBanner2xRuns = Runs<CountRuns(kBanners2x[kLanguage])>(kBanners2x[kLanguage]);
constexpr auto kHand2xRuns = Runs<CountRuns(kHand2x)>(kHand2x);

template <const auto &kRuns, int W, int H>
Image Twice() {
  static_assert(PixelCount(kRuns) == std::size_t{W} * H,
                "the raw pixels do not match the picture's size");
  static const std::vector<std::uint32_t> pixels = LaidOut(kRuns);
  return {W, H, pixels.data()};
}

// The banner of each language at 2x, laid out when first asked for.
template <std::size_t... kLanguage>
constexpr std::array<Image (*)(), sizeof...(kLanguage)> Banners2x(
    std::index_sequence<kLanguage...>) {
  return {Twice<kBanner2xRuns<kLanguage>, 680, 88>...};
}
constexpr auto kBanner2xOf = Banners2x(std::make_index_sequence<texts::kLanguageCount>());

Image BannerOf(int scale, std::size_t language) {
  return scale >= 2 ? kBanner2xOf[language]() : Sized<340, 44>(kBanners1x[language]);
}

}  // namespace

Image Logo(int scale) {
  return scale >= 2 ? Twice<kLogo2xRuns, 140, 168>() : Sized<70, 84>(kLogo1x);
}

Image Banner(int scale) { return BannerOf(scale, 0); }

Image Banner(int scale, const texts::Catalogue &texts) {
  return BannerOf(scale, texts::LanguageOf(texts));
}

Image WindowIcon() { return Sized<32, 32>(kWindowIcon); }

Cursor Hand(int size) {
  // The fingertip of the 32 px hand; the 64 px one is the same drawing doubled.
  return size >= 64 ? Cursor{Twice<kHand2xRuns, 64, 64>(), 60, 18}
                    : Cursor{Sized<32, 32>(kHand1x), 30, 9};
}

}  // namespace vantrel::pictures
