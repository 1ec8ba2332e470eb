#pragma once

// The edge arrows that point towards off-screen zone markers. The pool (Story_ItemArrows) lends
// an arrow to a marker that has left the view and takes it back when the marker is seen again or
// given back; the whole layer fades out while a scene plays on top of the street.
//
// An arrow sits at the screen edge on the target's side, 56 reference pixels in, turned towards
// the target from the character, and shrinks with the distance: scale 4 beside the target down
// to 2 at `maxDistance` and beyond.

#include <set>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/visual_interfaces.h"
#include "street/controller/street_parts.h"

namespace street {

class Story_IPVisual;

class Story_ItemArrow : public platform::Component {
 public:
  static constexpr float kEdgeInset = 56;

  platform::ObjectRef _object;
  platform::ObjectRef _transform;
  Story_IPVisual* _target = nullptr;
  platform::ComponentRef<platform::UiRect> _myRect;
  platform::ObjectRef _visualRect;
  float maxDistance = 10;
  std::vector<platform::ComponentRef<platform::Image>> _images;
  platform::Color NormalColor{1, 1, 1, 1};
  platform::Color GamePlayColor{1, 1, 1, 1};
  // The screen's pictures do not turn, so each edge has its own chevron pointing out of it; the
  // angle is kept for what turns (world-space art) and for scripts.
  platform::ObjectRef _rightPointer;
  platform::ObjectRef _leftPointer;
  float angle = 0;
  float scale = 4;
  bool onRightEdge = false;

  void Active(Story_IPVisual* target, bool isGamePlay);
  void Deactive();
  // Turns, places and scales the arrow for the character at `c` and the target at `t`.
  void Aim(platform::Vec3 c, platform::Vec3 t);

  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<Story_ItemArrow>& t);
};

// The signed angle in degrees from (-1, 0) to (dx, dy), positive when -dy >= 0.
float ArrowAngle(float dx, float dy);
// 4 beside the target, 2 at `maxDistance` and beyond.
float ArrowScale(float dx, float maxDistance);

class Story_ItemArrows : public platform::Component, public platform::Singleton<Story_ItemArrows>, public StreetOverlay {
 public:
  std::vector<platform::ComponentRef<Story_ItemArrow>> _arrows;
  std::set<Story_ItemArrow*> _activeArrow;
  platform::ComponentRef<platform::CanvasGroup> _canvasGroup;

  Story_ItemArrow* GetArrow();
  void ReleaseArrow(Story_ItemArrow* arrow);
  void SetVisibily(bool active);

  // StreetOverlay: the coin boards show themselves (their own template); the arrows are ours.
  void ShowCoinCounter() override {}
  void SetItemArrowsAlpha(float alpha) override { SetVisibily(alpha > 0); }

  void OnCreated() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_ItemArrows>& t) {
    t.Field("_arrows", &Story_ItemArrows::_arrows);
    t.Field("_canvasGroup", &Story_ItemArrows::_canvasGroup);
    t.Operation("SetVisibily", &Story_ItemArrows::SetVisibily);
  }
};

}  // namespace street
