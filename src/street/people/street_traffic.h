#pragma once

// The street's traffic: passers-by who cross it one after another, and cars that pass one at a
// time with a pause between them. Each walker or car is an entry (its object, its transform, its
// speed and its size); the component moves the entry in its own local x, from one end of the
// street to the other (`Right`, `Left`), at y 0.
//
// A crossing: the next entry is drawn at random (drawn again, up to 51 times more, while it is
// the one before), only its object is shown, it goes from Right to Left or from Left to Right
// with even chances, faces the way it goes (x scale ±NormalRight) and takes
// |Right - Left| / _walkSpeed seconds. A passer-by's next crossing starts at once; a car is
// hidden and the next one comes after a pause drawn between Min and Max seconds. A car starts
// its sound once per crossing, when it comes within DistanceBeforeCameraPlay of the story
// character; its player is on the main mixer's "Car" group, which conversations mute
// (MainManager::MuteCars).
//
// States for scripts: street.passers and street.cars, the names of the passers-by and cars
// crossing now in the environment shown.
//
// The ends are authored past the street's limits, wider than any view, so nobody appears or
// vanishes in sight: the street's camera never shows beyond the limits.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/scheduler.h"
#include "platform/type_registry.h"

namespace street {

struct StreetWalker {
  platform::ObjectRef _object;
  platform::ObjectRef _trasnform;  // the moved transform; the object itself when not set
  float _walkSpeed = 1;
  float NormalRight = 0.1f;
  platform::Object* Moved() const;
  template <typename T>
  static void DescribeFields(platform::FieldList<T>& f) {
    f.Field("_object", &T::_object);
    f.Field("_trasnform", &T::_trasnform);
    f.Field("_walkSpeed", &T::_walkSpeed);
    f.Field("NormalRight", &T::NormalRight);
  }
};

// One walker or car at a time, crossing between the two ends.
class StreetCrossings : public platform::Component {
 public:
  float Right = 10;
  float Left = -10;
  std::vector<platform::ObjectRef> Passerssss;
  int32_t currentPasser = -1;
  float lerpStart = 0, lerpEnd = 0, lerpT = 0, lerpD = 0, lerpF = 0;
  bool isLerp = false;
  platform::Vec3 lerpPosTemp;

  // The object of the entry crossing now; null between cars.
  platform::Object* crossing() const;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

 protected:
  virtual size_t Count() const = 0;
  virtual const StreetWalker& Entry(size_t i) const = 0;
  virtual void CrossingStarts() {}
  // Before the entry moves, every frame of a crossing.
  virtual void BeforeMove() {}
  virtual void CrossingEnds() { StartCrossing(); }
  void StartCrossing();
  void Draw();

  template <typename T>
  static void DescribeEnds(platform::TypeBuilder<T>& t) {
    t.Field("Right", &T::Right);
    t.Field("Left", &T::Left);
  }
};

class Story_Passers : public StreetCrossings {
 public:
  struct Passer : StreetWalker {
    static void Describe(platform::FieldList<Passer>& f) { DescribeFields(f); }
  };
  std::vector<Passer> Passers;

  // Rebuilds the entries from Passerssss: speed 4, size 1 (an authoring aid).
  void SetPasser();

  static void Describe(platform::TypeBuilder<Story_Passers>& t) {
    DescribeEnds(t);
    t.Field("Passerssss", &Story_Passers::Passerssss);
    t.Field("Passers", &Story_Passers::Passers);
    t.Operation("SetPasser", &Story_Passers::SetPasser);
  }

 protected:
  size_t Count() const override { return Passers.size(); }
  const StreetWalker& Entry(size_t i) const override { return Passers[i]; }
  void CrossingStarts() override;
};

class Story_MovingCars : public StreetCrossings {
 public:
  struct CityCar : StreetWalker {
    static void Describe(platform::FieldList<CityCar>& f) { DescribeFields(f); }
  };
  float Min = 4;
  float Max = 9;
  platform::ComponentRef<platform::AudioPlayer> _sourceSfx;
  float DistanceBeforeCameraPlay = 12;
  bool sfxPlayed = false;
  std::vector<CityCar> MovingCars;
  float dis = 0;

  void SetPasser();
  bool waiting() const { return pause_.pending(); }

  void OnDisabled() override;
  void OnEnabled() override;

  static void Describe(platform::TypeBuilder<Story_MovingCars>& t) {
    DescribeEnds(t);
    t.Field("Min", &Story_MovingCars::Min);
    t.Field("Max", &Story_MovingCars::Max);
    t.Field("_sourceSfx", &Story_MovingCars::_sourceSfx);
    t.Field("DistanceBeforeCameraPlay", &Story_MovingCars::DistanceBeforeCameraPlay);
    t.Field("Passerssss", &Story_MovingCars::Passerssss);
    t.Field("MovingCars", &Story_MovingCars::MovingCars);
    t.Operation("SetPasser", &Story_MovingCars::SetPasser);
  }

 protected:
  size_t Count() const override { return MovingCars.size(); }
  const StreetWalker& Entry(size_t i) const override { return MovingCars[i]; }
  void CrossingStarts() override { sfxPlayed = false; }
  void BeforeMove() override;
  void CrossingEnds() override;

 private:
  platform::TimerHandle pause_;
  bool pausing_ = false;
};

}  // namespace street
