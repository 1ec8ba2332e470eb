#pragma once

// Keys and the one primary pointer. The desktop backend and the headless driver both feed it
// through the same calls; the world applies what was fed at the start of each frame.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/object_ref.h"

namespace platform {

class Input {
 public:
  // Feeding (any time between frames).
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  // A pointer event at a screen position (pixels from the top left).
  void PointerDown(Vec2 screen);
  void PointerUp(Vec2 screen);
  void PointerMove(Vec2 screen);
  // A pointer event aimed straight at an object (the headless driver's taps).
  void PointerDownOn(ObjectId target);
  void PointerUpOn(ObjectId target);

  // Reading (during a frame). Key names: "Left", "Right", "Up", "Down", "Space", "Escape",
  // "Return", "Backspace", "Tab", letters "A".."Z", digits "0".."9", "*", "#", "LeftAlt", "LeftControl", "RightControl".
  bool IsKeyHeld(const std::string& key) const { return held_.count(key) > 0; }
  bool WasKeyPressed(const std::string& key) const { return pressed_.count(key) > 0; }
  bool WasKeyReleased(const std::string& key) const { return released_.count(key) > 0; }
  bool pointerHeld() const { return pointerHeld_; }
  // The primary pointer went down during this frame (a tap began).
  bool WasPointerPressed() const { return pointerPressed_; }
  Vec2 pointerPosition() const { return pointer_; }

  struct PointerEvent {
    enum class Kind { Down, Up } kind;
    std::optional<Vec2> screen;    // set for positional events
    ObjectId target = kNoObject;   // set for aimed events
  };
  // Applies fed key events to the frame state and hands over the pointer events of this frame.
  std::vector<PointerEvent> BeginFrame();

 private:
  struct KeyEvent {
    std::string key;
    bool down;
  };
  std::vector<KeyEvent> keyQueue_;
  std::vector<PointerEvent> pointerQueue_;
  std::set<std::string> held_, pressed_, released_;
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  Vec2 pointer_;
};

}  // namespace platform
