// The street's scenery: the sky's cycle, parallax layers, the past/present mask and the pieces
// that answer to the character.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "street/environment/perspective_obj.h"
#include "street/environment/story_sky.h"
#include "street/environment/street_scenery.h"
#include "street/environment/time_mask.h"
#include "street/controller/story_gameplay.h"
#include "street_world.h"
#include "../support/signal_watcher.h"

namespace streettest {
namespace {

class Scenery : public StreetWorld {
 protected:
  void SetUp() override { Build({{-30, 30, -20, 20, {0, 0, 0}}}); }
};

TEST_F(Scenery, TheSkyCycleScattersTheCloudsDriftsThemAndEndsAfterFourAndAHalfSeconds) {
  // The clouds hang under the sky object, so their positions and the limits below are measured in
  // the sky's own space.
  platform::Object* skyObject = world->CreateObject("Sky");
  auto* sky = skyObject->AddComponent<street::Story_Sky>();
  auto* animator = skyObject->AddComponent<platform::Animator>();
  animator->controller = "animators/StorySky";
  sky->SkyAnimator = platform::ComponentRef<platform::Animator>(animator);
  std::vector<platform::Object*> clouds;
  for (int i = 0; i < 3; ++i) {
    clouds.push_back(world->CreateObject("Cloud" + std::to_string(i), skyObject));
    sky->Clouds.emplace_back(clouds.back());
  }
  sky->LimitX = {-10, 10};
  sky->LimitY = {2, 4};
  sky->Speeds = {1, 2};
  // The first frame lets the new components start before a cycle is asked for, and the animator
  // must be resting in Day by then.
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Day");

  int ended = 0;
  sky->StartCycle([&] { ++ended; });
  // The scatter happens inside StartCycle, before a frame runs. The loop below indexes the speeds
  // by cloud, so the counts have to agree first.
  ASSERT_EQ(sky->CloudSpeeds.size(), 3u);
  for (size_t i = 0; i < clouds.size(); ++i) {
    const platform::Vec3 p = clouds[i]->transform().position;
    EXPECT_GE(p.x, -10);
    EXPECT_LE(p.x, 10);
    EXPECT_GE(p.y, 2);
    EXPECT_LE(p.y, 4);
    EXPECT_GE(sky->CloudSpeeds[i], 1);
    EXPECT_LE(sky->CloudSpeeds[i], 2);
  }
  // The sky's phases through the cycle: day, dusk, night, dawn, day again.
  const float before = clouds[0]->transform().position.x;
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Cycle");
  EXPECT_NE(clouds[0]->transform().position.x, before) << "the clouds drift while cycling";
  // One frame of the cycle has already run, so this stops two frames short of 4.5 seconds, where
  // the callback must still be silent. The three frames after it cross the end, and the callback
  // has to come exactly once.
  Frames(static_cast<int>(4.5 / kFrame) - 3);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(sky->isCycling);
  Frames(3);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(sky->isCycling);
  EXPECT_TRUE(sky->CloudSpeeds.empty());
  // The animator needs a few frames to settle back in Day after the cycle's own end.
  Frames(4);
  EXPECT_EQ(animator->currentStateName(), "Day");
  const float rested = clouds[0]->transform().position.x;
  Frames(8);
  EXPECT_EQ(clouds[0]->transform().position.x, rested) << "the clouds rest between cycles";
}

TEST_F(Scenery, ACloudPastEitherEndComesBackAtTheLeftEndWithANewSpeed) {
  platform::Object* skyObject = world->CreateObject("Sky");
  auto* sky = skyObject->AddComponent<street::Story_Sky>();
  platform::Object* cloud = world->CreateObject("Cloud", skyObject);
  sky->Clouds.emplace_back(cloud);
  sky->LimitX = {-10, 10};
  sky->LimitY = {2, 4};
  sky->Speeds = {1, 2};
  Frames(1);
  // The callback may be left empty here because the test runs two frames and never reaches the end
  // of the cycle.
  sky->StartCycle({});
  // 9.99 is still inside, and the frame's own drift carries it past 10. -10.5 is already outside,
  // and one frame's drift to the right is too small to bring it back. Both must land exactly on
  // the left end, with a height drawn again from 2 to 4.
  for (float outside : {9.99f, -10.5f}) {
    cloud->transform().position.x = outside;
    Frames(1);
    EXPECT_FLOAT_EQ(cloud->transform().position.x, -10) << outside;
    EXPECT_GE(cloud->transform().position.y, 2);
    EXPECT_LE(cloud->transform().position.y, 4);
  }
}

TEST_F(Scenery, TheSkyAnimatorGoesThroughDuskNightAndDawn) {
  // The street's own sky: its layers' alphas at points of the cycle.
  platform::Object* skyObject = world->CreateObject("Sky");
  auto* animator = skyObject->AddComponent<platform::Animator>();
  animator->controller = "animators/StorySky";
  std::map<std::string, platform::SpriteRenderer*> layers;
  // Nothing but their names and their place under the sky links these layers to the animator in
  // this test, so a renamed layer would not be faded.
  for (const char* name : {"Dusk", "Night", "Stars", "Shade", "Sun", "Moon"}) {
    layers[name] = world->CreateObject(name, skyObject)->AddComponent<platform::SpriteRenderer>();
  }
  Frames(2);
  animator->SetTrigger("Change");
  struct Phase {
    double at;
    const char* brightest;  // the layer most shown then, among dusk and night
  };
  const Phase phases[] = {{1.25, "Dusk"}, {2.5, "Night"}, {3.75, "Dusk"}};
  // Stars only at night.
  double now = 0;
  for (const Phase& p : phases) {
    // The times in the table count from the trigger, so just the difference from the last point is
    // run, 1.25 seconds each time.
    Frames(static_cast<int>((p.at - now) / kFrame));
    now = p.at;
    const float dusk = layers["Dusk"]->GetAlpha(), nightAlpha = layers["Night"]->GetAlpha();
    // Turning the comparison into a layer name makes a failure print which layer was brighter at
    // that moment.
    EXPECT_EQ(std::string(dusk > nightAlpha ? "Dusk" : "Night"), p.brightest) << "at " << p.at;
    EXPECT_EQ(layers["Stars"]->GetAlpha() > 0.5f, std::string(p.brightest) == "Night") << "at " << p.at;
  }
  // 3.75 plus 1.5 seconds lies well past the 4.5 of the cycle, so the sky must be back in Day with
  // its dark layers fully clear.
  Frames(static_cast<int>(1.5 / kFrame));
  EXPECT_EQ(animator->currentStateName(), "Day");
  EXPECT_FLOAT_EQ(layers["Night"]->GetAlpha(), 0);
  EXPECT_FLOAT_EQ(layers["Shade"]->GetAlpha(), 0);
}

TEST_F(Scenery, FixedParallaxStandsAtItsFormulaClampedAndTheFollowingKindMovesByTheCamerasSteps) {
  platform::Object* target = world->CreateObject("Eye");
  platform::Object* far = world->CreateObject("Far");
  far->transform().position = {2, 5, 0};
  auto* fix = far->AddComponent<street::PerspectiveObj_Fix>();
  fix->Target = platform::ObjectRef(target);
  fix->Ratio = -0.5f;
  fix->MinX = -3;
  fix->MaxX = 6;
  platform::Object* near = world->CreateObject("Near");
  auto* follow = near->AddComponent<street::PerspectiveObj>();
  follow->Target = platform::ObjectRef(target);
  follow->Ratio = 0.25f;
  Frames(1);
  // The fixed kind stands at its resting x plus (resting x minus eye) times the ratio. With the
  // eye at 0 that is 2 + 2 * -0.5 = 1.
  EXPECT_FLOAT_EQ(far->transform().position.x, 2 + (2 - 0) * -0.5f);

  struct Case {
    float eye;
    float farX;
  };
  // Eye 4 gives 3. Eye 10 gives 2 + 4 = 6, just at the upper limit, and eye -20 gives 2 - 11 = -9,
  // which is raised to the lower limit of -3.
  const Case cases[] = {{4, 2 + (2 - 4) * -0.5f}, {10, 6}, {-20, -3}};
  float lastEye = 0;
  for (const Case& c : cases) {
    const float nearBefore = near->transform().position.x;
    target->transform().position.x = c.eye;
    Frames(1);
    EXPECT_FLOAT_EQ(far->transform().position.x, c.farX) << c.eye;
    EXPECT_FLOAT_EQ(far->transform().position.y, 5);
    // The following kind has no resting place and no limits set here. It moves against the eye by
    // a quarter of each step: 0 to 4 moves it by -1, 4 to 10 by -1.5, and 10 to -20 by 7.5.
    EXPECT_FLOAT_EQ(near->transform().position.x - nearBefore, (lastEye - c.eye) * 0.25f) << c.eye;
    lastEye = c.eye;
  }
  // A quarter of 0.004 would still be a measurable 0.001, so an unchanged position shows that the
  // step was dropped and not merely small.
  target->transform().position.x += 0.004f;
  const float still = near->transform().position.x;
  Frames(1);
  EXPECT_FLOAT_EQ(near->transform().position.x, still) << "a move under 0.005 is let pass";

  // The range is laid 10 units to either side of where the object stands now. It is held at -3 by
  // the old limit, so the new limits are -13 and 7.
  fix->SetRange();
  EXPECT_FLOAT_EQ(fix->MaxX, far->transform().position.x + 10);
  EXPECT_FLOAT_EQ(fix->MinX, far->transform().position.x - 10);
}

TEST_F(Scenery, TheLocalParallaxWorksInItsParentsSpace) {
  platform::Object* target = world->CreateObject("Eye");
  platform::Object* layer = world->CreateObject("Layer");
  // The parent's offset of 100 makes a mix-up of spaces obvious. In the parent's space the result
  // is 1 + (1 - 3) = -1, while a world position near 101 would run into the limit of 50.
  layer->transform().position = {100, 0, 0};
  platform::Object* part = world->CreateObject("Part", layer);
  part->transform().position = {1, 0, 0};
  auto* fix = part->AddComponent<street::PerspectiveObj_FixLocal>();
  fix->Target = platform::ObjectRef(target);
  fix->Ratio = 1;
  fix->MinX = -50;
  fix->MaxX = 50;
  target->transform().position.x = 3;
  Frames(1);
  EXPECT_FLOAT_EQ(part->transform().position.x, 1 + (1 - 3) * 1.0f);
}

TEST_F(Scenery, TheTimeMaskShowsOneTimesPointsAndTitlesAndTellsEachSwitch) {
  platform::Object* maskObject = world->CreateObject("Mask");
  auto* mask = maskObject->AddComponent<street::TimeMask>();
  platform::Object* pastTitle = world->CreateObject("PastTitle");
  platform::Object* futureTitle = world->CreateObject("FutureTitle");
  platform::Object* pastPoints = world->CreateObject("PastPoints");
  platform::Object* presentPoints = world->CreateObject("PresentPoints");
  mask->_pastTitleObj = platform::ObjectRef(pastTitle);
  mask->_futureTitleObj = platform::ObjectRef(futureTitle);
  mask->_pastIOs = platform::ObjectRef(pastPoints);
  mask->_futureIOs = platform::ObjectRef(presentPoints);
  Frames(1);
  EXPECT_FALSE(mask->IsPast());
  // The titles run opposite to the points: in the present the past title is up together with the
  // present's points, and a switch swaps both pairs.
  EXPECT_TRUE(pastTitle->activeSelf());
  EXPECT_FALSE(futureTitle->activeSelf());
  EXPECT_TRUE(presentPoints->activeSelf());
  EXPECT_FALSE(pastPoints->activeSelf());

  // Watching starts after the first frame, so the list holds just the two switches below. The
  // value raised is the new IsPast, true on the way to the past and false on the way back.
  testsupport::SignalWatcher changes(mask->OnChange);
  mask->Switch();
  EXPECT_TRUE(mask->IsPast());
  EXPECT_FALSE(pastTitle->activeSelf());
  EXPECT_TRUE(futureTitle->activeSelf());
  EXPECT_TRUE(pastPoints->activeSelf());
  EXPECT_FALSE(presentPoints->activeSelf());
  mask->Switch();
  EXPECT_EQ(changes.raises(), (std::vector<bool>{true, false}));
}

TEST_F(Scenery, FrontObjectsFadeAndLampsDimOnlyForThePlayer) {
  auto addBox = [&](platform::Object* o, bool trigger) {
    auto* box = o->AddComponent<platform::BoxCollider2D>();
    box->isTrigger = trigger;
    box->size = {2, 2};
  };
  platform::Object* front = world->CreateObject("Tree");
  // x = 40 lies beyond the environment's right edge at 30, away from the fixture's own character,
  // who could otherwise set off the triggers.
  front->transform().position = {40, 0, 0};
  auto* fade = front->AddComponent<platform::Animator>();
  fade->controller = "animators/FrontObject";
  front->AddComponent<street::Story_FrontObjects>()->_animator = platform::ComponentRef<platform::Animator>(fade);
  addBox(front, true);
  platform::Object* lamp = world->CreateObject("Lamp");
  lamp->transform().position = {40, 0, 0};
  auto* glow = lamp->AddComponent<platform::Animator>();
  glow->controller = "animators/StreetLamp";
  lamp->AddComponent<Story::Light>()->_animator = platform::ComponentRef<platform::Animator>(glow);
  addBox(lamp, true);

  // An untagged body overlaps both triggers and stays there for the whole test. The lamp's Show
  // must stay on and the tree's Fade off, so touching alone is not enough.
  platform::Object* stranger = world->CreateObject("Stranger");
  addBox(stranger, false);
  stranger->transform().position = {40, 0, 0};
  Frames(2);
  EXPECT_FALSE(fade->GetBool("Fade"));
  EXPECT_TRUE(glow->GetBool("Show"));

  platform::Object* player = world->CreateObject("Player");
  // The tag is what sets this body apart from the stranger, since the boxes have the same size and
  // stand in the same place.
  player->SetTag("Player");
  addBox(player, false);
  player->transform().position = {40, 0, 0};
  Frames(2);
  EXPECT_TRUE(fade->GetBool("Fade"));
  EXPECT_FALSE(glow->GetBool("Show"));
  // At 60 the player is clear of both boxes while the stranger still overlaps them, so the effects
  // must end with the player's leaving and not wait for the triggers to be empty.
  player->transform().position = {60, 0, 0};
  Frames(2);
  EXPECT_FALSE(fade->GetBool("Fade"));
  EXPECT_TRUE(glow->GetBool("Show"));
}

TEST_F(Scenery, TheSideWalksRainIsHiddenAtFirstAndFollowsTheStorysRainWhileActive) {
  platform::Object* walk = world->CreateObject("SideWalk");
  auto* side = walk->AddComponent<street::Story_SideWalk>();
  platform::Object* drops = world->CreateObject("Drops", walk);
  side->_rainDrops = platform::ObjectRef(drops);
  Frames(1);
  EXPECT_FALSE(drops->activeSelf());

  // No frames from here on: the story controller would start the game's boot.
  auto* story = world->CreateObject("Story")->AddComponent<street::Story_GamePlay>();
  // The pavement first became active before a story controller existed, so it had nothing to
  // listen to. Going inactive and active again gives it another chance to subscribe.
  walk->SetActive(false);
  walk->SetActive(true);  // the pavement comes back into play and listens to the story
  story->OnChangeRain.Raise(true);
  EXPECT_TRUE(drops->activeSelf());
  // Going inactive ends the listening, and coming back does not ask for the current rain. The
  // drops keep their last state until the next raise.
  walk->SetActive(false);
  story->OnChangeRain.Raise(false);
  walk->SetActive(true);
  EXPECT_TRUE(drops->activeSelf()) << "an inactive pavement does not hear the rain";
  story->OnChangeRain.Raise(false);
  EXPECT_FALSE(drops->activeSelf());
}

TEST_F(Scenery, TheDesignHelperLogsTheGrowingSizes) {
  std::vector<std::string> lines;
  platform::LogSink previous = platform::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  platform::Object* o = world->CreateObject("Helper");
  o->AddComponent<street::DesignHelper>()->Make();
  // The sink refers to the local list of lines, so the earlier one has to be put back before that
  // list goes away.
  platform::SetLogSink(previous);
  // The checks below read up to index 72, so a short list must stop the test here.
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[0], "6");
  EXPECT_EQ(lines[1], "7");
  EXPECT_EQ(lines[9], "9");
  EXPECT_EQ(lines[72], "121");
}

}  // namespace
}  // namespace streettest
