#pragma once

// A UI picture filling its object's UiRect: a sprite (PNG or SVG under assets/) tinted by the
// colour, or the plain colour when no sprite is set. A fill method shows only part of it, as
// progress bars and countdown rings do: `fillAmount` 0..1 of the width (from the left), of the
// height (from the bottom) or of a full turn (clockwise from the top).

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

enum class FillMethod { None, Horizontal, Vertical, Radial };
template <>
struct EnumNames<FillMethod> {
  static std::span<const char* const> Get();
};

class Image : public Component, public FramedPicture {
 public:
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;
  bool raycastTarget = false;  // a picture that takes the pointer keeps it from what lies below

  // The shown part as a polygon in the unit box of the rectangle (0,0 lower left, 1,1 upper
  // right), counter-clockwise; empty when nothing shows.
  std::vector<Vec2> FillPolygon() const;

  void SetFillAmount(float amount);

  static void Describe(TypeBuilder<Image>& t) {
    DescribePicture(t);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
  }
};

// The part of the unit box a fill shows (see Image::FillPolygon).
std::vector<Vec2> FillPolygon(FillMethod method, float amount);

}  // namespace platform
