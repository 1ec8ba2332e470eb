/*
 * Projects each label's world point through the main camera onto the canvas every late frame, and
 * scales the widget against the camera's zoom. Box answers the same placement in world units and
 * needs no camera, and BottomClearOfSigns uses those boxes to lift another box past the labels it
 * overlaps. Box and OnLateFrame each work out the point as parent position plus Offset, so a
 * change to one has to be made in the other.
 */
#include "street/environment/story_sign_label.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"
#include "text/persian_char.h"

namespace street {

KUCHEH_COMPONENT(Story_SignLabel);

void Story_SignLabel::OnStarted() {
  if (platform::Text* text = object().GetComponent<platform::Text>()) {
    static const text::PersianChar shaper;
    text->SetText(shaper.DisplayPersianText(Plain));
  }
  // Places and scales the label at once, so it doesn't wait for its first late frame.
  OnLateFrame();
}

WorldBox Story_SignLabel::Box() const {
  const platform::Object* board = object().parent();
  platform::Vec3 at = board ? board->WorldPosition() : platform::Vec3{};
  at.x += Offset.x;
  at.y += Offset.y;
  platform::Vec2 size{};
  if (const platform::UiRect* rect = object().GetComponent<platform::UiRect>()) size = rect->sizeDelta;
  // At ReferenceZoom the canvas's height (kReferenceHeight) spans 2 × ReferenceZoom world units.
  const float perUnit = platform::CanvasSpace::kReferenceHeight / (2 * ReferenceZoom);
  // If the reference height were 1000, a ReferenceZoom of 5 would give 100 canvas units per world
  // unit, so a width of 200 has a halfW of 1.
  const float halfW = size.x / perUnit / 2, halfH = size.y / perUnit / 2;
  return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

float BottomClearOfSigns(const platform::World& world, WorldBox box) {
  std::vector<WorldBox> signs;
  for (const Story_SignLabel* label : world.FindComponents<Story_SignLabel>()) signs.push_back(label->Box());
  std::sort(signs.begin(), signs.end(), [](const WorldBox& a, const WorldBox& b) { return a.bottom < b.bottom; });
  // Signs stacked one over another are passed in turn, from the lowest up.
  const float height = box.top - box.bottom;
  const float gap = height * 0.08f;
  // A lift can push the box into the next sign, so passes repeat until none moves it. With a box
  // from 0 to 1 and signs at 0.5 to 1.2 and 1.5 to 2, the bottom goes to 1.28, then 2.08. The loop
  // ends because the box only rises, and a sign once passed can't overlap it again.
  for (bool moved = true; moved;) {
    moved = false;
    for (const WorldBox& sign : signs) {
      if (!box.Overlaps(sign)) continue;
      box.bottom = sign.top + gap;
      box.top = box.bottom + height;
      moved = true;
    }
  }
  return box.bottom;
}

void Story_SignLabel::OnLateFrame() {
  platform::UiRect* rect = object().GetComponent<platform::UiRect>();
  const platform::Camera* camera = platform::Camera::Main(world());
  if (!rect || !camera) return;
  const platform::Object* board = object().parent();
  platform::Vec3 at = board ? board->WorldPosition() : platform::Vec3{};
  at.x += Offset.x;
  at.y += Offset.y;
  const platform::Vec3 screen = camera->WorldToScreen(at);
  const platform::Vec2 canvas = platform::CanvasSpace::FromScreen({screen.x, screen.y});
  // Anchored at the canvas's lower left, so the anchored position is the canvas point itself.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = canvas;
  // With a ReferenceZoom of 5, a camera size of 10 gives 0.5 and 2.5 gives 2. A size of zero or
  // less falls back to 1, which avoids the division.
  const float scale = camera->orthographicSize > 0 ? ReferenceZoom / camera->orthographicSize : 1;
  object().transform().scale.x = scale;
  object().transform().scale.y = scale;
}

}  // namespace street
