/*
 * Brings the street to a playable state, then arbitrates who may control the character. Freezes,
 * the pause hold and the sky cycle each hide the controls, and on ending bring them back after
 * checking the freeze stack. A chosen zone becomes CurrentPoint, may first draw the character
 * nearer, and then gets its job run; ActiveZoneJobIsDone closes that round and lifts the freeze.
 * Long steps are chained through callbacks, and a missing street part is skipped, logged or
 * answered with a failed result. Scenes requested before Start has finished are queued and played
 * at its end.
 */
#include "street/controller/story_gameplay.h"

#include <algorithm>
#include <array>

#include "core/main_manager.h"
#include "core/scenes.h"
#include "platform/load_context.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/controller/bw_effect.h"
#include "street/controller/story_ambient_sfx.h"
#include "street/controller/story_black_loading.h"
#include "street/controller/story_input.h"
#include "street/controller/story_link.h"
#include "street/controller/story_pause.h"
#include "street/controller/story_shop_page.h"
#include "street/controller/street_parts.h"
#include "ui/message_box.h"

namespace platform {
// The names stand in the order of the enumerators, Freeze before Free, so a new state needs its
// name at the same position. The array is static, which keeps the returned span valid after the
// call.
std::span<const char* const> EnumNames<street::Story_GamePlay::CharacterState>::Get() {
  static constexpr std::array<const char*, 2> kNames{"Freeze", "Free"};
  return kNames;
}
}  // namespace platform

namespace street {

KUCHEH_COMPONENT(Story_GamePlay);

namespace {
// Lower end of the volume range: SetEnvironmentVolume(0) sends exactly this value to the mixer.
constexpr float kSilentDecibels = -80;
// A walk to a zone shorter than this is not worth taking.
constexpr float kNearEnough = 0.2f;
}  // namespace

// Tests for Free alone, so a state added later would be reported as "Freeze" until it gets its own
// case here.
const char* CharacterStateName(Story_GamePlay::CharacterState state) {
  return state == Story_GamePlay::CharacterState::Free ? "Free" : "Freeze";
}

void Story_GamePlay::Describe(platform::TypeBuilder<Story_GamePlay>& t) {
  DescribeBase(t);
  t.Field("BEffect", &Story_GamePlay::BEffect);
  t.Field("_input", &Story_GamePlay::_input);
  t.Field("_pause", &Story_GamePlay::_pause);
  t.Field("BlackLoading", &Story_GamePlay::BlackLoading);
  t.Field("ShopPage", &Story_GamePlay::ShopPage);
  t.Field("DefaultSpawnPos", &Story_GamePlay::DefaultSpawnPos);
  t.Field("CarSpawnPos", &Story_GamePlay::CarSpawnPos);
  t.Field("Ambient", &Story_GamePlay::Ambient);
  t.Field("EnvironmentMixer", &Story_GamePlay::EnvironmentMixer);
  t.Field("EnvironmentMaxVolume", &Story_GamePlay::EnvironmentMaxVolume);
  t.Field("RainVolume", &Story_GamePlay::RainVolume);
  t.Field("MarketQuestion", &Story_GamePlay::MarketQuestion);
  t.Operation("FreezeCharacter", &Story_GamePlay::FreezeCharacter);
  t.Operation("UnFreeze", &Story_GamePlay::UnFreeze);
  t.Operation("Pause", &Story_GamePlay::Pause);
  t.Operation("UnPause", &Story_GamePlay::UnPause);
  t.Operation("LeaveForMenu", &Story_GamePlay::LeaveForMenu);
  t.Operation("PlayConversation", &Story_GamePlay::PlayConversation);
  t.Operation("GoSkyCycle", &Story_GamePlay::GoSkyCycle);
  t.Operation("OnUiClickMarket", &Story_GamePlay::OnUiClickMarket);
  t.Operation("SetEnvironmentVolume", &Story_GamePlay::SetEnvironmentVolume);
  t.Operation("RefreshEnv", &Story_GamePlay::RefreshEnv);
  t.Operation("EndPlayerGoToPos", &Story_GamePlay::EndPlayerGoToPos);
  // Scripts and authored actions play a scene on top by its name; nothing waits for the end.
  t.Operation("PlayAdditive", std::function<void(Story_GamePlay&, const platform::Json&)>([](Story_GamePlay& s, const platform::Json& j) {
    if (!j.IsString() || j.AsString().empty()) {
      platform::Log("content error: PlayAdditive needs the name of a scene");
      return;
    }
    s.PlayAdditive(j.AsString(), "", "", nullptr);
  }));
  // Scripts and authored actions show the page for an item; nothing waits for the answer.
  t.Operation("ShowShop", std::function<void(Story_GamePlay&, const platform::Json&)>([](Story_GamePlay& s, const platform::Json& j) {
    ShopItem item;
    platform::LoadContext ctx("ShowShop");
    // Paid is not among the described fields, so it stays empty here: a purchase opened this way
    // takes the coins and runs no giving step.
    if (!platform::FieldCodec<ShopItem>::Read(j, item, ctx)) {
      platform::Log("content error: ShowShop: " + ctx.firstError());
      return;
    }
    s.ShowShop(item, nullptr);
  }));
}

void Story_GamePlay::OnCreated() {
  Claim();
  RegisterBackHandler();
  core::StoryHooks::RegisterFreeze(this);
  Probe("story.characterState", [this] { return platform::Json(CharacterStateName(CurrentChracterState)); });
  Probe("story.freezeDepth", [this] { return platform::Json(static_cast<int64_t>(freezeDepth())); });
  Probe("story.paused", [this] { return platform::Json(paused()); });
}

// Takes back what OnCreated registered. Releasing the hold matters when the street goes away while
// paused, since game time would otherwise stay held by a controller that is gone.
void Story_GamePlay::OnDestroyed() {
  UnregisterBackHandler();
  core::StoryHooks::UnregisterFreeze(this);
  pauseHold_.Release();
}

void Story_GamePlay::Start() {
  if (!RunBaseStart()) return;
  if (!core::MainManager::Instance()) return;
  // Worked out once and used twice: for the first placement and again after RefreshEnv, so both
  // put the character on the same spot.
  const platform::Vec3 start = GetDefaultPos(DefaultSpawnPos);
  if (StreetOverlay* overlay = StreetParts::Overlay()) overlay->ShowCoinCounter();
  SetEnvironmentVolume(1);
  StoryCharacter* character = StreetParts::Character();
  if (character) {
    character->Activate(start);
    if (StoryCamera* camera = StreetParts::Camera()) {
      camera->Follow(character->Body());
      camera->SetTarget(StoryCamera::Target::Character);
      camera->Init();
    }
  } else {
    platform::Log("Story_GamePlay: the street has no character");
  }
  CurrentChracterState = CharacterState::Free;
  // The start frees the character: a freeze taken before it would never be released once the
  // street runs, and would keep the controls hidden after every conversation to come.
  if (!lastCharacterState.empty()) {
    lastCharacterState.clear();
    if (Story_Input* input = _input.Get()) input->Show();
  }
  if (Story_Pause* pause = _pause.Get()) pause->Deactive();
  if (Story_ShopPage* shop = ShopPage.Get()) shop->Deactive();
  // The page's object is switched off directly instead of through Hide, so no fade plays and no
  // stored step of a caller runs.
  if (Story_BlackLoading* loading = BlackLoading.Get()) {
    if (platform::Object* o = loading->MyObject.Get()) o->SetActive(false);
  }
  RefreshEnv();
  // Changing the environment may have moved the character off the checkpoint's place.
  if (const auto checkpoint = CurrentCheckpoint(); checkpoint && checkpoint->SpawnCustomPos && character) {
    character->Activate(start);
  }
  HideBlackPage();
  if (Story_AmbientSfx* ambient = Ambient.Get()) ambient->PlayOther(Story_AmbientSfx::OtherType::Street);
  // Must be set before the waiting scenes are played: PlayAdditive checks it and would put each of
  // them back in the queue.
  streetStarted_ = true;
  // The queue is moved to a local list first, so nothing a scene does while starting can change
  // the list being walked.
  auto waiting = std::move(afterStart_);
  afterStart_.clear();
  for (auto& play : waiting) play();
}

void Story_GamePlay::OnFrame() {
  // Game time is held while the pause page is open, so the key cannot start a sky cycle behind it.
  if (world().clock().held()) return;
  if (world().input().WasKeyPressed("C")) GoSkyCycle();
}

void Story_GamePlay::FreezeCharacter() {
  if (Story_Input* input = _input.Get()) input->Hide();
  // The character stops where the freeze finds it: a direction held into a video, a clip, a
  // conversation or a zone's job would walk it on unseen, or out of the zone it is using.
  if (StoryCharacter* c = StreetParts::Character()) c->DropHeldDirections();
  // Saves the state being replaced, which makes nesting work. From Free, two freezes leave the
  // stack as Free, Freeze; the first UnFreeze restores Freeze with one entry left, the second
  // restores Free and empties it.
  lastCharacterState.push_back(CurrentChracterState);
  CurrentChracterState = CharacterState::Freeze;
}

// Each call undoes one FreezeCharacter. With an empty stack the state stays as it is, and the
// controls are still shown unless the story is paused.
void Story_GamePlay::UnFreeze() {
  if (!lastCharacterState.empty()) {
    CurrentChracterState = lastCharacterState.back();
    lastCharacterState.pop_back();
  }
  // While paused the controls stay hidden even when the last freeze ends; UnPause then finds the
  // stack empty and shows them.
  if (lastCharacterState.empty() && !paused()) {
    if (Story_Input* input = _input.Get()) input->Show();
  }
}

void Story_GamePlay::Pause() {
  // A repeated call keeps the existing hold and does not open the page again.
  if (paused()) return;
  pauseHold_ = world().clock().Hold("pause page", this);
  if (Story_Input* input = _input.Get()) input->Hide();
  if (Story_Pause* pause = _pause.Get()) pause->Active();
}

void Story_GamePlay::UnPause() {
  pauseHold_.Release();
  if (Story_Pause* pause = _pause.Get()) pause->Deactive();
  // A conversation or a zone still has the story frozen: its end brings the controls back.
  if (lastCharacterState.empty()) {
    if (Story_Input* input = _input.Get()) input->Show();
  }
}

void Story_GamePlay::LeaveForMenu() {
  pauseHold_.Release();
  core::Scenes::Load(core::SceneEnum::Menu, true);
}

bool Story_GamePlay::OnBackKey() {
  if (paused()) return false;
  Pause();
  return true;
}

void Story_GamePlay::CharacterLookAtPoint(platform::Vec3 pos) {
  // Compares x alone: the character is turned forward when the point has the larger x, and the
  // other way when it is smaller or equal.
  if (StoryCharacter* c = StreetParts::Character()) c->SetForward(c->Body().WorldPosition().x < pos.x);
}

// Makes a zone current and starts its use. An automatic zone gets job 0 at once, without a freeze
// from here; any other goes through SelectCurrentZone, after a walk if the zone asks for one. A
// zone that is not active in the scene clears the current zone instead.
void Story_GamePlay::SetCurrentZone(StoryZone* zone, bool isAuto) {
  if (!zone) return;
  if (!zone->ActiveInScene()) {
    SetNullCurrentZone(zone);
    return;
  }
  CurrentPoint = zone;
  CharacterLookAtPoint(zone->Position());
  if (isAuto) {
    DoCurrentZoneJob(0);
    return;
  }
  StoryCharacter* character = StreetParts::Character();
  if (zone->ForceToWalkNear() && character) {
    const platform::Vec3 from = character->Body().WorldPosition();
    const platform::Vec3 near = zone->GetNearPos(from);
    // Distance is measured along x. From x = 3.0, a near point at 3.15 is 0.15 away and the zone
    // is selected on the spot; one at 3.5 is 0.5 away and is walked to first.
    if (std::abs(near.x - from.x) > kNearEnough) {
      PlayerGoToPos(near, [this] { SelectCurrentZone(); });
      return;
    }
  }
  SelectCurrentZone();
}

void Story_GamePlay::SelectCurrentZone() {
  // Read again here because a walk may have come before: if the zone was cleared meanwhile,
  // nothing is selected and no freeze is taken.
  StoryZone* zone = CurrentPoint;
  if (!zone) return;
  CharacterLookAtPoint(zone->Position());
  inSelectCurrentZoneFreezed = true;
  // Taken before the job runs, so a job that reports its end at once through ActiveZoneJobIsDone
  // already has a freeze to release.
  FreezeCharacter();
  zone->SetSelected(true);
  zone->SetMarkerOpen(true);
  zone->DoYourJob(0);
}

void Story_GamePlay::DoCurrentZoneJob(int index) {
  // Negative indexes become 0. The upper end is not checked here, and the index is stored even
  // when there is no current zone.
  if (index < 0) index = 0;
  _currentZone_Event_Index = index;
  if (!CurrentPoint) return;
  if (!CurrentPoint->DontStopWhenEnterTrigger()) {
    if (StoryCharacter* c = StreetParts::Character()) c->StopWalking();
  }
  CurrentPoint->DoYourJob(index);
}

// Ends a zone's use: UnFreeze releases the freeze SelectCurrentZone took, so it should be called
// once per selection. The job index plays no part.
void Story_GamePlay::ActiveZoneJobIsDone(StoryZone* zone, int) {
  if (zone) zone->SetSelected(false);
  SetNullCurrentZone(zone);
  UnFreeze();
}

// The marker is closed when the given zone is the current one, but the current zone is cleared
// whichever zone is given.
void Story_GamePlay::SetNullCurrentZone(StoryZone* zone) {
  if (CurrentPoint && CurrentPoint == zone) CurrentPoint->SetMarkerOpen(false);
  CurrentPoint = nullptr;
}

void Story_GamePlay::PlayerGoToPos(platform::Vec3 pos, std::function<void()> end) {
  StoryCharacter* character = StreetParts::Character();
  if (!character) {
    // With nobody to walk, the step runs at once, so a caller waiting for arrival still goes on.
    if (end) end();
    return;
  }
  // Set before the walk starts, so an arrival reported at once is not overwritten. On arrival it
  // is cleared before the caller's step, which may therefore start another walk and keep the flag
  // raised.
  PlayerGoingToPos = true;
  character->MoveToPos(pos.x, [this, end = std::move(end)] {
    PlayerGoingToPos = false;
    if (end) end();
  });
}

void Story_GamePlay::EndPlayerGoToPos() {
  // Walks not started through PlayerGoToPos leave the flag down and are not stopped here.
  if (!PlayerGoingToPos) return;
  if (StoryCharacter* c = StreetParts::Character()) c->StopWalking();
  PlayerGoingToPos = false;
}

void Story_GamePlay::ShowShop(const ShopItem& item, std::function<void(bool)> end) {
  if (Story_ShopPage* shop = ShopPage.Get()) {
    shop->Ask(item.Icon, item.FarsiName, item.CoinPrice, std::move(end), item.Paid, item.ButtonText);
  } else {
    platform::Log("Story_GamePlay: no purchase page in the street");
    // Without a page the item counts as not bought, so the caller gets its answer either way.
    if (end) end(false);
  }
}

// Plays a scene in three callbacks, written below in reverse order because each captures the next:
// the page turns black (A), the scene ends (B), the page has faded (C). The freeze taken here is
// released in C, so every branch has to lead there; a missing page or scene player is passed over
// by calling the next callback directly.
void Story_GamePlay::PlayAdditive(const std::string& name, const std::string& customStartTextLoading,
                                  const std::string& customEndTextLoading, std::function<void(bool)> end) {
  // A controller that is switched off never starts (tests drive it directly): nothing to wait for.
  if (!streetStarted_ && activeAndEnabled()) {
    // The names are captured by copy, since the caller's strings may be gone when the street
    // starts.
    afterStart_.push_back([this, name, customStartTextLoading, customEndTextLoading, end = std::move(end)] {
      PlayAdditive(name, customStartTextLoading, customEndTextLoading, end);
    });
    return;
  }
  SetEnvironmentVolume(0);
  FreezeCharacter();
  if (StreetOverlay* overlay = StreetParts::Overlay()) overlay->SetItemArrowsAlpha(0);
  // C: the page has faded out over the street again.
  auto back = [this, end](bool done) {
    // Released before the caller's step, so a step that freezes again or plays another scene
    // starts from the state that held before this one.
    UnFreeze();
    if (end) end(done);
    if (StreetOverlay* overlay = StreetParts::Overlay()) overlay->SetItemArrowsAlpha(1);
    if (Story_AmbientSfx* ambient = Ambient.Get()) ambient->PlayOther(Story_AmbientSfx::OtherType::Street);
    SetEnvironmentVolume(1);
  };
  // B: the scene on top has ended.
  auto ended = [this, back](bool done) {
    if (Story_BlackLoading* loading = BlackLoading.Get()) {
      loading->Hide([back, done] { back(done); });
    } else {
      back(done);
    }
  };
  // A: the page is black.
  auto black = [name, customEndTextLoading, ended] {
    if (AdditiveScenes* additives = StreetParts::Additives()) {
      additives->ShowAdditive(name, customEndTextLoading, ended);
    } else {
      platform::Log("Story_GamePlay: nothing plays scenes on top of the street; \"" + name + "\" did not run");
      // Reported as not done, yet still sent through B, so the black page fades and the freeze is
      // lifted.
      ended(false);
    }
  };
  if (Story_BlackLoading* loading = BlackLoading.Get()) {
    // An empty start text makes the page show its default one; the zero delay runs A as soon as
    // the show animation has ended.
    loading->Show(customStartTextLoading, black, 0);
  } else {
    black();
  }
}

void Story_GamePlay::GoSkyCycle() {
  // A press during a cycle is ignored: the cycle goes to the sky and back to the character
  // whatever is pressed meanwhile.
  if (skyCycling_) return;
  StorySky* sky = StreetParts::Sky();
  StoryCamera* camera = StreetParts::Camera();
  // Checked before the flag is raised: with no cycle to end, nothing would lower it and later
  // calls would all be ignored.
  if (!sky || !camera) return;
  skyCycling_ = true;
  // The controls are hidden without a freeze, so the character state and the stack are the same
  // after the cycle unless something else changed them.
  if (Story_Input* input = _input.Get()) input->Hide();
  camera->SetTarget(StoryCamera::Target::Sky);
  sky->PlayCycle([this] {
    skyCycling_ = false;
    // A freeze or pause begun during the cycle may still be on; its own end then brings the
    // controls back.
    if (lastCharacterState.empty() && !paused()) {
      if (Story_Input* input = _input.Get()) input->Show();
    }
    if (StoryCamera* c = StreetParts::Camera()) c->SetTarget(StoryCamera::Target::Character);
  });
}

void Story_GamePlay::OnUiClickMarket() {
  ui::MessageBox* box = ui::MessageBox::Instance();
  if (!box) return;
  box->AskMeessage(MarketQuestion, "", [](bool yes) {
    if (!yes) return;
    // Looked up when the answer comes, not when the question is asked, so the callback holds no
    // pointer while the box is open.
    if (core::MainManager* main = core::MainManager::Instance()) main->PlayMarketGame();
  });
}

void Story_GamePlay::SetEnvironmentVolume(float f) {
  // Linear in decibels between silence and EnvironmentMaxVolume, with f limited to 0..1. At the
  // default maximum of -8 the span is 72: f = 1 gives -8, f = 0.5 gives -44, f = 0 gives -80.
  const float decibels = std::clamp(f, 0.0f, 1.0f) * (EnvironmentMaxVolume - kSilentDecibels) + kSilentDecibels;
  if (!EnvironmentMixer.SetFloat("Environment", decibels)) {
    platform::Log("Story_GamePlay: mixer \"" + EnvironmentMixer.name() + "\" has no parameter \"Environment\"");
  }
}

void Story_GamePlay::RefreshEnv() {
  StoryEnvironments* environments = StreetParts::Environments();
  if (!environments) return;
  const auto checkpoint = CurrentCheckpoint();
  // Environment 0 stands in while there is no checkpoint to read.
  environments->ShowEnvironment(checkpoint ? checkpoint->EnvironmentIndex : 0);
}

// A checkpoint with its own place replaces x alone; y and z come from the fallback, which is
// returned whole when there is no such checkpoint.
platform::Vec3 Story_GamePlay::GetDefaultPos(platform::Vec3 fallback) const {
  if (const auto checkpoint = CurrentCheckpoint(); checkpoint && checkpoint->SpawnCustomPos) {
    fallback.x = checkpoint->CustomX;
  }
  return fallback;
}

}  // namespace street
