#pragma once

// Passers-by of a workplace level: people walking across the scene from one side to the other,
// each dressed in one of several looks, who may say a line as they pass the worker. They are
// scenery: no button of the worker reacts to them (tag "Passenger").
//
// PassengerPool makes a fixed number of them once and hands them out; PassengerActivator sends
// one at a fixed interval; Passenger walks and talks. Every look is handed out once before any
// look repeats. When every passer-by is already walking, the activator skips that turn: the
// street just stays as busy as it is.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace levels {

class Passenger : public platform::Component {
 public:
  static constexpr float kEdge = 40;  // walking past x = ±40 ends the walk
  static constexpr double kStartDelay = 0.1;

  platform::ComponentRef<platform::AudioPlayer> soundSource;
  std::vector<std::string> myDialogues;
  int32_t dialogueChance = 30;
  float speed = 2;
  std::vector<platform::ObjectRef> allLooks;
  int32_t currentLookIndex = 0;
  bool shouldMoveRight = false;
  std::string lastClip;
  bool hasSaidDialogue = false;

  void ActivateLook(int32_t index);
  bool walking() const { return walking_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Passenger>& t) {
    t.Field("soundSource", &Passenger::soundSource);
    t.AssetField("myDialogues", &Passenger::myDialogues, {".wav", ".ogg"});
    t.Field("dialogueChance", &Passenger::dialogueChance);
    t.Field("speed", &Passenger::speed);
    t.Field("allLooks", &Passenger::allLooks);
    t.Field("currentLookIndex", &Passenger::currentLookIndex);
    t.Operation("ActivateLook", &Passenger::ActivateLook);
  }

 private:
  platform::Routine ChooseDirection();
  bool walking_ = false;
};

class PassengerPool : public platform::Component, public platform::Singleton<PassengerPool> {
 public:
  std::string passengerTemplate;  // a template's name
  int32_t poolSize = 4;
  std::vector<int32_t> allLooksList;
  std::vector<int32_t> availableLooks;

  // An idle passer-by sent walking from `targetPos`; null when all of them are out.
  platform::Object* GetObjFromPool(platform::Vec3 targetPos);
  void ReturnObjToPool(Passenger& passenger);
  size_t idle() const { return passengerQueue_.size(); }

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<PassengerPool>& t) {
    t.Field("passengerTemplate", &PassengerPool::passengerTemplate);
    t.Field("poolSize", &PassengerPool::poolSize);
    t.Field("allLooksList", &PassengerPool::allLooksList);
  }

 private:
  std::deque<platform::ObjectRef> passengerQueue_;
  bool duplicate_ = false;
};

class PassengerActivator : public platform::Component {
 public:
  std::vector<platform::ObjectRef> spawnPositions;
  float delayBetweenPassengers = 3;

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<PassengerActivator>& t) {
    t.Field("spawnPositions", &PassengerActivator::spawnPositions);
    t.Field("delayBetweenPassengers", &PassengerActivator::delayBetweenPassengers);
  }

 private:
  platform::Routine Send();
  void SendOne();
};

}  // namespace levels
