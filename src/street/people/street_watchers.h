#pragma once

// Small pieces of street life that answer to the player (the collider tagged "Player"):
//   CCam              a security camera: while the player is in its zone it turns its head
//                     (`_cam`) towards the player (plus `_offset`) and lights "Active"; out of
//                     the zone it turns back to its rest angle (`_org`). The head eases a
//                     fraction 3 × frame time of the way each frame.
//   SadArea           a sad place: inside, the street goes grey (the controller's black-and-white
//                     effect targets 1) and Reza walks sad; `_music` plays on the first visit only.
//   StreetMatches     shows its placeholder exactly when none of its matches is shown.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace street {

class CCam : public platform::Component {
 public:
  platform::ObjectRef _cam;   // the head, turned about z
  platform::ObjectRef _fake;  // where the aim is measured from; the head when not set
  platform::ObjectRef _org;   // its z rotation is the head's rest angle; 0 when not set
  platform::ComponentRef<platform::Animator> _light;
  platform::Vec3 _offset;
  platform::ObjectRef _target;
  bool isLook = false;
  // The head's drawing points along +x at angle 0.

  // The angle the head eases towards now, degrees.
  float AimAngle() const;

  void OnFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<CCam>& t) {
    t.Field("_cam", &CCam::_cam);
    t.Field("_fake", &CCam::_fake);
    t.Field("_org", &CCam::_org);
    t.Field("_light", &CCam::_light);
    t.Field("_offset", &CCam::_offset);
  }
};

class SadArea : public platform::Component {
 public:
  platform::ComponentRef<platform::AudioPlayer> _music;
  bool isPlayed = false;

  void OnTriggerEntered(platform::Collider& other) override;
  void OnTriggerExited(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<SadArea>& t) { t.Field("_music", &SadArea::_music); }
};

class StreetMatches : public platform::Component {
 public:
  platform::ObjectRef NoMatchObj;
  platform::ObjectRef ParentOFTitles;  // authored, not read
  std::vector<platform::ObjectRef> Childs;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<StreetMatches>& t) {
    t.Field("NoMatchObj", &StreetMatches::NoMatchObj);
    t.Field("ParentOFTitles", &StreetMatches::ParentOFTitles);
    t.Field("Childs", &StreetMatches::Childs);
  }
};

}  // namespace street
