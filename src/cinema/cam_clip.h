#pragma once

// An authored camera flight: a list of shots (a position, a turn and a zoom each) that the clip's
// own camera flies through, in order. In `Time` mode each shot says how long the way to the next
// one takes; in `Distance` mode the whole flight lasts `DistanceMode_FullTime` and each stretch
// gets time in proportion to its length. A shot marked `GoToMainCamera` is wherever the street's
// camera is when the flight reaches it, so a flight can leave from and come back to the play
// view without a cut. The clip's root object stays hidden except while the clip plays; its
// camera is marked main with a depth above the street's, so showing the root is what puts the
// player's view through it.

#include <span>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace cinema {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
  static void Describe(platform::FieldList<Quaternion>& f) {
    f.Field("x", &Quaternion::x);
    f.Field("y", &Quaternion::y);
    f.Field("z", &Quaternion::z);
    f.Field("w", &Quaternion::w);
  }
  // The turn in the plane, in degrees (the game turns cameras about z only).
  float PlaneDegrees() const;
  static Quaternion FromPlaneDegrees(float degrees);
};

class CamClip : public platform::Component {
 public:
  enum class MoveType : int32_t { Time = 0, Distance = 1 };

  struct Shot {
    std::string Name = "Shot ";
    platform::Vec3 Pos;
    Quaternion Rot;
    float Zoom = 5;
    float TimeToNext = 1;
    bool GoToMainCamera = false;

    // The stored values, or the street camera's live ones with GoToMainCamera. `clip` is the
    // clip asking, whose own camera is not the street's.
    platform::Vec3 GetPos(const CamClip& clip) const;
    Quaternion GetRot(const CamClip& clip) const;
    float GetZoom(const CamClip& clip) const;

    static void Describe(platform::FieldList<Shot>& f) {
      f.Field("Name", &Shot::Name);
      f.Field("Pos", &Shot::Pos);
      f.Field("Rot", &Shot::Rot);
      f.Field("Zoom", &Shot::Zoom);
      f.Field("TimeToNext", &Shot::TimeToNext);
      f.Field("GoToMainCamera", &Shot::GoToMainCamera);
    }
  };

  platform::ObjectRef Obj;
  platform::ObjectRef CamT;
  platform::ComponentRef<platform::Camera> Cam;
  int32_t Debug_Shot = 0;
  std::vector<Shot> Shots;
  bool IsDebugTimeLine = false;
  float TimeLine = 0;
  float DistanceMode_FullTime = 1;
  bool StartWithBlack = false;
  bool EndWithBlack = false;
  MoveType CurrentMode = MoveType::Time;

  // Plays this clip through the scene's CamClipPlayer with no callback (scene data, scripts).
  void Play();
  void Active();
  void Deactive();
  float GetFullDuration() const;
  // Places the camera at eased progress `f` of the whole flight.
  void UpdateByTimeLine(float f);
  void SetShot(const Shot& shot);
  void LerpShot(const Shot& s1, const Shot& s2, float f);

  // Authoring: append the camera's current view as a shot, overwrite shot `Debug_Shot` with it,
  // or show shot `Debug_Shot`.
  void AddShot();
  void EditShot();
  void SetShotDebug();

  // The street's camera: the main camera that is not this clip's own.
  platform::Camera* StoryCamera() const;

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<CamClip>& t);

 private:
  platform::Object* CameraObject() const;
  void Place(platform::Vec3 pos, Quaternion rot, float zoom);

  std::vector<float> _distances;
};

}  // namespace cinema

template <>
struct platform::EnumNames<cinema::CamClip::MoveType> {
  static std::span<const char* const> Get();
};
