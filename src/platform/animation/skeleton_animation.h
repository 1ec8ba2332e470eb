#pragma once

// The stand-in for skeletal animation: each named animation is a run of sprite frames at a frame
// rate, shown through the object's AnimatedVisual. Conversation portraits switch faces and
// passers-by walk with it. Only track 0 exists; setting an animation restarts it from its first
// frame. A non-looping animation holds its last frame when it ends and tells its listeners once.
// It advances by game time in the animate phase.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace platform {

struct SkeletonClip {
  std::string name;
  std::vector<int> frames;  // sprite frame indices, in play order
  float frameRate = 12;     // frames per second
  static void Describe(FieldList<SkeletonClip>& f) {
    f.Field("name", &SkeletonClip::name);
    f.Field("frames", &SkeletonClip::frames);
    f.Field("frameRate", &SkeletonClip::frameRate);
  }
};

// {"track": 0, "name": "Walk", "loop": true}, for scene data.
struct SkeletonAnimationRequest {
  int track = 0;
  std::string name;
  bool loop = true;
  static void Describe(FieldList<SkeletonAnimationRequest>& f) {
    f.Field("track", &SkeletonAnimationRequest::track);
    f.Field("name", &SkeletonAnimationRequest::name);
    f.Field("loop", &SkeletonAnimationRequest::loop);
  }
};

class SkeletonAnimation : public Component {
 public:
  std::vector<SkeletonClip> animations;
  std::string animation;  // played from creation when set
  bool loop = true;

  // False (and logged) for another track than 0 or an unknown name; the current animation then
  // goes on.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // "" before any animation was set.
  const std::string& currentAnimation() const { return current_; }
  bool currentLoops() const { return currentLoop_; }
  bool complete() const { return complete_; }
  // Raised with the animation's name when a non-looping animation reaches its end; a listener
  // may set the next animation.
  Signal<const std::string&> completed;

  void Advance(double seconds);

  void OnCreated() override;

  static void Describe(TypeBuilder<SkeletonAnimation>& t) {
    t.Field("animations", &SkeletonAnimation::animations);
    t.Field("animation", &SkeletonAnimation::animation);
    t.Field("loop", &SkeletonAnimation::loop);
    t.Operation("SetAnimation", &SkeletonAnimation::SetAnimationOperation);
  }

 private:
  void SetAnimationOperation(const SkeletonAnimationRequest& r) { SetAnimation(r.track, r.name, r.loop); }
  const SkeletonClip* FindClip(std::string_view name) const;
  void ShowFrame();

  std::string current_;
  bool currentLoop_ = true;
  bool complete_ = false;
  double time_ = 0;
};

}  // namespace platform
