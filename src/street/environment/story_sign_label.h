#pragma once

// A Persian word painted on the street (a shop sign, a plate on a door): a text widget that
// stays on a point of the world as the camera moves and zooms. Its object carries a UiRect and
// a Text; `Plain` is the sign's text in plain writing, shaped for display when the label
// starts. The label follows its parent object (the sign's board) at `Offset`, and its size
// follows the camera's zoom from `ReferenceZoom`.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_registry.h"

namespace platform {
class World;
}

namespace street {

// A box in world units.
struct WorldBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Overlaps(const WorldBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

class Story_SignLabel : public platform::Component {
 public:
  std::string Plain;
  platform::Vec2 Offset;
  float ReferenceZoom = 5;

  // Where the words stand in the street: the label's box, whose size is given at ReferenceZoom
  // and kept in world units at every zoom.
  WorldBox Box() const;

  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<Story_SignLabel>& t) {
    t.Field("Plain", &Story_SignLabel::Plain);
    t.Field("Offset", &Story_SignLabel::Offset);
    t.Field("ReferenceZoom", &Story_SignLabel::ReferenceZoom);
  }
};

// The lowest bottom at or above `box.bottom` at which `box` covers none of the shown signs' words:
// something floating over the street (a zone's marker) rises over a sign rather than hide it.
float BottomClearOfSigns(const platform::World& world, WorldBox box);

}  // namespace street
