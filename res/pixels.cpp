#include "res/pixels.h"

#include <iterator>

namespace vantrel::pictures {

namespace {

// Each .inc is made at build time from the committed res/pixels/*.argb.
constexpr std::uint32_t kLogo1x[] = {
#include "logo@1x.inc"
};
constexpr std::uint32_t kLogo2x[] = {
#include "logo@2x.inc"
};
constexpr std::uint32_t kBanner1x[] = {
#include "banner@1x.inc"
};
constexpr std::uint32_t kBanner2x[] = {
#include "banner@2x.inc"
};
constexpr std::uint32_t kBannerDe1x[] = {
#include "banner.de@1x.inc"
};
constexpr std::uint32_t kBannerDe2x[] = {
#include "banner.de@2x.inc"
};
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

}  // namespace

Image Logo(int scale) { return scale >= 2 ? Sized<140, 168>(kLogo2x) : Sized<70, 84>(kLogo1x); }

Image Banner(int scale) {
  return scale >= 2 ? Sized<680, 88>(kBanner2x) : Sized<340, 44>(kBanner1x);
}

Image Banner(int scale, const texts::Catalogue &texts) {
  // Told apart by their words, so that a copy of a catalogue finds its
  // banner as well.
  const auto drawn_with = [&](const texts::Catalogue &words) {
    return texts[texts::Text::kBannerTitle] == words[texts::Text::kBannerTitle] &&
           texts[texts::Text::kBannerInvitation] == words[texts::Text::kBannerInvitation];
  };
  if (!drawn_with(texts::kGerman)) return Banner(scale);
  return scale >= 2 ? Sized<680, 88>(kBannerDe2x) : Sized<340, 44>(kBannerDe1x);
}

Image WindowIcon() { return Sized<32, 32>(kWindowIcon); }

Cursor Hand(int size) {
  // The fingertip of the 32 px hand; the 64 px one is the same drawing doubled.
  return size >= 64 ? Cursor{Sized<64, 64>(kHand2x), 60, 18}
                    : Cursor{Sized<32, 32>(kHand1x), 30, 9};
}

}  // namespace vantrel::pictures
