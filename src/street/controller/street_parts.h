#pragma once

// What the story controller needs from the parts of the street that other code builds: the
// walking character, the story camera, the sky cycle, the environments, the scenes loaded on top
// of the story, the coin counter and the zones the player uses. Each such part registers itself
// here when it is created and unregisters when it goes (as the main manager's hooks do in
// core/story_hooks.h). Without one, the controller does what it can without it and the missing
// part is seen in the log: a street without a character still starts, a zone without an
// additive-scene player reports that the scene did not end well.

#include <functional>
#include <string>

#include "platform/math_types.h"

namespace platform {
class Object;
}

namespace street {

// The story character's mover.
class StoryCharacter {
 public:
  virtual ~StoryCharacter() = default;
  virtual platform::Object& Body() = 0;
  // Places and shows the character at `position`.
  virtual void Activate(platform::Vec3 position) = 0;
  virtual void SetForward(bool right) = 0;
  // Stops walking: the automatic walk and both directions.
  virtual void StopWalking() = 0;
  // Lets go of the directions the player holds (an automatic walk goes on): a key or button
  // still held afterwards walks again only when pressed again.
  virtual void DropHeldDirections() = 0;
  // Walks to `x`; `arrived` runs once it is there.
  virtual void MoveToPos(float x, std::function<void()> arrived) = 0;
  virtual void LeftDown() = 0;
  virtual void LeftUp() = 0;
  virtual void RightDown() = 0;
  virtual void RightUp() = 0;
};

// The story camera.
class StoryCamera {
 public:
  enum class Target { Character, Sky };
  virtual ~StoryCamera() = default;
  virtual void Follow(platform::Object& character) = 0;
  virtual void SetTarget(Target target) = 0;
  virtual Target GetTarget() const = 0;
  virtual void Init() = 0;
};

// The day-to-night sky flight.
class StorySky {
 public:
  virtual ~StorySky() = default;
  virtual void PlayCycle(std::function<void()> end) = 0;
};

// The environments of the street (the alley, the prison...).
class StoryEnvironments {
 public:
  virtual ~StoryEnvironments() = default;
  virtual void ShowEnvironment(int index) = 0;
};

// Scenes loaded on top of the story (minigames, scripted scenes): the game's additive-scene
// system (cinema::AdditiveSystem) registers as this.
class AdditiveScenes {
 public:
  virtual ~AdditiveScenes() = default;
  // Shows scene `name`; `end(done)` runs when it ends, `done` telling whether it ended well.
  virtual void ShowAdditive(const std::string& name, const std::string& endTextLoading,
                            std::function<void(bool)> end) = 0;
};

// The coin counter of the street and the layer of item arrows over the zones.
class StreetOverlay {
 public:
  virtual ~StreetOverlay() = default;
  virtual void ShowCoinCounter() = 0;
  virtual void SetItemArrowsAlpha(float alpha) = 0;
};

// An interaction zone of the street, as the controller sees it.
class StoryZone {
 public:
  virtual ~StoryZone() = default;
  virtual bool ActiveInScene() const = 0;
  // Where the character faces when it uses the zone: the person it talks to or buys from, when
  // the zone names one, else the zone's place.
  virtual platform::Vec3 Position() const = 0;
  virtual bool DontStopWhenEnterTrigger() const = 0;
  virtual bool ForceToWalkNear() const = 0;
  virtual platform::Vec3 GetNearPos(platform::Vec3 from) const = 0;
  virtual void SetSelected(bool selected) = 0;
  // Opens or closes its marker; nothing when it has none.
  virtual void SetMarkerOpen(bool open) = 0;
  virtual void DoYourJob(int index) = 0;
};

// Plays the camera clip on `clip` and runs `end` when it has ended; false (and `end` never runs)
// when `clip` carries none. Camera clips register one at start-up.
using CamClipPlayFn = bool (*)(platform::Object& clip, std::function<void()> end);

class StreetParts {
 public:
  StreetParts() = delete;
  static CamClipPlayFn CamClips() { return camClips_; }
  static void Register(CamClipPlayFn p) { camClips_ = p; }
  static StoryCharacter* Character() { return character_; }
  static StoryCamera* Camera() { return camera_; }
  static StorySky* Sky() { return sky_; }
  static StoryEnvironments* Environments() { return environments_; }
  static AdditiveScenes* Additives() { return additives_; }
  static StreetOverlay* Overlay() { return overlay_; }

  static void Register(StoryCharacter* p) { character_ = p; }
  static void Register(StoryCamera* p) { camera_ = p; }
  static void Register(StorySky* p) { sky_ = p; }
  static void Register(StoryEnvironments* p) { environments_ = p; }
  static void Register(AdditiveScenes* p) { additives_ = p; }
  static void Register(StreetOverlay* p) { overlay_ = p; }
  // Each clears only its own registration, so a replacement that came first is kept.
  static void Unregister(const StoryCharacter* p) { Clear(character_, p); }
  static void Unregister(const StoryCamera* p) { Clear(camera_, p); }
  static void Unregister(const StorySky* p) { Clear(sky_, p); }
  static void Unregister(const StoryEnvironments* p) { Clear(environments_, p); }
  static void Unregister(const AdditiveScenes* p) { Clear(additives_, p); }
  static void Unregister(const StreetOverlay* p) { Clear(overlay_, p); }

 private:
  template <typename T>
  static void Clear(T*& slot, const T* p) {
    if (slot == p) slot = nullptr;
  }
  static inline StoryCharacter* character_ = nullptr;
  static inline StoryCamera* camera_ = nullptr;
  static inline StorySky* sky_ = nullptr;
  static inline StoryEnvironments* environments_ = nullptr;
  static inline AdditiveScenes* additives_ = nullptr;
  static inline StreetOverlay* overlay_ = nullptr;
  static inline CamClipPlayFn camClips_ = nullptr;
};

}  // namespace street
