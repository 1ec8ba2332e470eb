/*
 * Shapes the plain text once at start, then on each late frame projects the parent's world
 * position plus Offset through the main camera onto the canvas. OnStarted calls OnLateFrame
 * itself, so the label is placed without waiting for the first late frame.
 */
#include "street/environment/story_sign_label.h"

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
  OnLateFrame();
}

void Story_SignLabel::OnLateFrame() {
  platform::UiRect* rect = object().GetComponent<platform::UiRect>();
  const platform::Camera* camera = platform::Camera::Main(world());
  if (!rect || !camera) return;
  const platform::Object* board = object().parent();
  // Without a parent, Offset counts from the world's origin.
  platform::Vec3 at = board ? board->WorldPosition() : platform::Vec3{};
  at.x += Offset.x;
  at.y += Offset.y;
  const platform::Vec3 screen = camera->WorldToScreen(at);
  const platform::Vec2 canvas = platform::CanvasSpace::FromScreen({screen.x, screen.y});
  // Anchored at the canvas's lower left, so the anchored position is the canvas point itself.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = canvas;
  // A wider view gives a smaller sign: ReferenceZoom 5 with orthographicSize 10 gives 0.5. A size
  // of zero or less would break the division, so the scale is then 1.
  const float scale = camera->orthographicSize > 0 ? ReferenceZoom / camera->orthographicSize : 1;
  object().transform().scale.x = scale;
  object().transform().scale.y = scale;
}

}  // namespace street
