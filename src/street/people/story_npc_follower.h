#pragma once

// A companion who follows someone (`_target`; the story character when it is left unset) until
// a story event (`_stopEvent`) is raised, and then stands for good. Every
// frame while it follows: it faces the target; when the target is more than `_minDistance`
// away it eases towards the point `_minDistance` short of it, by the fraction `_speed` × frame
// time; from the way it moved over the last six frames it sets "Walk" (faster than 0.5 units a
// second) and "Run" (faster than 9). A follower with no stop event never moves.

#include <array>
#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace street {

class Story_NPC_Follower : public platform::Component {
 public:
  platform::ObjectRef _transform;  // the body; this object when not set
  platform::ObjectRef _target;
  float _minDistance = 1.5f;
  float _speed = 2;
  float _animationThreshold = 0;  // authored, not read
  platform::ComponentRef<platform::Animator> _animator;
  std::string _stopEvent;
  // The body's last six positions and their game times, newest first.
  std::array<platform::Vec3, 6> lastPos{};
  std::array<float, 6> lpt{};

  // The speed the history shows, world units a second.
  float speedEstimate() const { return speed_; }
  bool following() const;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Story_NPC_Follower>& t) {
    t.Field("_transform", &Story_NPC_Follower::_transform);
    t.Field("_target", &Story_NPC_Follower::_target);
    t.Field("_minDistance", &Story_NPC_Follower::_minDistance);
    t.Field("_speed", &Story_NPC_Follower::_speed);
    t.Field("_animationThreshold", &Story_NPC_Follower::_animationThreshold);
    t.Field("_animator", &Story_NPC_Follower::_animator);
    t.Field("_stopEvent", &Story_NPC_Follower::_stopEvent);
  }

 private:
  platform::Object& Body() const;
  float speed_ = 0;
  bool stopped_ = false;
  bool primed_ = false;
};

}  // namespace street
