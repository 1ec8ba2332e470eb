/*
 * Holds the story's short beats, each a component whose operations are called from content or
 * whose OnStarted runs by itself. An operation does its immediate work, such as freezing the
 * character or disabling a point, and leaves the rest to a delayed callback or a routine. A freeze
 * made at the start of a beat is released in that later part, so the two halves must stay paired.
 * The event sources registered near the top describe from the content what the beats raise,
 * without running them.
 */
#include "beats/small_beats.h"

#include "cinema/additive_system.h"
#include "cinema/video_player_system.h"
#include "conversation/conversation_system.h"
#include "core/main_manager.h"
#include "platform/log.h"
#include "platform/shown.h"
#include "beats/beat_steps.h"
#include "beats/story_end_screen.h"
#include "story/episodes.h"
#include "story/event_sources.h"
#include "street/zones/interactive_point.h"
#include "ui/message_box.h"

namespace beats {

using story::EventSourceReader;
using story::Episodes;
using story::RaisedEvent;

KUCHEH_COMPONENT(C21);
KUCHEH_COMPONENT(E01_StartMessage);
KUCHEH_COMPONENT(E01_End);
KUCHEH_COMPONENT(E02_C19);
KUCHEH_COMPONENT(E02_C33);
KUCHEH_COMPONENT(E02_C35);
KUCHEH_COMPONENT(E02_End);
KUCHEH_COMPONENT(E03_C15);
KUCHEH_COMPONENT(Story_ConversatonTest);

namespace {

// The events a beat's component raises: the named string fields; `reaches` when raising them
// moves the story on.
EventSourceReader Raises(std::vector<const char*> fields, bool reaches) {
  // The reader is called after Raises has returned, so it holds its own copy of the list. The
  // names themselves are only pointers and must be string literals or live as long.
  return [fields, reaches](const platform::Json& c) {
    std::vector<RaisedEvent> out;
    for (const char* field : fields) {
      const platform::Json* e = c.Find(field);
      if (e && e->IsString()) out.push_back({e->AsString(), field, reaches});
    }
    return out;
  };
}

// Episodes are counted from zero: the first is 0, the second 1 and the third 2.
void MarkEpisodeDone(int32_t index) {
  if (Episodes* episodes = Episodes::Instance()) {
    episodes->SetEpisodeDone(index);
  } else {
    platform::Log("beat: no episode list to mark episode " + std::to_string(index) + " finished");
  }
}

void GoToEpisodeList() {
  if (core::MainManager* main = core::MainManager::Instance()) main->GoToMenu_SelectEpisode();
}

void DisablePoint(platform::ComponentRef<street::InteractivePoint>& point) {
  if (street::InteractivePoint* p = point.Get()) p->SetEnabled(false);
}

}  // namespace

// The last argument follows the code of each beat: true for E01_StartMessage and E03_C15, which
// call ReachCheckPoint after raising, and false for the four that only raise. A beat that starts
// or stops reaching a checkpoint needs its flag changed here.
KUCHEH_EVENT_SOURCE(C21, "C21", Raises({"_playEvent"}, false));
KUCHEH_EVENT_SOURCE(E01_StartMessage, "E01_StartMessage", Raises({"EndEvent"}, true));
KUCHEH_EVENT_SOURCE(E02_C19, "E02_C19", Raises({"EndEvent"}, false));
KUCHEH_EVENT_SOURCE(E02_C33, "E02_C33", Raises({"Event"}, false));
KUCHEH_EVENT_SOURCE(E02_C35, "E02_C35", Raises({"EndEvent"}, false));
KUCHEH_EVENT_SOURCE(E03_C15, "E03_C15", Raises({"_endEvent"}, true));

// ---------------------------------------------------------------- C21

void C21::Describe(platform::TypeBuilder<C21>& t) {
  t.Field("_audio", &C21::_audio);
  t.Field("_playEvent", &C21::_playEvent);
  t.Operation("OnEnter", &C21::OnEnter);
}

void C21::OnEnter() {
  // The sound is not waited for; the event is raised while it plays.
  PlaySound(_audio);
  Raise(_playEvent);
}

// ---------------------------------------------------------------- E01_StartMessage

void E01_StartMessage::Describe(platform::TypeBuilder<E01_StartMessage>& t) {
  t.Field("StartEvent", &E01_StartMessage::StartEvent);
  t.Field("EndEvent", &E01_StartMessage::EndEvent);
  t.Operation("OnPlayMarketClick", &E01_StartMessage::OnPlayMarketClick);
}

void E01_StartMessage::OnStarted() {
  core::MainManager* main = core::MainManager::Instance();
  // The street starts on many occasions; only one that follows a played level goes on from here.
  if (!main || !main->MarketGamePlayed) return;
  // Both events place the story: StartEvent present and EndEvent absent means that this workday is
  // open. In any other case the method leaves before the flag is cleared, so MarketGamePlayed
  // stays set.
  if (!EventExists(StartEvent) || EventExists(EndEvent)) return;
  // The flag is used up here, so a later start of the street does not count the same level again.
  main->MarketGamePlayed = false;
  Raise(EndEvent);
  ReachCheckPoint();
}

// Nothing is raised here: the workday is closed by OnStarted, when the street starts again and
// finds MarketGamePlayed set.
void E01_StartMessage::OnPlayMarketClick() {
  core::MainManager* main = core::MainManager::Instance();
  if (!main) {
    platform::Log("E01_StartMessage: no main manager; no work today");
    return;
  }
  main->SetEventForEndMarketGame();
  main->PlayMarketGame();
}

// ---------------------------------------------------------------- E01_End

void E01_End::Describe(platform::TypeBuilder<E01_End>& t) { t.Operation("OnEnd", &E01_End::OnEnd); }

// The notice waits for a video on the screen (the knock's, started by the same step) to end, so
// it is read after what it closes.
void E01_End::OnEnd() {
  // The episode is marked before the wait, so the mark does not depend on the notice ever being
  // shown.
  MarkEpisodeDone(0);
  StartRoutine(Notice());
}

platform::Routine E01_End::Notice() {
  co_await platform::WaitUntil([] {
    cinema::VideoPlayerSystem* video = cinema::VideoPlayerSystem::Instance();
    // A missing video player counts as no video, otherwise the routine would wait for ever.
    return !video || !video->IsActive;
  });
  // No callback is given, so closing the notice leads nowhere else.
  if (ui::MessageBox* box = ui::MessageBox::Instance()) box->ShowMessage(kLine1, kLine2, nullptr);
}

// ---------------------------------------------------------------- E02_C19

void E02_C19::Describe(platform::TypeBuilder<E02_C19>& t) {
  t.Field("Clip", &E02_C19::Clip);
  t.Field("EndEvent", &E02_C19::EndEvent);
  t.Field("Dust", &E02_C19::Dust);
  t.Field("Door", &E02_C19::Door);
  t.Field("IP", &E02_C19::IP);
  t.Field("Sfx", &E02_C19::Sfx);
  t.Operation("Play", &E02_C19::Play);
}

void E02_C19::Play() {
  PlaySound(Sfx);
  // The character is held from here until the callback two seconds later, which raises the event
  // before it lets go.
  Freeze();
  platform::SetShown(Dust, true);
  platform::SetShown(Door, false);
  // The point is switched off at once, so it cannot start the beat a second time during the wait.
  DisablePoint(IP);
  After(2, [this] {
    Raise(EndEvent);
    UnFreeze();
  });
}

// ---------------------------------------------------------------- E02_C33

void E02_C33::Describe(platform::TypeBuilder<E02_C33>& t) {
  t.Field("Audio", &E02_C33::Audio);
  t.Field("Point", &E02_C33::Point);
  t.Field("Event", &E02_C33::Event);
  t.Operation("OnPlay", &E02_C33::OnPlay);
}

void E02_C33::OnPlay() {
  Freeze();
  DisablePoint(Point);
  // The clip's length is the delay: a clip of 12.5 seconds raises the event 12.5 seconds from now.
  // Without a player the length is 0, so the event and the release still come.
  const double length = PlaySound(Audio);
  After(length, [this] {
    Raise(Event);
    UnFreeze();
  });
}

// ---------------------------------------------------------------- E02_C35

void E02_C35::Describe(platform::TypeBuilder<E02_C35>& t) {
  t.Field("Point", &E02_C35::Point);
  t.AssetField("C01", &E02_C35::C01, {".json"});
  t.AssetField("C02", &E02_C35::C02, {".json"});
  t.Field("_gunAnimator", &E02_C35::_gunAnimator);
  t.Field("_yavarAnimator", &E02_C35::_yavarAnimator);
  t.Field("EndEvent", &E02_C35::EndEvent);
  t.Operation("OnPlay", &E02_C35::OnPlay);
}

void E02_C35::OnPlay() {
  // Released at the end of Run. Talk returns even when a conversation cannot play, so that release
  // is reached all the same.
  Freeze();
  DisablePoint(Point);
  StartRoutine(Run());
}

platform::Routine E02_C35::Run() {
  co_await Talk(C01);
  // Both animators change in the same step, and the second conversation starts a second later,
  // which gives the movements time to begin.
  SetFlag(_yavarAnimator, "Sad", true);
  SetFlag(_gunAnimator, "Gun", true);
  co_await platform::Wait(1);
  co_await Talk(C02);
  Raise(EndEvent);
  UnFreeze();
}

// ---------------------------------------------------------------- E02_End

void E02_End::Describe(platform::TypeBuilder<E02_End>& t) { t.Operation("OnEnd", &E02_End::OnEnd); }

// The last step of a zone whose scene on top (the arrest) has just ended: the menu is asked for
// once that scene has gone and the black page's change that took it away has let go.
void E02_End::OnEnd() {
  // Marked before the wait, so the episode counts as finished even if the routine does not get to
  // the menu.
  MarkEpisodeDone(1);
  StartRoutine(Leave());
}

platform::Routine E02_End::Leave() {
  co_await platform::WaitUntil([] {
    cinema::AdditiveSystem* scenes = cinema::AdditiveSystem::Instance();
    // Without a system for scenes on top there is nothing to wait for, so the routine goes
    // straight on.
    return !scenes || !scenes->IsShowing;
  });
  // One frame more, because IsShowing can turn false while the change that removed the scene is
  // still finishing.
  co_await platform::NextFrame();
  GoToEpisodeList();
}

// ---------------------------------------------------------------- E03_C15

void E03_C15::Describe(platform::TypeBuilder<E03_C15>& t) {
  t.AssetField("_data", &E03_C15::_data, {".json"});
  t.Field("_endEvent", &E03_C15::_endEvent);
  t.Field("_animator", &E03_C15::_animator);
  t.Operation("OnEnter", &E03_C15::OnEnter);
  t.Operation("OnEnd", &E03_C15::OnEnd);
}

void E03_C15::OnEnter() {
  // The animation starts before the conversation and runs on under it.
  SetFlag(_animator, "Move", true);
  Freeze();
  StartRoutine(Run());
}

platform::Routine E03_C15::Run() {
  co_await Talk(_data);
  // The character is released before the notice of OnEnd opens, so the freeze does not depend on
  // how that notice is closed.
  UnFreeze();
  Raise(_endEvent);
  ReachCheckPoint();
  // OnEnd is also an operation of its own, so content can show the ending without the
  // conversation; the event and the checkpoint are then left out.
  OnEnd();
}

// The story's last notice; closing it opens the end screen when the scene has one (the closing
// card and the credits, whose button leads to the episode list), or the episode list itself.
void E03_C15::OnEnd() {
  MarkEpisodeDone(2);
  // It captures nothing, so the message box can keep it and call it later without needing this
  // component.
  auto next = [] {
    if (Story_EndScreen* screen = Story_EndScreen::Instance()) {
      screen->Show();
    } else {
      GoToEpisodeList();
    }
  };
  if (ui::MessageBox* box = ui::MessageBox::Instance()) {
    box->ShowMessage(kLine1, "", next);
  } else {
    // Without a message box the player is taken on at once instead of being left in the finished
    // scene.
    next();
  }
}

// ---------------------------------------------------------------- Story_ConversatonTest

void Story_ConversatonTest::Describe(platform::TypeBuilder<Story_ConversatonTest>& t) {
  t.AssetField("testConversation", &Story_ConversatonTest::testConversation, {".json"});
}

void Story_ConversatonTest::OnStarted() {
  After(0.5, [this] {
    if (conversation::ConversationSystem* system = conversation::ConversationSystem::Instance()) {
      // No callback is passed: nothing follows the conversation.
      system->PlayConversationAsset(testConversation, nullptr);
    }
  });
}

}  // namespace beats
