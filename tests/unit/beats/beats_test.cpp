// The story's scripted beats on the story fixtures (tests/data/story), with no street around
// them: no conversation system (a beat's talk goes straight on), a freeze stack that only counts,
// scenes on top that end on their own. What each beat raises, when, which checkpoint it reaches,
// and which freezes it leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beats/c00.h"
#include "beats/question_branch.h"
#include "beats/small_beats.h"
#include "beats/story_basement.h"
#include "beats/story_custom_scene.h"
#include "core/main_manager.h"
#include "core/story_hooks.h"
#include "core/user_data.h"
#include "../story/story_world.h"

namespace {

using storytest::StoryWorld;

// The street's freeze stack, counted.
class CountedFreeze : public core::CharacterFreeze {
 public:
  CountedFreeze() { core::StoryHooks::RegisterFreeze(this); }
  ~CountedFreeze() override { core::StoryHooks::UnregisterFreeze(this); }
  void FreezeCharacter() override { ++depth; }
  void UnFreeze() override {
    // The depth stops at 0, so a release without a matching freeze leaves no debt that would hide
    // the next freeze.
    if (depth > 0) --depth;
  }
  int depth = 0;
};

class BeatsTest : public StoryWorld {
 protected:
  BeatsTest() { Load("Street"); }
  bool Has(const std::string& event) { return events().IsExistEvent(event); }
  void Frames(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole number of frames; a quotient a hair
    // under a whole number would otherwise lose one.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world->RunFrame(kFrame);
  }
  // Runs frames until `done` holds; the game time it took, or -1 when it never did.
  template <typename F>
  double TimeUntil(F done, double limit) {
    // The condition is tested before each frame, so one that already holds gives 0 without running
    // any. The last line tests once more after the final frame. Because a timeout gives -1,
    // callers need a lower bound: an upper bound alone would accept it.
    const double start = world->clock().gameTime();
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (done()) return world->clock().gameTime() - start;
      world->RunFrame(kFrame);
    }
    return done() ? world->clock().gameTime() - start : -1;
  }
  template <typename T>
  T* Add(const std::string& name) {
    platform::Object* o = world->CreateObject(name);
    return o->AddComponent<T>();
  }
  // As a member it is built before the constructor body runs, so the freeze is registered by the
  // time Street loads. It is also destroyed before the StoryWorld base.
  CountedFreeze freeze;
};

// ---------------------------------------------------------------- the generic scripted scene

beats::Story_CustomScene::Job Job(std::string start, std::string end, bool reach = false) {
  beats::Story_CustomScene::Job j;
  j.StartEvent = std::move(start);
  j.EndEvent = std::move(end);
  j.ReachCheckPoint = reach;
  return j;
}

TEST_F(BeatsTest, AScriptedScenePlaysTheFirstJobWhoseStartIsRaisedAndWhoseEndIsNot) {
  events().AddEvent("opening", false);
  events().AddEvent("memory", false);
  struct Case {
    std::vector<std::string> raised;
    int chosen;
  };
  // Jobs: (opening → memory), (memory → morning), (opening → morning).
  for (const Case& c : {Case{{}, 1}, Case{{"morning"}, -1}}) {
    // Events pile up over the cases: the second one still has "opening" and "memory" raised and
    // adds "morning".
    for (const std::string& e : c.raised) events().AddEvent(e, false);
    auto* scene = Add<beats::Story_CustomScene>("Scene");
    scene->Jobs = {Job("opening", "memory"), Job("memory", "morning"), Job("opening", "morning")};
    // With "opening" and "memory" raised, job 0 is out because its end is raised. Jobs 1 and 2
    // both apply and the earlier wins, giving 1. Once "morning" is raised too, all three ends are,
    // and the answer is -1.
    EXPECT_EQ(scene->ChooseJob(), c.chosen);
  }
}

TEST_F(BeatsTest, AScriptedSceneLoadedAgainPlaysItsNextJobAndTheLastReachesTheCheckpoint) {
  events().AddEvent("opening", false);
  const int32_t checkpoint = data().CurrentCheckPoint();
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    platform::Object* root = world->CreateObject("Opening");
    auto* scene = root->AddComponent<beats::Story_CustomScene>();
    scene->MyObject = platform::ObjectRef(root);
    scene->Jobs = {Job("opening", "memory"), Job("memory", "morning", true)};
    // The reference gives null once the root is destroyed, so it can be asked after the object is
    // gone, where a plain pointer could not.
    const platform::ObjectRef kept(root);
    // Played on its own, the scene's end takes its root away.
    EXPECT_GE(TimeUntil([&] { return kept.Get() == nullptr; }, 3), 0.1);
    EXPECT_TRUE(Has(load == 0 ? "memory" : "morning"));
    EXPECT_EQ(Has("morning"), load == 1);
    // The first load plays job 0, which raises "memory" and leaves the checkpoint alone (+0). The
    // second finds that job done and plays job 1, whose reach flag moves the checkpoint by one
    // (+1).
    EXPECT_EQ(data().CurrentCheckPoint(), checkpoint + load);
  }
}

TEST_F(BeatsTest, AScriptedSceneWithNoJobThatAppliesWaitsAndRaisesNothing) {
  platform::Object* root = world->CreateObject("Nothing");
  auto* scene = root->AddComponent<beats::Story_CustomScene>();
  scene->MyObject = platform::ObjectRef(root);
  // Nothing raises "never", so no job can start. The root must survive, since a scene that played
  // nothing has no end to take it away.
  scene->Jobs = {Job("never", "after")};
  Frames(2);
  EXPECT_NE(world->FindByPath("Nothing"), nullptr);
  EXPECT_FALSE(Has("after"));
  EXPECT_EQ(scene->doJob, -1);
}

// ---------------------------------------------------------------- the tunnel

TEST_F(BeatsTest, TheTunnelTakesAtLeastNineAndAHalfSecondsOfWaitsAndRaisesItsEndLast) {
  platform::Object* root = world->CreateObject("Tunnel");
  auto* tunnel = root->AddComponent<beats::Story_Basement>();
  tunnel->MyObject = platform::ObjectRef(root);
  tunnel->_endEvent = "tunnel_dug";
  const double seconds = TimeUntil([&] { return Has("tunnel_dug"); }, 20);
  // This bound also catches a timeout, whose -1 would pass the upper one. The limit of 20 is well
  // past 11, so a scene that runs too long is measured and reported with its real time.
  EXPECT_GE(seconds, 9.5);
  EXPECT_LT(seconds, 11) << "waits and nothing else";
  // The end event is seen first and the root may outlast it, so one more frame runs before the
  // lookup.
  world->RunFrame(kFrame);
  EXPECT_EQ(world->FindByPath("Tunnel"), nullptr) << "the scene ended";
}

// ---------------------------------------------------------------- the opening

TEST_F(BeatsTest, TheOpeningPlaysBothScenesShowsTheAlleyForTwentySecondsAndKeepsOnlyItsOpeningFreeze) {
  auto* opening = Add<beats::C00>("Opening");
  platform::Object* black = world->CreateObject("Black");
  platform::Object* cam = world->CreateObject("Cam");
  opening->BlackPage = platform::ObjectRef(black);
  opening->Cam = platform::ObjectRef(cam);
  opening->StartEvent = "opening_started";
  opening->EndEvent = "opening_seen";
  opening->EndEvent2 = "opening_done";
  // Switched off beforehand so that Play turning it on can be seen.
  black->SetActive(false);
  world->RunFrame(kFrame);
  EXPECT_FALSE(cam->activeSelf()) << "hidden when it starts";

  opening->Play();
  EXPECT_TRUE(Has("opening_started"));
  EXPECT_TRUE(black->activeSelf());
  EXPECT_EQ(freeze.depth, 1);
  // Without a street the two scenes end at once; then the camera over the alley.
  const double seen = TimeUntil([&] { return Has("opening_seen"); }, 2);
  EXPECT_GE(seen, 0.09);
  EXPECT_FALSE(black->activeSelf());
  EXPECT_TRUE(cam->activeSelf());
  // The camera part takes a freeze of its own on top of the one from Play, so the depth goes 1, 2
  // and back to 1 when the camera is done.
  EXPECT_EQ(freeze.depth, 2);
  const double done = TimeUntil([&] { return Has("opening_done"); }, 25);
  // TimeUntil counts from its own call, which is the moment "opening_seen" was found, so this
  // measures the camera part alone. Two frames of slack cover the rounding to whole frames.
  EXPECT_NEAR(done, beats::C00::kCameraSeconds, 2 * kFrame);
  EXPECT_FALSE(cam->activeSelf());
  // The opening freeze stays: the first day's start message holds the player until work.
  EXPECT_EQ(freeze.depth, 1);
}

// ---------------------------------------------------------------- the first workday

TEST_F(BeatsTest, TheFirstWorkdayMovesOnOnlyWhenTheStreetComesBackFromALevelItSentRezaTo) {
  struct Case {
    const char* name;
    bool asked, played, started, ended;
    bool movesOn;
  };
  // The first row has everything the beat needs; each of the others changes one condition from it:
  // played, started or ended.
  const Case cases[] = {
      {"back from the level", true, true, true, false, true},
      {"no level played", true, false, true, false, false},
      {"the opening not over", true, true, false, false, false},
      {"the day already done", true, true, true, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case its own street over the same save, with events of its own (the save keeps them).
    Reopen();
    Load("Street");
    // `start` is built before `end`, so both get the same number and only then does `n` go up:
    // opening_done_0 goes with first_work_done_0.
    const std::string start = "opening_done_" + std::to_string(n), end = "first_work_done_" + std::to_string(n++);
    auto* main = Add<core::MainManager>("MainManager");
    main->checkStartMarketGame = c.asked;
    main->MarketGamePlayed = c.played;
    if (c.started) events().AddEvent(start, false);
    if (c.ended) events().AddEvent(end, false);
    // Read anew for each case, because the save carries over and the first row has already moved
    // the checkpoint.
    const int32_t checkpoint = data().CurrentCheckPoint();
    auto* message = Add<beats::E01_StartMessage>("StartMessage");
    message->StartEvent = start;
    message->EndEvent = end;
    world->RunFrame(kFrame);
    EXPECT_EQ(data().CurrentCheckPoint(), checkpoint + (c.movesOn ? 1 : 0));
    EXPECT_EQ(Has(end), c.movesOn || c.ended);
    // Only the first row clears the flag. In the last two it stays true, so a level played too
    // early or too late is not used up.
    EXPECT_EQ(main->MarketGamePlayed, c.played && !c.movesOn) << "the flag is used up when it moves the story";
  }
}

// ---------------------------------------------------------------- the street's short beats

TEST_F(BeatsTest, TheDoorTheTapeAndTheGunRaiseTheirEventsInTimeAndReleaseTheirFreezes) {
  auto* door = Add<beats::E02_C19>("Door");
  platform::Object* planks = world->CreateObject("Planks");
  platform::Object* dust = world->CreateObject("Dust");
  dust->SetActive(false);
  door->Door = platform::ObjectRef(planks);
  door->Dust = platform::ObjectRef(dust);
  door->EndEvent = "door_dust";
  door->Play();
  EXPECT_FALSE(planks->activeSelf());
  EXPECT_TRUE(dust->activeSelf());
  EXPECT_EQ(freeze.depth, 1);
  // The door and its dust change at once, but the event comes two seconds after Play, and by then
  // the freeze is released.
  EXPECT_NEAR(TimeUntil([&] { return Has("door_dust"); }, 4), 2, 2 * kFrame);
  EXPECT_EQ(freeze.depth, 0);

  // The tape's event waits for its clip (none here: a clip of no length).
  auto* tape = Add<beats::E02_C33>("Tape");
  tape->Event = "tape_played";
  tape->OnPlay();
  EXPECT_EQ(freeze.depth, 1);
  EXPECT_FALSE(Has("tape_played")) << "not in the frame it began";
  // The time does not matter here; at least 0 just means that the event came before the limit,
  // since a timeout gives -1.
  EXPECT_GE(TimeUntil([&] { return Has("tape_played"); }, 2), 0);
  EXPECT_EQ(freeze.depth, 0);

  auto* gun = Add<beats::E02_C35>("Gun");
  gun->EndEvent = "gun_scene_done";
  gun->OnPlay();
  EXPECT_EQ(freeze.depth, 1);
  EXPECT_GE(TimeUntil([&] { return Has("gun_scene_done"); }, 3), 0.99);
  // Each beat brings the depth back to 0 before the next one begins, so every 1 above belongs to a
  // single beat.
  EXPECT_EQ(freeze.depth, 0);
}

// ---------------------------------------------------------------- a fork on a question

TEST_F(BeatsTest, AForkFollowsTheStoredMarkOfItsQuestionAndTurnsWhenTheMarkChanges) {
  platform::Object* fork = world->CreateObject("Fork");
  // The fork is off while its fields are filled in, so when it first switches on it has its set,
  // its index and both lists.
  fork->SetActive(false);
  platform::Object* asked = world->CreateObject("Asked", fork);
  platform::Object* notAsked = world->CreateObject("NotAsked", fork);
  auto* branch = fork->AddComponent<beats::QuestionBranch>();
  branch->Set = "questions/InB";
  branch->Index = 1;
  branch->Asked = {platform::ObjectRef(asked)};
  branch->NotAsked = {platform::ObjectRef(notAsked)};
  // Going from false to true and back tests the turn in both directions, so a fork that could only
  // switch to the asked side would fail.
  for (const bool mark : {false, true, false}) {
    SCOPED_TRACE(mark ? "asked" : "not asked");
    core::UserData::SetBool("inb-1-Used", mark);
    // The mark changes while the fork may still be on from the round before; switching it off and
    // on makes it look at the mark again.
    fork->SetActive(false);
    fork->SetActive(true);
    world->RunFrame(kFrame);
    EXPECT_EQ(branch->IsAsked(), mark);
    EXPECT_EQ(asked->activeSelf(), mark);
    EXPECT_EQ(notAsked->activeSelf(), !mark);
  }
  // The other question's mark is not this fork's.
  core::UserData::SetBool("inb-0-Used", true);
  // The loop left mark 1 false, and mark 0 is now true. Refresh looks again without any switching,
  // and a fork that read the wrong index would turn `asked` on.
  branch->Refresh();
  EXPECT_FALSE(asked->activeSelf());
}

}  // namespace
