#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

KUCHEH_COMPONENT(Image);

std::span<const char* const> EnumNames<FillMethod>::Get() {
  static constexpr std::array<const char*, 4> kNames{"None", "Horizontal", "Vertical", "Radial"};
  return kNames;
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

std::vector<Vec2> Image::FillPolygon() const { return platform::FillPolygon(fillMethod, fillAmount); }

namespace {

// The point where a ray from the centre at `turn` (0 = up, growing clockwise, in turns) leaves
// the unit box.
Vec2 EdgePoint(float turn) {
  const float angle = turn * 2 * std::numbers::pi_v<float>;
  const float dx = std::sin(angle), dy = std::cos(angle);
  const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

std::vector<Vec2> FillPolygon(FillMethod method, float amount) {
  const float f = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  switch (method) {
    case FillMethod::None: return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    case FillMethod::Horizontal:
      if (f <= 0) return {};
      return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
    case FillMethod::Vertical:
      if (f <= 0) return {};
      return {{0, 0}, {1, 0}, {1, f}, {0, f}};
    case FillMethod::Radial: {
      if (f <= 0) return {};
      if (f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // The centre, the swept edge from the end of the sweep back to the top, passing the box's
      // corners on the way (corners sit at 1/8, 3/8, 5/8 and 7/8 of a turn): counter-clockwise.
      std::vector<Vec2> points{{0.5f, 0.5f}, EdgePoint(f)};
      for (float corner : {0.875f, 0.625f, 0.375f, 0.125f}) {
        if (corner < f) points.push_back(EdgePoint(corner));
      }
      points.push_back({0.5f, 1});
      return points;
    }
  }
  return {};
}

}  // namespace platform
