// The grey camera effect's pixel arithmetic.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/grey_blend.h"

namespace {

TEST(GreyBlend, MovesColoursTowardTheirGreyAndKeepsAlpha) {
  struct Case {
    uint32_t pixel;
    float blend;
    uint32_t expected;
  };
  const Case cases[] = {
      {0xFFFF0000u, 0.0f, 0xFFFF0000u},  // no blend: unchanged
      {0xFFFF0000u, 1.0f, 0xFF4C4C4Cu},  // pure red greys to its luma, 76
      {0x80FF0000u, 1.0f, 0x804C4C4Cu},  // alpha is kept
      {0xFFFF0000u, 0.5f, 0xFFA52626u},  // half way
      {0xFF808080u, 1.0f, 0xFF808080u},  // grey stays grey
      {0xFFFFFFFFu, 1.0f, 0xFFFFFFFFu},  // white stays white
      {0xFF00FF00u, 2.0f, 0xFF959595u},  // blends above 1 count as 1
      {0xFF0000FFu, -1.0f, 0xFF0000FFu},  // and below 0 as 0
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> pixels{c.pixel};
    platform::BlendTowardGrey(pixels.data(), pixels.size(), c.blend);
    EXPECT_EQ(pixels[0], c.expected) << std::hex << c.pixel << " blend " << c.blend;
  }
}

}  // namespace
