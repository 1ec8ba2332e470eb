#pragma once

// Small pieces of scenery that answer to the character (whose collider is tagged "Player") or
// to the weather:
//   Story_SideWalk      the pavement's rain: hidden at first, shown while it rains (the story
//                       controller's rain news, heard while the pavement is active);
//   Story_FrontObjects  a foreground thing the character walks behind: "Fade" while it is there;
//   Story::Light        a lamp: "Show" goes off while the character stands under it;
//   DesignHelper        an authoring aid that logs a table of growing sizes.
// And two measures the street's art writes down, so that what it drew can be checked and people
// drawn later can be sized to it:
//   Story_Doorway       a door painted on a front: its object stands at the door's foot;
//   Story_Stature       a figure's height, on the object of its sprite: from the sprite's bottom
//                       edge up `Sole` to the soles, then `Height` to the crown; `Child` for the
//                       boys, who stand shorter than the grown-ups' 0.8 to 0.9 of a door.

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"

namespace platform {
class Collider;
}

namespace street {

inline constexpr const char* kPlayerTag = "Player";

// Whether a collider that touched a zone is Reza's.
bool IsPlayer(const platform::Collider& other);

class Story_SideWalk : public platform::Component {
 public:
  platform::ObjectRef _rainDrops;

  void SetRain(bool raining);
  void OnStarted() override { SetRain(false); }
  void OnEnabled() override;
  void OnDisabled() override { rain_.Disconnect(); }

  static void Describe(platform::TypeBuilder<Story_SideWalk>& t) {
    t.Field("_rainDrops", &Story_SideWalk::_rainDrops);
    t.Operation("SetRain", &Story_SideWalk::SetRain);
  }

 private:
  platform::Connection rain_;
};

class Story_FrontObjects : public platform::Component {
 public:
  platform::ComponentRef<platform::Animator> _animator;

  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Story_FrontObjects>& t) {
    t.Field("_animator", &Story_FrontObjects::_animator);
  }
};

class Story_Doorway : public platform::Component {
 public:
  float Height = 0;
  static void Describe(platform::TypeBuilder<Story_Doorway>& t) { t.Field("Height", &Story_Doorway::Height); }
};

class Story_Stature : public platform::Component {
 public:
  float Height = 0;
  float Sole = 0;
  bool Child = false;
  static void Describe(platform::TypeBuilder<Story_Stature>& t) {
    t.Field("Child", &Story_Stature::Child);
    t.Field("Height", &Story_Stature::Height);
    t.Field("Sole", &Story_Stature::Sole);
  }
};

class DesignHelper : public platform::Component {
 public:
  void Make();
  static void Describe(platform::TypeBuilder<DesignHelper>& t) { t.Operation("Make", &DesignHelper::Make); }
};

}  // namespace street

namespace Story {

class Light : public platform::Component {
 public:
  platform::ComponentRef<platform::Animator> _animator;

  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Light>& t) { t.Field("_animator", &Light::_animator); }
};

}  // namespace Story
