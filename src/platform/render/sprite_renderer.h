#pragma once

// A picture in the world: an image (PNG or SVG under assets/) or, without one, a plain shape,
// tinted by the colour. It is `size` world units large (times the object's world scale), centred
// on the object and turned with it. Sprites are drawn in rising sorting order, world order among
// equals, so a higher order lies on top. An animator steps it through `frames` when it has them.
// A negative world scale mirrors the picture on that axis (a character turning round), as it
// mirrors the places of the object's children; `flipX`/`flipY` mirror it once more.

#include <span>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"
#include "platform/render/framed_picture.h"
#include "platform/visual_interfaces.h"

namespace platform {

enum class SpriteShape { Rect, Ellipse, RoundedRect };
template <>
struct EnumNames<SpriteShape> {
  static std::span<const char* const> Get();
};

class SpriteRenderer : public Component, public FramedPicture, public VisibleBounds {
 public:
  SpriteShape shape = SpriteShape::Rect;
  float cornerRadius = 0.2f;  // of a rounded rect, as a fraction of its shorter side
  Vec2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // The drawn box before turning: centre and full size in world units.
  Vec2 WorldCentre() const;
  Vec2 WorldSize() const;
  // The object's turn in the plane, its parents' included, in degrees counter-clockwise.
  float WorldRotation() const;

  bool GetWorldBounds(Rect& out) const override;

  void SetSortingOrder(int order) { sortingOrder = order; }
  void SetFlipX(bool flip) { flipX = flip; }

  static void Describe(TypeBuilder<SpriteRenderer>& t) {
    DescribePicture(t);
    t.Field("shape", &SpriteRenderer::shape);
    t.Field("cornerRadius", &SpriteRenderer::cornerRadius);
    t.Field("size", &SpriteRenderer::size);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Operation("SetSortingOrder", &SpriteRenderer::SetSortingOrder);
    t.Operation("SetFlipX", &SpriteRenderer::SetFlipX);
  }
};

// Sprites in drawing order: active ones by rising sorting order, world order among equals.
std::vector<SpriteRenderer*> SpritesInDrawOrder(const class World& world);

}  // namespace platform
