/*
 * Runs a zone's jobs as a chain of callbacks and hands the zone back when the chain ends.
 * DoYourJob starts one job by its type; when the job is over, its callback goes through RaiseEnd,
 * if the job earned its event, to DoneJob. DoneJob moves `counter` on and either starts the next
 * job or calls Finish, which handles the checkpoint, the refresh and the release to the
 * controller. The callbacks hold a checked reference to the zone and a job index, since the zone
 * may vanish meanwhile. The remaining methods tie the zone to its marker, its place and its
 * person.
 */
#include "street/zones/interactive_point.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "conversation/conversation_system.h"
#include "conversation/multi_question_system.h"
#include "core/main_manager.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "story/event_manager.h"
#include "story/event_sources.h"
#include "story/story_data.h"
#include "street/controller/story_black_loading.h"
#include "street/controller/story_gameplay.h"
#include "street/people/story_npc.h"
#include "street/zones/story_ip_manager.h"
#include "street/zones/story_ip_visual.h"
#include "ui/message_box.h"

namespace platform {
// A name's place is its enum value, 0 to 6 here (Buy is 2, the third name), so a new job type has
// to be added at the same place in both.
std::span<const char* const> EnumNames<street::InteractivePoint::JobType>::Get() {
  static constexpr std::array<const char*, 7> kNames{"Conversation", "GoMarketGamePlay", "Buy",          "Custom",
                                                     "ShowAdditive", "CamClip",          "MultiQuestion"};
  return kNames;
}
std::span<const char* const> EnumNames<street::InteractivePoint::Seller>::Get() {
  static constexpr std::array<const char*, 3> kNames{"None", "Javad", "Farid"};
  return kNames;
}
}  // namespace platform

namespace street {

KUCHEH_COMPONENT(InteractivePoint);

namespace {

// A zone raises each job's end event; the last job's, when it reaches the checkpoint, moves the
// story on.
std::vector<story::RaisedEvent> ZoneEvents(const platform::Json& point) {
  std::vector<story::RaisedEvent> out;
  const platform::Json* jobs = point.Find("Jobs");
  if (!jobs || !jobs->IsArray()) return out;
  const auto& list = jobs->AsArray();
  for (size_t i = 0; i < list.size(); ++i) {
    const platform::Json* end = list[i].Find("EndTrigger");
    if (!end || !end->IsString()) continue;
    const platform::Json* reach = list[i].Find("ReachCheckPoint");
    // With three jobs only i = 2 can be true, matching DoneJob, which passes a success on to
    // Finish only after the last job.
    const bool reaches = i + 1 == list.size() && reach && reach->IsBool() && reach->AsBool();
    out.push_back({end->AsString(), "Jobs[" + std::to_string(i) + "].EndTrigger", reaches});
  }
  return out;
}

}  // namespace

KUCHEH_EVENT_SOURCE(InteractivePoint, "InteractivePoint", ZoneEvents);

void InteractivePoint::BuyItem::Describe(platform::FieldList<BuyItem>& f) {
  f.Field("Name", &BuyItem::Name);
  f.AssetField("Icon", &BuyItem::Icon, {""});
  f.Field("FarsiName", &BuyItem::FarsiName);
  f.Field("CoinPrice", &BuyItem::CoinPrice);
  f.Field("SuccessConversation", &BuyItem::SuccessConversation);
  f.Field("FailConversation", &BuyItem::FailConversation);
  f.Field("From", &BuyItem::From);
  f.Field("SellerIndex", &BuyItem::SellerIndex);
  f.Field("ButtonText", &BuyItem::ButtonText);
  f.Field("Npc", &BuyItem::Npc);
}

void InteractivePoint::Job::Describe(platform::FieldList<Job>& f) {
  f.Field("Name", &Job::Name);
  f.Field("Type", &Job::Type);
  f.Field("EndTrigger", &Job::EndTrigger);
  f.Field("RefreshEnvAfterEndTrigger", &Job::RefreshEnvAfterEndTrigger);
  f.Field("ReachCheckPoint", &Job::ReachCheckPoint);
  f.Field("Conversation", &Job::Conversation);
  f.Field("Item", &Job::Item);
  f.Field("SuccesfullEndEvent", &Job::SuccesfullEndEvent);
  f.Field("AdditiveScene", &Job::AdditiveScene);
  f.Field("BlackLoadingStartCustomText", &Job::BlackLoadingStartCustomText);
  f.Field("BlackLoadingEndCustomText", &Job::BlackLoadingEndCustomText);
  f.Field("CamClip", &Job::CamClip);
  f.AssetField("Questions", &Job::Questions, {"", ".json"});
  f.Field("Npc", &Job::Npc);
}

void InteractivePoint::Describe(platform::TypeBuilder<InteractivePoint>& t) {
  t.Field("IsTrigger", &InteractivePoint::IsTrigger);
  t.Field("ForceToWalkNear", &InteractivePoint::_forceToWalkNear);
  t.Field("NearPos", &InteractivePoint::NearPos);
  t.Field("DontStopWhenEnterTrigger", &InteractivePoint::_dontStopWhenEnterTrigger);
  t.Field("Jobs", &InteractivePoint::Jobs);
  t.Operation("OnClick", &InteractivePoint::OnClick);
}

bool InteractivePoint::ActiveInScene() const { return object().activeInHierarchy() && enabled(); }

platform::Vec3 InteractivePoint::GetPos() const { return object().WorldPosition(); }

// Goes through the jobs in order and, within a job, tries Npc before the seller in Item.Npc. A
// named person who is not found or is switched off is passed over, so the answer can change while
// the zone lives; callers ask again each time instead of keeping it.
const Story_NPC* InteractivePoint::Person() const {
  for (const Job& job : Jobs) {
    for (const std::string* name : {&job.Npc, &job.Item.Npc}) {
      if (name->empty()) continue;
      const Story_NPC* person = FindPerson(world(), *name);
      if (person && person->Body().activeInHierarchy()) return person;
    }
  }
  return nullptr;
}

platform::Vec3 InteractivePoint::Position() const {
  if (const Story_NPC* person = Person()) {
    platform::Vec3 p = GetPos();
    p.x = person->Body().WorldPosition().x;
    return p;
  }
  return GetPos();
}

platform::Vec3 InteractivePoint::GetNearPos(platform::Vec3 pos) const {
  const platform::Vec3 zone = GetPos();
  const float half = std::abs(NearPos.x);
  const float from = pos.x;
  pos.x = std::clamp(pos.x, zone.x - half, zone.x + half);
  if (const Story_NPC* person = Person()) {
    const float px = person->Body().WorldPosition().x;
    // `from` is the x before the clamp, because clamping can change the side. Zone at 10,
    // NearPos.x 1, person at 8.5, character at 4: the clamp gives 9, only 0.5 away and on the
    // person's far side, but 4 is left of 8.5, so the result is 7.3. Keeping clear of the person
    // wins over staying in the band of 9 to 11.
    if (std::abs(pos.x - px) < kBeside) pos.x = from >= px ? px + kBeside : px - kBeside;
  }
  return pos;
}

void InteractivePoint::OnClick() {
  if (Story_GamePlay* story = Story_GamePlay::Instance()) story->SetCurrentZone(this, IsTrigger);
}

void InteractivePoint::SetMarkerOpen(bool open) {
  if (Visual) Visual->SetOpen(open);
}

// Runs from both OnEnabled and OnStarted, so when the pool is already there the manager gets the
// same zone twice and OnEnableIP has to accept that.
void InteractivePoint::AskForMarker() {
  if (IsTrigger) return;
  if (Story_IPManager* manager = Story_IPManager::Instance()) manager->OnEnableIP(this);
}

void InteractivePoint::OnEnabled() { AskForMarker(); }

// The marker pool may have come up after this zone was switched on while the scene loaded.
void InteractivePoint::OnStarted() { AskForMarker(); }

void InteractivePoint::OnDisabled() {
  if (IsTrigger) return;
  if (Story_IPManager* manager = Story_IPManager::Instance()) manager->OnDisableIP(this);
}

void InteractivePoint::OnTriggerEntered(platform::Collider& other) {
  if (!IsTrigger || other.object().tag() != "Player") return;
  if (Story_GamePlay* story = Story_GamePlay::Instance()) story->SetCurrentZone(this, true);
}

// A job with an empty EndTrigger has nothing to be remembered by, so it counts as not bought and
// can be sold again.
bool InteractivePoint::AlreadyBought(const Job& job) {
  GameEvents::EventManager* events = GameEvents::EventManager::Instance();
  return events && !job.EndTrigger.empty() && events->IsExistEvent(job.EndTrigger);
}

// Called from the shop item's Paid callback. It only stores the event; RaiseEnd raises it after
// the success talk. The event is kept even without a MainManager, and a Seller of None sets no
// flag.
void InteractivePoint::KeepPurchase(const Job& job) {
  if (core::MainManager* main = core::MainManager::Instance()) {
    if (job.Item.From == Seller::Javad) main->SetJavadBuyDone(job.Item.SellerIndex, true);
    if (job.Item.From == Seller::Farid) main->SetFaridBuyDone(job.Item.SellerIndex, true);
  }
  if (job.EndTrigger.empty()) return;
  if (story::StoryData* data = story::StoryData::Instance()) data->KeepEvent(job.EndTrigger);
}

void InteractivePoint::DoYourJob(int index) {
  if (index < 0 || index >= static_cast<int>(Jobs.size())) {
    platform::Log("InteractivePoint " + object().name() + ": no job " + std::to_string(index));
    return;
  }
  // DoneJob counts on from here, so a chain started at index 1 goes on with 2 and leaves job 0
  // out.
  counter = index;
  // This reference serves only the starting of the job; the callbacks read Jobs[index] again
  // through `self`, because they may run long after this call has returned.
  const Job& job = Jobs[index];
  const platform::ComponentRef<InteractivePoint> self(this);
  // Every continuation below checks that the zone still exists: a level may replace the street.
  auto done = [self, index](bool complete) {
    if (InteractivePoint* p = self.Get()) p->DoneJob(index, complete);
  };
  auto raiseThenDone = [self, index](bool complete) {
    if (InteractivePoint* p = self.Get()) {
      p->RaiseEnd(index);
      p->DoneJob(index, complete);
    }
  };
  switch (job.Type) {
    case JobType::Conversation: {
      conversation::ConversationSystem* system = conversation::ConversationSystem::Instance();
      if (!system) {
        platform::Log("InteractivePoint " + object().name() + ": no conversation system");
        done(true);
        return;
      }
      // A refused request (another conversation is playing) still lets the chain go on. The
      // person turns back either way: a refused talk would otherwise leave them facing Reza.
      TurnToCharacter(job.Npc);
      system->PlayConversationAsset(job.Conversation, [self, index, done](bool ranToEnd) {
        // A talk that was refused or cut short raises no event, though done(true) below still lets
        // a last job reach its checkpoint.
        if (ranToEnd) {
          if (InteractivePoint* p = self.Get()) p->RaiseEnd(index);
        }
        // `self` is asked again because the actions run by RaiseEnd may have taken the zone away.
        if (InteractivePoint* p = self.Get()) p->TurnBack(p->Jobs[index].Npc);
        done(true);
      });
      return;
    }
    case JobType::GoMarketGamePlay: {
      ui::MessageBox* box = ui::MessageBox::Instance();
      if (!box) {
        done(true);
        return;
      }
      // "No" leaves the zone where it is: the rest of its jobs (the step's reaching the
      // checkpoint) wait for the day Reza goes to work.
      box->AskMeessage(kGoWorkQuestion, "", [self, index, raiseThenDone](bool yes) {
        if (!yes) {
          // Finish instead of DoneJob, so no later job starts; false holds the checkpoint back,
          // while the zone is still released.
          if (InteractivePoint* p = self.Get()) p->Finish(index, false);
          return;
        }
        if (core::MainManager* main = core::MainManager::Instance()) main->PlayMarketGame();
        raiseThenDone(true);
      });
      return;
    }
    case JobType::Buy: {
      Story_GamePlay* story = Story_GamePlay::Instance();
      if (!story) {
        done(false);
        return;
      }
      // The purchase's end event is kept in the save with the charge, before the success talk
      // that raises it: a restart in between finds it bought. What the player already bought in
      // this visit of the checkpoint is not sold twice; the job ends as bought. (The seller's
      // flags are still stored, but a replayed checkpoint sells its purchases again.)
      if (AlreadyBought(job)) {
        raiseThenDone(true);
        return;
      }
      ShopItem item{job.Item.Icon, job.Item.FarsiName, job.Item.CoinPrice, nullptr, job.Item.ButtonText};
      item.Paid = [self, index] {
        if (InteractivePoint* p = self.Get()) KeepPurchase(p->Jobs[index]);
      };
      // The seller looks at Reza while the page is open and through the talk after it, and
      // back once the job has ended, bought or cancelled.
      TurnToCharacter(job.Item.Npc);
      story->ShowShop(item, [self, index, done](bool bought) {
        InteractivePoint* p = self.Get();
        if (!p) return;
        const BuyItem& it = p->Jobs[index].Item;
        const std::string& conversation = bought ? it.SuccessConversation : it.FailConversation;
        conversation::ConversationSystem* system = conversation::ConversationSystem::Instance();
        // The talk's own result is ignored: once paid, the purchase raises its event even when the
        // talk was refused or broken off.
        auto after = [self, index, bought, done](bool) {
          if (bought) {
            if (InteractivePoint* q = self.Get()) q->RaiseEnd(index);
          }
          // Back before the chain goes on, so a next job of the same seller turns them anew.
          if (InteractivePoint* q = self.Get()) q->TurnBack(q->Jobs[index].Item.Npc);
          done(bought);
        };
        // With nothing to play, `after` is called by hand, or the seller would stay turned and the
        // chain would stop.
        if (conversation.empty() || !system) {
          after(true);
        } else {
          system->PlayConversationAsset(conversation, after);
        }
      });
      return;
    }
    case JobType::Custom:
      raiseThenDone(true);
      return;
    case JobType::ShowAdditive: {
      Story_GamePlay* story = Story_GamePlay::Instance();
      if (!story) {
        done(false);
        return;
      }
      story->PlayAdditive(job.AdditiveScene, job.BlackLoadingStartCustomText, job.BlackLoadingEndCustomText,
                          [done, raiseThenDone](bool ended) {
                            if (ended) {
                              raiseThenDone(true);
                            } else {
                              done(false);
                            }
                          });
      return;
    }
    case JobType::MultiQuestion: {
      conversation::MultiQuestionSystem* system = conversation::MultiQuestionSystem::Instance();
      if (!system) {
        platform::Log("InteractivePoint " + object().name() + ": no question system");
        done(false);
        return;
      }
      // The job ends well once every question of the set has been asked; leaving early through
      // the close button keeps the zone open for another visit.
      std::string error;
      auto set = conversation::MultiQuestionData::Load(world().resources(), job.Questions, &error);
      if (!set) {
        platform::Log("content error: InteractivePoint " + object().name() + ": " + error);
        done(false);
        return;
      }
      system->PlayMultiQuestion(std::move(set), GetPos(), [done, raiseThenDone](bool allAsked) {
        if (allAsked) {
          raiseThenDone(true);
        } else {
          done(false);
        }
      });
      return;
    }
    case JobType::CamClip: {
      const CamClipPlayFn play = StreetParts::CamClips();
      platform::Object* clip = job.CamClip.Get();
      // The tests stop at the first failure, so play is called only with a clip. Its false means
      // the flight did not start and its callback will not come; a play that returned false and
      // also called back would end the job twice.
      if (!play || !clip || !play(*clip, [raiseThenDone] { raiseThenDone(true); })) {
        // The story goes on as if the flight had been seen.
        platform::Log("InteractivePoint " + object().name() + ": no camera clip to play");
        raiseThenDone(true);
      }
      return;
    }
  }
  platform::Log("InteractivePoint " + object().name() + ": job " + std::to_string(index) + " has no known type");
}

void InteractivePoint::TurnToCharacter(const std::string& npc) const {
  if (npc.empty()) return;
  float x = 0;
  Story_NPC* person = FindPerson(world(), npc);
  if (person && StoryCharacterX(x)) person->LookAtPlayer(x);
}

void InteractivePoint::TurnBack(const std::string& npc) const {
  if (npc.empty()) return;
  // Looked up by name again, since the person may have left during the talk; then there is nobody
  // to turn back.
  if (Story_NPC* person = FindPerson(world(), npc)) person->LookNormal();
}

// Adds the event before running the actions, so actions that look at the events find it there. The
// index is not checked: callers pass one that DoYourJob has accepted.
void InteractivePoint::RaiseEnd(int index) {
  const Job& job = Jobs[index];
  if (!job.EndTrigger.empty()) {
    if (GameEvents::EventManager* events = GameEvents::EventManager::Instance()) events->AddEvent(job.EndTrigger, false);
  }
  if (!job.SuccesfullEndEvent.empty()) platform::RunActions(job.SuccesfullEndEvent);
}

// missionComplete matters only after the last job. With two jobs, a cancelled purchase in job 0
// makes counter 1 and still starts job 1; when that ends, counter is 2 and Finish gets index 1
// with its result.
void InteractivePoint::DoneJob(int index, bool missionComplete) {
  counter += 1;
  if (counter < static_cast<int>(Jobs.size())) {
    DoYourJob(counter);
    return;
  }
  Finish(index, missionComplete);
}

// The order matters: the checkpoint comes first, so the environment is rebuilt after the story has
// moved on, and the release comes last, so the controller keeps the zone until the refresh is
// over. The checkpoint needs both a job that ended well and its ReachCheckPoint.
void InteractivePoint::Finish(int index, bool missionComplete) {
  const Job& job = Jobs[index];
  if (missionComplete && job.ReachCheckPoint) {
    if (story::StoryData* data = story::StoryData::Instance()) data->ReachCheckPoint(false);
  }
  const platform::ComponentRef<InteractivePoint> self(this);
  // `self` is checked because the zone may have gone during the refresh or the loading page. The
  // controller is told before the OnEnd listeners.
  auto release = [self, index] {
    InteractivePoint* p = self.Get();
    if (!p) return;
    if (Story_GamePlay* story = Story_GamePlay::Instance()) story->ActiveZoneJobIsDone(p, index);
    p->OnEnd.Raise();
  };
  Story_GamePlay* story = Story_GamePlay::Instance();
  Story_BlackLoading* loading = story ? story->BlackLoading.Get() : nullptr;
  if (job.RefreshEnvAfterEndTrigger && story) {
    if (!loading) {
      story->RefreshEnv();
      release();
      return;
    }
    // The refresh waits for Show's callback and the release for Hide's. The controller and the
    // page are looked up anew because either may be gone by then.
    loading->Show("", [release] {
      Story_GamePlay* s = Story_GamePlay::Instance();
      if (!s) return;
      s->RefreshEnv();
      if (Story_BlackLoading* l = s->BlackLoading.Get()) {
        l->Hide(release);
      } else {
        release();
      }
    }, 0);
    return;
  }
  release();
}

}  // namespace street
