#pragma once

// The story's follow camera. It keeps its target (the character, or a point in the sky during
// the time-passing transition) in view, offset and zoomed by the current profile, and never
// shows past the current environment's LeftLimit and RightLimit. It moves the rig `Camera`;
// the orthographic camera sits on or below it. Following and zooming ease toward the wanted
// place at FollowSpeed and ZoomSpeed per second; Init, FixPos and SetProfile jump there.
//
// Without an authored CharacterPos the camera follows the street's character; without SkyPos
// the sky is SkyRise above the character.
//
// The view's size is measured once, when the camera starts; later zooms do not change it.
// States for scripts: camera.x.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "street/controller/street_parts.h"

namespace street {

class Story_Camera : public platform::Component {
 public:
  enum class Target { Sky = 0, Character = 1 };

  struct Profile {
    platform::Vec3 Offset;
    float Zoom = 5;
    static void Describe(platform::FieldList<Profile>& f) {
      f.Field("Offset", &Profile::Offset);
      f.Field("Zoom", &Profile::Zoom);
    }
  };

  platform::ObjectRef CharacterPos;
  platform::ObjectRef SkyPos;
  platform::ObjectRef Camera;  // the rig; this object when not set
  platform::ComponentRef<platform::Camera> MyCamera;
  platform::ObjectRef MyCameraT;
  platform::Vec3 Offset;
  float FollowSpeed = 4;
  float ZoomSpeed = 2;
  Target _currentTarget = Target::Character;
  float currentFOV = 0;
  float height = 0;
  float width = 0;
  std::vector<Profile> Profiles;
  int32_t CurrentProfile = 0;
  float SkyRise = 6;

  void Init();
  void FixPos();
  void SetTarget(Target target) { _currentTarget = target; }
  void Switch();
  void ChangePorfile();
  void SetProfile(int32_t index);
  void SetFOV(float fov) { currentFOV = fov; }
  platform::Object* GetTarget() const;
  Profile GetCurrentProfile() const;
  bool IsInCamera(platform::Vec3 pos) const;

  platform::Object& Rig() const;
  // The x the rig may stand at for a wanted x, kept inside the environment's limits.
  float ClampX(float x) const;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_Camera>& t) {
    t.Field("CharacterPos", &Story_Camera::CharacterPos);
    t.Field("SkyPos", &Story_Camera::SkyPos);
    t.Field("Camera", &Story_Camera::Camera);
    t.Field("MyCamera", &Story_Camera::MyCamera);
    t.Field("MyCameraT", &Story_Camera::MyCameraT);
    t.Field("FollowSpeed", &Story_Camera::FollowSpeed);
    t.Field("ZoomSpeed", &Story_Camera::ZoomSpeed);
    t.Field("_currentTarget", &Story_Camera::_currentTarget);
    t.Field("Profiles", &Story_Camera::Profiles);
    t.Field("CurrentProfile", &Story_Camera::CurrentProfile);
    t.Field("SkyRise", &Story_Camera::SkyRise);
    t.Operation("Init", &Story_Camera::Init);
    t.Operation("FixPos", &Story_Camera::FixPos);
    t.Operation("SetTarget", &Story_Camera::SetTarget);
    t.Operation("Switch", &Story_Camera::Switch);
    t.Operation("ChangePorfile", &Story_Camera::ChangePorfile);
    t.Operation("SetProfile", &Story_Camera::SetProfile);
  }

 private:
  // What the story controller sees of the camera.
  class Link : public StoryCamera {
   public:
    explicit Link(Story_Camera& camera) : camera_(camera) {}
    void Follow(platform::Object& character) override { camera_.CharacterPos = platform::ObjectRef(&character); }
    void SetTarget(StoryCamera::Target target) override {
      camera_.SetTarget(target == StoryCamera::Target::Sky ? Story_Camera::Target::Sky : Story_Camera::Target::Character);
    }
    StoryCamera::Target GetTarget() const override {
      return camera_._currentTarget == Story_Camera::Target::Sky ? StoryCamera::Target::Sky : StoryCamera::Target::Character;
    }
    void Init() override { camera_.Init(); }

   private:
    Story_Camera& camera_;
  };
  Link link_{*this};
  platform::Object* Character() const;
  platform::Vec3 TargetPosition() const;
  platform::Vec3 Wanted() const;
  void Measure();
  bool measured_ = false;
};

}  // namespace street

template <>
struct platform::EnumNames<street::Story_Camera::Target> {
  static std::span<const char* const> Get();
};
