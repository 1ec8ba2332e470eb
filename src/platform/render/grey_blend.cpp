/*
 * Mixes each colour channel with the pixel's grey, in place and in integers.
 */
#include "platform/render/grey_blend.h"

#include <algorithm>
#include <cmath>

namespace platform {

void BlendTowardGrey(uint32_t* pixels, size_t count, float blend) {
  blend = std::clamp(blend, 0.0f, 1.0f);
  if (blend <= 0) return;
  // Fixed-point weights of the usual luma (0.299, 0.587, 0.114) and of the blend, out of 256.
  const uint32_t b = static_cast<uint32_t>(std::lround(blend * 256));
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
    // The weights add up to 256, so white gives 255 * 256 >> 8 = 255 and grey always fits a byte.
    const uint32_t grey = (r * 77 + g * 150 + bl * 29) >> 8;
    const auto mix = [&](uint32_t c) { return (c * (256 - b) + grey * b) >> 8; };
    pixels[i] = (p & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(bl);
  }
}

}  // namespace platform
