#pragma once

// An interaction zone of the street: a person to talk to, an item to buy, the way to work, a
// scene played on top, a camera flight, questions to ask someone. It carries an ordered list of
// jobs that run one after the other when the zone is used; each job that ends well raises its
// end event and runs its actions,
// and the last job decides whether the story reaches its next checkpoint and whether the
// environment is refreshed behind the black loading page before the zone lets go.
//
// A trigger zone (IsTrigger) starts by itself when the character walks in. Any other zone asks
// the marker pool (Story_IPManager) for a floating marker while it is active; tapping the marker
// makes it the controller's current zone.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "street/controller/street_parts.h"
#include "street/go_to_work_question.h"

namespace street {

class Story_IPVisual;
class Story_NPC;

class InteractivePoint : public platform::Component, public StoryZone {
 public:
  enum class JobType : int32_t { Conversation = 0, GoMarketGamePlay = 1, Buy = 2, Custom = 3, ShowAdditive = 4, CamClip = 5,
                              MultiQuestion = 6 };
  // Whose purchase this is: the game remembers the three from Javad and the three from Farid.
  enum class Seller : int32_t { None = 0, Javad = 1, Farid = 2 };

  struct BuyItem {
    std::string Name;  // the end event by convention is "buy_" + Name
    std::string Icon;
    std::string FarsiName;  // display form, "$" breaks lines
    int32_t CoinPrice = 0;
    std::string SuccessConversation;  // conversation asset paths, may be empty
    std::string FailConversation;
    Seller From = Seller::None;
    int32_t SellerIndex = 0;  // 0 to 2: which of the seller's three purchases
    std::string ButtonText;   // display form of the page's buy button for it; empty: «بخر»
    std::string Npc;          // the seller (a person's name, Story_NPC::Name), may be empty
    static void Describe(platform::FieldList<BuyItem>& f);
  };

  struct Job {
    std::string Name;
    JobType Type = JobType::Custom;
    std::string EndTrigger;
    bool RefreshEnvAfterEndTrigger = false;
    bool ReachCheckPoint = false;
    std::string Conversation;  // asset path ("conversations/Ep1_JavadCounter")
    BuyItem Item;
    platform::ActionList SuccesfullEndEvent;
    std::string AdditiveScene;
    std::string BlackLoadingStartCustomText;
    std::string BlackLoadingEndCustomText;
    platform::ObjectRef CamClip;  // the object carrying the clip
    std::string Questions;  // a question set ("questions/Ep3_Ekhtiar"); ends well once all are asked
    std::string Npc;        // the person spoken to (Story_NPC::Name), may be empty
    static void Describe(platform::FieldList<Job>& f);
  };

  // The question of a go-to-work job, in display form.
  static constexpr const char* kGoWorkQuestion = kGoToWorkQuestion;

  bool IsTrigger = false;
  // Authored as "ForceToWalkNear" and "DontStopWhenEnterTrigger"; the controller reads them
  // through the zone's methods of those names.
  bool _forceToWalkNear = false;
  platform::Vec3 NearPos{1, 0, 0};
  bool IsSelected = false;
  bool _dontStopWhenEnterTrigger = false;
  std::vector<Job> Jobs;
  platform::Signal<> OnEnd;
  Story_IPVisual* Visual = nullptr;
  int32_t counter = 0;

  void DoYourJob(int index) override;
  void DoneJob(int index, bool missionComplete);
  platform::Vec3 GetPos() const;
  // Where the character walks to use the zone: `pos` clamped into the band of |NearPos.x| around
  // it, and beside the zone's person rather than on them (kBeside from them, on the side it
  // comes from) when the zone names one who stands in the band.
  platform::Vec3 GetNearPos(platform::Vec3 pos) const override;
  static constexpr float kBeside = 1.2f;
  // The first person the zone's jobs name who stands in the street now; null when none.
  const Story_NPC* Person() const;
  void OnClick();
  // Whether the marker of this point takes the go-to-work colour.
  bool IsGamePlayPoint() const { return !Jobs.empty() && Jobs.front().Type == JobType::GoMarketGamePlay; }

  // StoryZone
  bool ActiveInScene() const override;
  platform::Vec3 Position() const override;
  bool DontStopWhenEnterTrigger() const override { return _dontStopWhenEnterTrigger; }
  bool ForceToWalkNear() const override { return _forceToWalkNear; }
  void SetSelected(bool selected) override { IsSelected = selected; }
  void SetMarkerOpen(bool open) override;

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnTriggerEntered(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<InteractivePoint>& t);

 private:
  void RaiseEnd(int index);
  // The job's person turns to Reza, and back; nothing when the job names nobody or the person
  // is not in the street.
  void TurnToCharacter(const std::string& npc) const;
  void TurnBack(const std::string& npc) const;
  void Finish(int index, bool missionComplete);
  void AskForMarker();
  // Bought in this visit of the checkpoint: the purchase's end event is raised (or kept).
  static bool AlreadyBought(const Job& job);
  // Stores what a paid purchase gives, inside the charge's change: the seller's flag and the
  // purchase's end event.
  static void KeepPurchase(const Job& job);
};

}  // namespace street

template <>
struct platform::EnumNames<street::InteractivePoint::JobType> {
  static std::span<const char* const> Get();
};
template <>
struct platform::EnumNames<street::InteractivePoint::Seller> {
  static std::span<const char* const> Get();
};
