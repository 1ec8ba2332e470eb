/*
 * Runs a zone marker through a bind and release cycle. Active ties a point and this marker to each
 * other and shows it; Deactive undoes the tie and starts the going animation. IsActive splits the
 * frame work: while bound, OnFrame refreshes the position from the point and borrows or returns
 * the edge arrow, then OnLateFrame puts the marker on the canvas; once released, OnFrame only runs
 * the timer that hides it.
 */
#include "street/zones/story_ip_visual.h"

#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/ui/canvas_space.h"
#include "platform/world.h"
#include "street/environment/story_sign_label.h"
#include "street/zones/interactive_point.h"
#include "street/zones/story_ip_manager.h"
#include "street/zones/story_item_arrows.h"

namespace street {

KUCHEH_COMPONENT(Story_IPVisual);

void Story_IPVisual::Describe(platform::TypeBuilder<Story_IPVisual>& t) {
  t.Field("MyObject", &Story_IPVisual::MyObject);
  t.Field("MyRect", &Story_IPVisual::MyRect);
  t.Field("Button", &Story_IPVisual::Button);
  t.Field("MyAnimator", &Story_IPVisual::MyAnimator);
  t.Field("NormalColor", &Story_IPVisual::NormalColor);
  t.Field("GamePlayColor", &Story_IPVisual::GamePlayColor);
  t.Field("Images", &Story_IPVisual::Images);
  t.Field("Height", &Story_IPVisual::Height);
  t.Operation("OnClick", &Story_IPVisual::OnClick);
  t.Operation("DeactivatingAnimationEnd", &Story_IPVisual::DeactivatingAnimationEnd);
}

void Story_IPVisual::Active(platform::Vec3 pos, InteractivePoint* point) {
  // A null point is accepted and gives NormalColor.
  const platform::Color colour = point && point->IsGamePlayPoint() ? GamePlayColor : NormalColor;
  for (const auto& ref : Images) {
    if (platform::Image* image = ref.Get()) image->SetColor(colour);
  }
  timer = 0;
  IsActive = true;
  // Off and on again, so its appearance animation starts over.
  if (platform::Object* root = MyObject.Get()) {
    root->SetActive(false);
    root->SetActive(true);
  }
  _pos = pos;
  MyPoint = point;
  if (point) point->Visual = this;
  isOpen = false;
  if (platform::Animator* animator = MyAnimator.Get()) animator->SetBool("Open", false);
  if (platform::Button* button = Button.Get()) button->SetInteractable(true);
  // Placed at once, so the marker does not wait at its previous position for the next OnLateFrame.
  Place();
}

void Story_IPVisual::Deactive() {
  timer = 0;
  IsActive = false;
  GiveBackArrow();
  // The point may already refer to another marker; only a link that still leads here is cleared.
  if (MyPoint && MyPoint->Visual == this) MyPoint->Visual = nullptr;
  MyPoint = nullptr;
  if (platform::Button* button = Button.Get()) button->SetInteractable(false);
  if (platform::Animator* animator = MyAnimator.Get()) {
    animator->SetTrigger("Deactive");
  } else {
    // With no animator there is no animation to wait for, so the marker is switched off directly.
    DeactivatingAnimationEnd();
  }
}

void Story_IPVisual::DeactivatingAnimationEnd() {
  if (IsActive) return;  // given to another zone before its going animation ended
  if (platform::Object* root = MyObject.Get()) root->SetActive(false);
}

void Story_IPVisual::SetOpen(bool open) {
  isOpen = open;
  if (platform::Button* button = Button.Get()) button->SetInteractable(!open);
  if (platform::Animator* animator = MyAnimator.Get()) animator->SetBool("Open", open);
}

void Story_IPVisual::OnClick() {
  Story_IPManager* manager = Story_IPManager::Instance();
  if (!IsActive || isOpen || !MyPoint || !manager || !manager->CanClick()) return;
  MyPoint->OnClick();
}

bool Story_IPVisual::IsInCamera() const {
  const platform::Camera* camera = platform::Camera::Main(world());
  // Without a camera the place counts as visible, so OnFrame borrows no arrow.
  if (!camera) return true;
  const platform::Vec3 v = camera->WorldToViewport(_pos);
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void Story_IPVisual::OnFrame() {
  if (!IsActive) {
    timer += static_cast<float>(world().clock().frameTime());
    // The comparison is strict: with frames of 0.5 s the timer reads 2.0 on the fourth and the
    // root goes off on the fifth, at 2.5.
    if (timer > kHideAfter) {
      if (platform::Object* root = MyObject.Get(); root && root->activeSelf()) root->SetActive(false);
    }
    return;
  }
  if (MyPoint) _pos = MyPoint->GetPos();
  if (IsInCamera()) {
    GiveBackArrow();
  } else if (!_arrow) {
    if (Story_ItemArrows* arrows = Story_ItemArrows::Instance()) {
      _arrow = arrows->GetArrow();
      // GetArrow may give null; _arrow then stays null and the next frame off screen asks again.
      if (_arrow) _arrow->Active(this, MyPoint && MyPoint->IsGamePlayPoint());
    }
  }
}

void Story_IPVisual::OnLateFrame() {
  if (IsActive) Place();
}

void Story_IPVisual::Place() {
  platform::UiRect* rect = MyRect.Get();
  const platform::Camera* camera = platform::Camera::Main(world());
  if (!rect || !camera) return;
  // The marker's box in the street, its pivot (the middle of its foot) at Height over the zone;
  // it rises over any sign it would hide.
  const float perUnit = platform::CanvasSpace::kReferenceHeight / (2 * camera->orthographicSize);
  const float width = rect->sizeDelta.x / perUnit, height = rect->sizeDelta.y / perUnit;
  // With _pos.y 0, Height 1.6, a box 2 units high and pivot y 0.5, bottom is 0.6; if no sign lifts
  // it, adding the pivot's 1 unit back below gives 1.6.
  const float left = _pos.x - width * rect->pivot.x, bottom = _pos.y + Height - height * rect->pivot.y;
  const float lifted = BottomClearOfSigns(world(), {left, bottom, left + width, bottom + height});
  const platform::Vec3 screen =
      camera->WorldToScreen({_pos.x, lifted + height * rect->pivot.y, _pos.z});
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetAnchoredPosition(platform::CanvasSpace::FromScreen({screen.x, screen.y}));
}

void Story_IPVisual::GiveBackArrow() {
  if (!_arrow) return;
  if (Story_ItemArrows* arrows = Story_ItemArrows::Instance()) {
    arrows->ReleaseArrow(_arrow);
  } else {
    _arrow->Deactive();
  }
  // Cleared so that a second call, such as OnDestroyed after Deactive, does nothing.
  _arrow = nullptr;
}

// A borrowed arrow was given this marker as its target, so it goes back before the marker is gone.
void Story_IPVisual::OnDestroyed() { GiveBackArrow(); }

}  // namespace street
