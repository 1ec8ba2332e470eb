#pragma once

// A place of the hall that can get dirty: a window (dirt kinds 1 and 2) or a stretch of floor
// (any other kind). A clean place may get dirty only when it goes out of view, two times in
// three, and only as the spread rules allow (DirtCounters): never while a neighbour is dirty,
// never within six seconds of its last cleaning, never during the tutorial. A dirty place out
// of view is listed with the worker for the edge arrows; coming into view it shows its marker.
// Cleaning it with the right tool fades the dirt from `maxDirtAlpha` while the clean button is
// held; letting go brings it back at full strength.
//
// The tally of dirt belongs to the hall, not to one place: it is the worker's (Cleaner), whom
// every place names, and it starts from nothing with the level.

#include <cstdint>
#include <vector>

#include "levels/cleaning/clean_item_type.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scheduler.h"
#include "platform/type_registry.h"

namespace levels {

class Cleaner;
struct DirtCounters;

class DirtProducer : public platform::Component {
 public:
  static constexpr double kCleanCooldownSeconds = 6.0;
  static constexpr double kErrorSeconds = 1.0;

  platform::ComponentRef<platform::AudioPlayer> soundSource;
  int32_t dirtProducerType = 0;
  platform::ObjectRef fillBarPos;
  platform::ObjectRef myDirt;
  platform::ComponentRef<platform::SpriteRenderer> myDirtSprite;  // found on `myDirt` at the start
  float decreaseDirtAlphaSpeed = 0.23f;
  float maxDirtAlpha = 0.6f;
  float dirtAlpha = 0.6f;
  platform::ObjectRef errorSprite;
  CleanItemType neededCleanType = CleanItemType::mop;
  platform::ComponentRef<Cleaner> cleaner;
  platform::ObjectRef dirtIndicator;
  std::vector<platform::ComponentRef<DirtProducer>> myNeighbours;
  bool shouldBeFirstPollutedForTut = false;
  bool isDirty = false;
  bool canBeDirty = true;
  int32_t maxTotalDirtyPlaces = 2;

  bool IsDirty() const { return isDirty; }
  void EnableDirt();
  void DisableDirt();
  // One physics step of cleaning: the dirt loses `decreaseDirtAlphaSpeed` per second.
  void ReduceDirtAlpha();
  void ResetDirtAlpha();
  void ActivateErrorSprite();
  platform::Object* GetFillBarPos() const { return fillBarPos.Get(); }
  CleanItemType GetNeededCleanType() const { return neededCleanType; }
  platform::AudioPlayer* GetDirtSoundSource() const { return soundSource.Get(); }
  // The spread: a clean place out of view tries to get dirty.
  void GenerateDirt();
  bool inView() const { return inView_; }

  void OnStarted() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  static void Describe(platform::TypeBuilder<DirtProducer>& t) {
    t.Field("soundSource", &DirtProducer::soundSource);
    t.Field("dirtProducerType", &DirtProducer::dirtProducerType);
    t.Field("fillBarPos", &DirtProducer::fillBarPos);
    t.Field("myDirt", &DirtProducer::myDirt);
    t.Field("decreaseDirtAlphaSpeed", &DirtProducer::decreaseDirtAlphaSpeed);
    t.Field("maxDirtAlpha", &DirtProducer::maxDirtAlpha);
    t.Field("errorSprite", &DirtProducer::errorSprite);
    t.Field("neededCleanType", &DirtProducer::neededCleanType);
    t.Field("cleaner", &DirtProducer::cleaner);
    t.Field("dirtIndicator", &DirtProducer::dirtIndicator);
    t.Field("myNeighbours", &DirtProducer::myNeighbours);
    t.Field("shouldBeFirstPollutedForTut", &DirtProducer::shouldBeFirstPollutedForTut);
    t.Field("canBeDirty", &DirtProducer::canBeDirty);
    t.Field("maxTotalDirtyPlaces", &DirtProducer::maxTotalDirtyPlaces);
    t.Operation("EnableDirt", &DirtProducer::EnableDirt);
    t.Operation("DisableDirt", &DirtProducer::DisableDirt);
    t.Operation("GenerateDirt", &DirtProducer::GenerateDirt);
  }

 private:
  DirtCounters* counters() const;
  bool NeighbourIsDirty() const;
  void ShowDirtAlpha();
  bool inView_ = false;
  platform::TimerHandle cooldown_;
  platform::TimerHandle errorHide_;
};

}  // namespace levels
