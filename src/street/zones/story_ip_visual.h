#pragma once

// A floating marker over a tap zone, on the screen-space canvas. While its zone is bound it
// follows the zone's place on screen; a tap selects the zone while the story is free. Off screen
// it borrows an edge arrow that points the way. Given back, it plays its going animation and
// switches off (at the latest two seconds later, animation or not).

#include <vector>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/visual_interfaces.h"

namespace street {

class InteractivePoint;
class Story_ItemArrow;

class Story_IPVisual : public platform::Component {
 public:
  static constexpr float kHideAfter = 2;

  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::UiRect> MyRect;
  platform::ComponentRef<platform::Button> Button;
  InteractivePoint* MyPoint = nullptr;
  platform::ComponentRef<platform::Animator> MyAnimator;  // bool "Open", trigger "Deactive"
  bool isOpen = false;
  bool IsActive = false;
  Story_ItemArrow* _arrow = nullptr;
  platform::Color NormalColor{1, 1, 1, 1};
  platform::Color GamePlayColor{1, 1, 1, 1};
  std::vector<platform::ComponentRef<platform::Image>> Images;
  float timer = 0;
  // World units above the zone's place where the marker floats.
  float Height = 1.6f;

  void Active(platform::Vec3 pos, InteractivePoint* point);
  void Deactive();
  void DeactivatingAnimationEnd();
  void SetOpen(bool open);
  void OnClick();
  // Whether the marker's place is inside the street camera's view.
  bool IsInCamera() const;
  platform::Vec3 WorldPos() const { return _pos; }

  void OnFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_IPVisual>& t);

 private:
  void Place();
  void GiveBackArrow();
  platform::Vec3 _pos;
};

}  // namespace street
