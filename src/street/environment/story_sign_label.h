#pragma once

// A Persian word painted on the street (a shop sign, a plate on a door): a text widget that
// stays on a point of the world as the camera moves and zooms. Its object carries a UiRect and
// a Text; `Plain` is the sign's text in plain writing, shaped for display when the label
// starts. The label follows its parent object (the sign's board) at `Offset`, and its size
// follows the camera's zoom from `ReferenceZoom`.

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace street {

class Story_SignLabel : public platform::Component {
 public:
  std::string Plain;
  platform::Vec2 Offset;
  float ReferenceZoom = 5;

  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<Story_SignLabel>& t) {
    t.Field("Plain", &Story_SignLabel::Plain);
    t.Field("Offset", &Story_SignLabel::Offset);
    t.Field("ReferenceZoom", &Story_SignLabel::ReferenceZoom);
  }
};

}  // namespace street
