/*
 * Works out a sprite's place, size and turn from its object, bounds it with an upright box, and
 * puts the active sprites in drawing order.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/object.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(SpriteRenderer);

std::span<const char* const> EnumNames<SpriteShape>::Get() {
  static constexpr std::array<const char*, 3> kNames{"Rect", "Ellipse", "RoundedRect"};
  return kNames;
}

Vec2 SpriteRenderer::WorldCentre() const {
  const Vec3 p = object().WorldPosition();
  return {p.x, p.y};
}

Vec2 SpriteRenderer::WorldSize() const {
  const Vec3 s = object().WorldScale();
  // A negative scale mirrors the picture, so only its magnitude counts towards the size.
  return {std::abs(size.x * s.x), std::abs(size.y * s.y)};
}

float SpriteRenderer::WorldRotation() const {
  float degrees = 0;
  for (const Object* o = &object(); o; o = o->parent()) degrees += o->transform().rotation.z;
  return degrees;
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
  if (!activeAndEnabled()) return false;
  const Vec2 c = WorldCentre(), s = WorldSize();
  // A turned picture is bounded by the upright box around its turned corners.
  const float r = WorldRotation() * std::numbers::pi_v<float> / 180.0f;
  // A 4 by 2 sprite turned 90 degrees has cs = 0 and sn = 1, which gives a box 2 wide and 4 high.
  const float cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
  const float w = s.x * cs + s.y * sn, h = s.x * sn + s.y * cs;
  out = {c.x - w / 2, c.y - h / 2, w, h};
  // `out` is filled even when the box is empty; the result tells whether it has any area.
  return w > 0 && h > 0;
}

std::vector<SpriteRenderer*> SpritesInDrawOrder(const World& world) {
  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* s : world.FindComponents<SpriteRenderer>()) {
    if (s->activeAndEnabled()) sprites.push_back(s);
  }
  // Equal orders keep the world order only because this sort is stable.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  return sprites;
}

}  // namespace platform
