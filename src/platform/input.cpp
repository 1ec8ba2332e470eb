/*
 * Queues key and pointer events between frames and turns them into per-frame state. BeginFrame
 * empties both queues, and the pressed and released marks it sets last until its next call.
 * Pointer moves skip the queue and take effect at once.
 */
#include "platform/input.h"

namespace platform {

void Input::KeyDown(const std::string& key) { keyQueue_.push_back({key, true}); }
void Input::KeyUp(const std::string& key) { keyQueue_.push_back({key, false}); }

void Input::PointerDown(Vec2 screen) {
  pointerQueue_.push_back({PointerEvent::Kind::Down, screen, kNoObject});
}
void Input::PointerUp(Vec2 screen) { pointerQueue_.push_back({PointerEvent::Kind::Up, screen, kNoObject}); }
void Input::PointerMove(Vec2 screen) { pointer_ = screen; }
void Input::PointerDownOn(ObjectId target) {
  pointerQueue_.push_back({PointerEvent::Kind::Down, std::nullopt, target});
}
void Input::PointerUpOn(ObjectId target) { pointerQueue_.push_back({PointerEvent::Kind::Up, std::nullopt, target}); }

std::vector<Input::PointerEvent> Input::BeginFrame() {
  pressed_.clear();
  released_.clear();
  for (const auto& e : keyQueue_) {
    if (e.down) {
      // A repeated down of a held key is no new press. A down and an up in one frame mark the key
      // both pressed and released, and leave it not held.
      if (held_.insert(e.key).second) pressed_.insert(e.key);
    } else if (held_.erase(e.key) > 0) {
      released_.insert(e.key);
    }
  }
  keyQueue_.clear();
  auto events = std::move(pointerQueue_);
  pointerQueue_.clear();
  pointerPressed_ = false;
  // The last event decides pointerHeld_, while one down anywhere in the frame sets
  // pointerPressed_, so a quick tap is still seen.
  for (const auto& e : events) {
    pointerHeld_ = e.kind == PointerEvent::Kind::Down;
    if (pointerHeld_) pointerPressed_ = true;
    if (e.screen) pointer_ = *e.screen;
  }
  return events;
}

}  // namespace platform
