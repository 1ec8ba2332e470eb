#pragma once

// What the camera clips need of the street's controller, which registers itself here when it is
// created and unregisters when it goes: freezing the character (a nesting stack: each freeze is
// matched by one UnFreeze). Without a controller (a fixture scene, a test) nothing is frozen.

namespace cinema {

class StoryStage {
 public:
  virtual ~StoryStage() = default;
  virtual void FreezeCharacter() = 0;
  virtual void UnFreeze() = 0;

  static StoryStage* Current() { return current_; }
  static void Register(StoryStage* stage) { current_ = stage; }
  // Only the registered one clears it, so a replacement that came first is kept.
  static void Unregister(const StoryStage* stage) {
    if (current_ == stage) current_ = nullptr;
  }

  static void Freeze() {
    if (current_) current_->FreezeCharacter();
  }
  static void Release() {
    if (current_) current_->UnFreeze();
  }

 private:
  static inline StoryStage* current_ = nullptr;
};

}  // namespace cinema
