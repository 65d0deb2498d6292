/*
 * Holds a picture as its own array of words, so that tests can halve it, compare it and count its
 * colours. A picture enters through Copy, and the other functions work on the result without
 * changing it. Channels are taken out by shifts: 24 for alpha, then 16, 8 and 0 for the colours.
 */
#pragma once
// Comparing pictures given as premultiplied ARGB32 words.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "res/pixels.h"

namespace vantrel::testing {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> words;  // rows top to bottom

  std::uint32_t At(int x, int y) const {
    // x and y must lie inside the picture; no range check is made.
    return words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
};

inline Pixels Copy(const pictures::Image &image) {
  const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  return {image.width, image.height, {image.pixels, image.pixels + count}};
}

inline unsigned Channel(std::uint32_t word, int shift) { return (word >> shift) & 0xffu; }

// Each 2 x 2 block averaged, channel by channel.
inline Pixels HalfSize(const Pixels &big) {
  Pixels half{big.width / 2, big.height / 2, {}};
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      std::uint32_t word = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const unsigned sum =
            Channel(big.At(2 * x, 2 * y), shift) + Channel(big.At(2 * x + 1, 2 * y), shift) +
            Channel(big.At(2 * x, 2 * y + 1), shift) + Channel(big.At(2 * x + 1, 2 * y + 1), shift);
        // Adding 2 before the division rounds halves up: a sum of 6 gives 8 / 4 = 2. Four channels
        // of 255 give 1022 / 4 = 255, so nothing spills into the next channel.
        word |= ((sum + 2) / 4) << shift;
      }
      half.words.push_back(word);
    }
  return half;
}

// The mean difference of the channels of two pictures of one size, 0 to 255.
inline double MeanDifference(const Pixels &a, const Pixels &b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.words.size() && i < b.words.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      sum += std::abs(static_cast<int>(Channel(a.words[i], shift)) -
                      static_cast<int>(Channel(b.words[i], shift)));
  // Each word has four channels, hence the 4.0; an empty picture yields 0 instead of 0 / 0.
  return a.words.empty() ? 0 : sum / (4.0 * static_cast<double>(a.words.size()));
}

inline std::size_t DistinctColours(const Pixels &p) {
  return std::set<std::uint32_t>(p.words.begin(), p.words.end()).size();
}

}  // namespace vantrel::testing
