#pragma once

// The offline worker's corner in the alley: the football boys. While no worker is hired, every
// boy plays there and a zone offers to hire one (the worker's hire page, economy/offline_worker.h,
// after an introduction the first time in a visit of the street). Once one is hired only he
// stays, and a zone by him collects what he earned while the game was closed: he says a line
// (a longer-time one when his earnings reached their cap), then the game offers to double the
// coins for a video advert at the place "offlineWorker" (when the day's adverts allow and one is
// ready) or just says what they come to; the coins and the worker's clock are written together.
//
// The workers are the street's football boys (`WorkerNames`, their Person_<Name> bodies, drawn at
// the bench where the story puts them): while the story shows a boy there itself, the corner's
// own body of him keeps back, so he never stands twice.
//
// The prison variants of the conversations are used while the street shows environment 1. The
// corner itself shows only while the street shows its own environment (`Environment`), and
// once the story has raised `OpenEvent` (Reza takes the boys on in the first episode; empty:
// always).

#include <cstdint>
#include <string>
#include <vector>

#include "ads/ad_show_result.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace street {

class FootBoys : public platform::Component, public platform::Singleton<FootBoys> {
 public:
  struct ConPack {
    std::vector<std::string> NormalPay;
    std::vector<std::string> LongTimePay;
    static void Describe(platform::FieldList<ConPack>& f) {
      f.Field("NormalPay", &ConPack::NormalPay);
      f.Field("LongTimePay", &ConPack::LongTimePay);
    }
  };

  static constexpr const char* kPlace = "offlineWorker";
  static constexpr int32_t kPrison = 1;

  std::vector<platform::ObjectRef> Workers;
  std::vector<std::string> WorkerNames;  // the story's name of each worker (Story_NPC::Name)
  std::vector<platform::ObjectRef> GiveCoinInteract;
  platform::ObjectRef BuyInteract;
  std::string IntroCon;
  std::string IntroConPrison;
  std::string BuyyedCon;
  std::string BuyyedConPrison;
  std::string NotBuyyedCon;
  std::string NotBuyyedConPrison;
  std::vector<ConPack> ConPacks;
  int32_t ratio = 1;
  bool saidIntro = false;
  // The street environment the corner stands in, and the story event that opens it.
  int32_t Environment = 0;
  std::string OpenEvent;

  void Refresh();
  void OnBuyClick();
  void OnGetCoinClick();

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<FootBoys>& t);

 private:
  bool InPrison() const;
  int32_t ShownEnvironment() const;
  void Play(const std::string& conversation, std::function<void()> then);
  void OfferDouble();
  void AdvertEnded(ads::AdShowResult result);
  void Pay();
  void Freeze();
  void UnFreeze();
  const platform::Object* ShownWorker() const;
  // The story shows worker `i` itself (its Story_NPC on an active object).
  bool StoryShows(size_t i) const;
  std::vector<bool> lastStory_;

  bool Open() const;

  int32_t lastEnvironment_ = -1;
  bool lastOpen_ = false;
  bool refreshed_ = false;
};

}  // namespace street
