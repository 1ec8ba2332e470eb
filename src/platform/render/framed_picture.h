#pragma once

// What world sprites and UI images share: a picture, or a list of frames of one that animators
// and videos step through, and a colour whose alpha animators fade.

#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/type_registry.h"
#include "platform/visual_interfaces.h"

namespace platform {

class FramedPicture : public AnimatedVisual {
 public:
  std::string sprite;               // asset path ("ui/coin.png"); empty: a plain shape or colour
  std::vector<std::string> frames;  // when set, they replace `sprite` and `frame` picks one
  int frame = 0;
  Color color;

  // The picture shown now: the current frame when there are frames (clamped to the list).
  const std::string& CurrentSprite() const;
  void SetSprite(std::string path) { sprite = std::move(path); }

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  int GetFrame() const override { return frame; }
  void SetFrame(int f) override { frame = f; }

  // Lists the shared fields and operations in a component that carries a picture.
  template <typename T>
  static void DescribePicture(TypeBuilder<T>& t) {
    t.AssetField("sprite", &FramedPicture::sprite, {""});
    t.AssetField("frames", &FramedPicture::frames, {""});
    t.Field("frame", &FramedPicture::frame);
    t.Field("color", &FramedPicture::color);
    t.Operation("SetSprite", &FramedPicture::SetSprite);
    t.Operation("SetColor", &FramedPicture::SetColor);
  }
};

}  // namespace platform
