// The people of the street: turning to Reza and back, stepping with the story's events,
// following, wandering actors and their patrols, the passers-by and cars crossing out of sight,
// the car arrow, the sad corner, the camera on the wall, and placing a body by name.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "story/event_manager.h"
#include "street/environment/street_scenery.h"
#include "street/people/actor.h"
#include "street/people/story_car_locator.h"
#include "street/people/story_npc.h"
#include "street/people/story_npc_follower.h"
#include "street/people/story_npc_move.h"
#include "street/people/street_traffic.h"
#include "street/people/street_watchers.h"
#include "street_world.h"

namespace streettest {
namespace {

// Drives the street's people, traffic and watching props through whole frames and checks where
// they stand, which way they face, their animator flags and the events they raise. The fixture
// puts an event manager and a street into the world before each test. A test then hangs a
// component on a body, raises events or moves Reza with PlaceAt, runs frames, and reads the
// component's own public fields. Where a component must first be enabled with its lists complete,
// its object is switched off, filled in and switched on again, and that order has to be kept.
class People : public StreetWorld {
 protected:
  // This override does not call a base SetUp, so any preparation added to StreetWorld::SetUp would
  // be skipped for these tests unless it is called from here.
  void SetUp() override {
    events = world->CreateObject("Events")->AddComponent<GameEvents::EventManager>();
    Build({{0, 60, 2, 58, {6, 0, 0}}});
  }

  // A body on the street animator at x, facing right.
  platform::Object* Body(const std::string& name, float x, platform::Object* parent = nullptr) {
    platform::Object* o = world->CreateObject(name, parent);
    o->transform().position = {x, 0, 0};
    o->AddComponent<platform::SpriteRenderer>();
    auto* animator = o->AddComponent<platform::Animator>();
    // The walking tests read the "Walk" flag of this controller, so it has to keep a bool of that
    // name.
    animator->controller = "animators/StreetPerson";
    return o;
  }
  platform::Animator* AnimatorOf(platform::Object* o) { return o->GetComponent<platform::Animator>(); }
  // Steppers answer inside this call and not in the next frame: the walking test reads isLerp
  // right after it with no frame run between.
  void Raise(const std::string& e) { events->AddEvent(e, false); }
  // Rounds up to whole frames, so at least s seconds pass: with frames of 1/30 s, 0.15 s is 4.5
  // frames and five are run. The value returned is the s asked for, not the time that really
  // passed.
  float Seconds(double s) {
    Frames(static_cast<int>(std::ceil(s / kFrame)));
    return static_cast<float>(s);
  }

  // Owned by its object in the world; null until SetUp has run.
  GameEvents::EventManager* events = nullptr;
};

// Facing is the sign of scale.x, and this body starts at -1, facing left. The facing to go back to
// must be taken on the first turn alone: if the second turn took it again, the case with two turns
// would come back to 1 instead of -1.
TEST_F(People, APersonTurnsToRezaAndBackToTheWayItFacedEvenWhenTurnedTwice) {
  platform::Object* o = Body("Javad", 10);
  o->transform().scale.x = -1;
  auto* npc = o->AddComponent<street::Story_NPC>();
  struct Case {
    float reza;
    int turns;
    float facing;  // while turned
  };
  // The person stands at 10, so Reza at 12 is to its right (1) and at 8 to its left (-1). One
  // person serves all three cases, so each must leave it back at -1 for the next.
  for (const Case& c : {Case{12, 1, 1}, Case{8, 1, -1}, Case{12, 2, 1}}) {
    SCOPED_TRACE(std::to_string(c.reza) + " x" + std::to_string(c.turns));
    for (int i = 0; i < c.turns; ++i) npc->LookAtPlayer(c.reza);
    EXPECT_EQ(o->transform().scale.x, c.facing);
    npc->LookNormal();
    EXPECT_EQ(o->transform().scale.x, -1) << "back as it faced before the first turn";
    npc->LookNormal();
    EXPECT_EQ(o->transform().scale.x, -1) << "a second turn back changes nothing";
  }
  // With InUpdate set the person turns by itself in the frame, without a call to LookAtPlayer.
  npc->InUpdate = true;
  PlaceAt(30);
  Frames(1);
  EXPECT_GT(o->transform().scale.x, 0) << "watching Reza, who stands to its right";
}

TEST_F(People, AStepperIsPlacedAtTheLastRaisedPositionAfterATenthOfASecond) {
  // Raised before the stepper exists, so it has to find them in the manager's list; no signal will
  // reach it.
  Raise("e1_a");
  Raise("e1_b");
  platform::Object* o = Body("Boy", 5);
  // Off while the list is filled in, so that the component is first enabled with all three
  // positions in place.
  o->SetActive(false);
  auto* move = o->AddComponent<street::Story_NPC_Move2>();
  // An entry holds the x to go to, the event that sends the body there, the event raised on
  // arrival, and FrontIsRight. With e1_a and e1_b raised but not e1_c, the last raised entry is
  // index 1: x 30, facing left.
  move->Positions = {{20, "e1_a", "", true}, {30, "e1_b", "", false}, {40, "e1_c", "", true}};
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(o->transform().position.x, 5) << "not before a tenth of a second";
  Seconds(0.15);
  EXPECT_EQ(move->currentPosition, 1);
  EXPECT_EQ(o->transform().position.x, 30);
  EXPECT_LT(o->transform().scale.x, 0) << "FrontIsRight false";

  // A stepper with none of its events raised stays where the scene put it.
  platform::Object* other = Body("Other", 7);
  other->SetActive(false);
  auto* idle = other->AddComponent<street::Story_NPC_Move>();
  idle->Positions = {{20, "e1_never"}};
  other->SetActive(true);
  Seconds(0.2);
  // -1 stands for no position taken yet; index 0 would already mean the first entry.
  EXPECT_EQ(idle->currentPosition, -1);
  EXPECT_EQ(other->transform().position.x, 7);
}

TEST_F(People, TwoEventsInQuickSuccessionWalkOnePositionEachFromWhereTheFirstWalkReached) {
  platform::Object* o = Body("Boy", 0);
  auto* move = o->AddComponent<street::Story_NPC_Move2>();
  // m_speed is seconds per unit, so a larger value walks slower: at 0.5 the ten units to the first
  // position take 5 s, and one second of walking covers about two of them.
  move->m_speed = 0.5f;  // two units a second
  move->m_animator = platform::ComponentRef<platform::Animator>(AnimatorOf(o));
  move->Positions = {{10, "e1_one", "e1_at_one", false}, {20, "e1_two", "e1_at_two", true}};
  Seconds(0.2);
  // The placement after a tenth of a second must be over first, so that the events below start
  // walks instead of being taken as the position to stand at.
  ASSERT_TRUE(move->isInited);
  Raise("e1_one");
  EXPECT_TRUE(move->isLerp);
  EXPECT_TRUE(AnimatorOf(o)->GetBool("Walk"));
  Seconds(1.0);
  const float reached = o->transform().position.x;
  EXPECT_GT(reached, 1.5f);
  EXPECT_LT(reached, 2.5f);
  EXPECT_GT(o->transform().scale.x, 0) << "facing the way it walks";
  // Comes about a second into a five-second walk. The stepper drops the rest of it, moves on to
  // index 1 and starts from the x it has reached, so the body does not jump.
  Raise("e1_two");
  EXPECT_EQ(move->currentPosition, 1);
  EXPECT_EQ(move->startX, reached) << "the second walk starts where the first had got to";
  EXPECT_FALSE(events->IsExistEvent("e1_at_one")) << "the first position was never reached";
  // The rest of the way at half a second per unit, with a little to spare: from x 2 that is 0.5 *
  // 18 + 0.1 = 9.1 s.
  Seconds(0.5f * (20 - reached) + 0.1);
  EXPECT_FLOAT_EQ(o->transform().position.x, 20);
  EXPECT_FALSE(AnimatorOf(o)->GetBool("Walk"));
  EXPECT_GT(o->transform().scale.x, 0);
  EXPECT_TRUE(events->IsExistEvent("e1_at_two"));
  Raise("e1_unrelated");
  EXPECT_FALSE(move->isLerp) << "no next position";
}

TEST_F(People, AnArrivalRaisesItsEndEventOnceAndASecondArrivalDoesNotAgain) {
  platform::Object* o = Body("Yavar", 0);
  auto* move = o->AddComponent<street::Story_NPC_Move2>();
  // A tenth of a second per unit: the four units take 0.4 s, well inside the second that is run
  // below.
  move->m_speed = 0.1f;
  move->Positions = {{4, "e2_go", "e2_arrived", true}};
  Seconds(0.2);
  int added = 0;
  // Matches by name, so that other events passing through the signal do not add to the count.
  events->OnAddNewTriggerEvent.Connect([&](const std::string& e, bool) { added += e == "e2_arrived"; });
  Raise("e2_go");
  Seconds(1);
  EXPECT_EQ(added, 1);
  // Switched off and on, it is placed there again and walks nowhere: the event stays one.
  o->SetActive(false);
  // The list of raised events already holds e2_go, so the stepper is set down at x 4 instead of
  // walking there, and being set down is not an arrival.
  o->SetActive(true);
  Seconds(0.2);
  EXPECT_EQ(o->transform().position.x, 4);
  events->AddEvent("e2_go", false);
  Seconds(1);
  EXPECT_EQ(added, 1);
  // The counter sees signals; this looks at the stored list as well, where a silent second entry
  // would otherwise go unnoticed.
  EXPECT_EQ(std::count(events->Events.begin(), events->Events.end(), "e2_arrived"), 1);
}

TEST_F(People, AFollowerKeepsItsDistanceOnEitherSideAndStopsForGoodOnItsEvent) {
  platform::Object* target = Body("Reza", 10);
  platform::Object* o = Body("Ekhtiar", 0);
  auto* follower = o->AddComponent<street::Story_NPC_Follower>();
  follower->_target = platform::ObjectRef(target);
  follower->_minDistance = 2;
  follower->_speed = 3;
  follower->_animator = platform::ComponentRef<platform::Animator>(AnimatorOf(o));
  follower->_stopEvent = "e3_stop";
  // Starts above any gap that occurs here and is lowered frame by frame, so a step too close is
  // caught even if the follower backs off again before the loop ends.
  float closest = 100;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    closest = std::min(closest, std::abs(target->transform().position.x - o->transform().position.x));
    // Looked at early, while the follower still has most of its eight units to go; after the loop
    // it stands and the flag is off again.
    if (i == 2) {
      EXPECT_TRUE(AnimatorOf(o)->GetBool("Walk"));
    }
  }
  EXPECT_NEAR(o->transform().position.x, 8, 0.05f) << "two short of the target";
  EXPECT_GE(closest, 2 - 1e-4f) << "never closer than its distance";
  EXPECT_GT(o->transform().scale.x, 0);
  EXPECT_FALSE(AnimatorOf(o)->GetBool("Walk")) << "standing once there";
  // The target goes past it to the left: it turns and keeps two on the other side.
  target->transform().position.x = 0;
  // The follower stands at 8 and the target at 0, so it has to turn left and stop at 0 + 2 = 2.
  Frames(120);
  EXPECT_NEAR(o->transform().position.x, 2, 0.05f);
  EXPECT_LT(o->transform().scale.x, 0);

  Raise("e3_stop");
  // Still following, it would make for 28; staying at 2 shows that the stop event ended it.
  target->transform().position.x = 30;
  Frames(60);
  EXPECT_NEAR(o->transform().position.x, 2, 0.05f) << "stopped for good";
  EXPECT_FALSE(follower->following());

  // A follower without a stop event never moves.
  platform::Object* still = Body("Still", 0);
  auto* idle = still->AddComponent<street::Story_NPC_Follower>();
  idle->_target = platform::ObjectRef(target);
  // Spaces instead of an empty string: a blank name counts as no stop event too. The target is far
  // off at 30, so a body that did follow would have left 0.
  idle->_stopEvent = "  ";
  Frames(30);
  EXPECT_EQ(still->transform().position.x, 0);
}

TEST_F(People, AnActorToldToWalkToTenEndsBetweenEightAndElevenAndCallsBackOnce) {
  // The actor draws its scale, its speed ratio and its stopping offset at random, so several seeds
  // are tried and the checks are ranges that hold for each.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    // Seeded before the actor is made, because its scale is drawn as soon as the component is
    // added: it is read below before a frame has run.
    world->random().Seed(seed);
    platform::Object* o = Body("Guard" + std::to_string(seed), 0);
    auto* actor = o->AddComponent<street::Actor>();
    actor->_animator = platform::ComponentRef<platform::Animator>(AnimatorOf(o));
    EXPECT_GE(std::abs(o->transform().scale.x), 0.35f);
    EXPECT_LE(std::abs(o->transform().scale.x), 0.36f);
    actor->_speed = 4;
    int ends = 0;
    actor->MoveTo(10, [&] { ++ends; });
    EXPECT_GE(actor->ratio, 0.8f);
    EXPECT_LE(actor->ratio, 1.5f);
    EXPECT_TRUE(AnimatorOf(o)->GetBool("Walk"));
    // Long enough for the slowest case: 4 * 0.8 = 3.2 units a second over at most 11 units is
    // about 3.4 s.
    Seconds(5);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(o->transform().position.x, 8);
    EXPECT_LE(o->transform().position.x, 11);
    // The offset from 10 is a whole number from -2 to 1, so the actor ends at 8, 9, 10 or 11.
    EXPECT_EQ(std::fmod(o->transform().position.x, 1.0f), 0) << "a whole offset";
    EXPECT_FALSE(AnimatorOf(o)->GetBool("Walk"));
    // Stopped, a walk ends without its call.
    actor->MoveTo(0, [&] { ++ends; });
    // Must drop the callback as well as the walk. The actor stays in the world during later seeds,
    // while the counter its callback refers to ends with this pass of the loop.
    actor->Stop();
    Seconds(5);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(People, APatrolWalksToItsPlaceThenWaitsThereBeforeTheNextState) {
  platform::Object* stop = world->CreateObject("Stop");
  stop->transform().position = {20, 0, 0};
  platform::Object* o = Body("Guard", 0);
  o->SetActive(false);
  auto* actor = o->AddComponent<street::Actor>();
  // Equal bounds leave nothing to chance in the scale; they are set while the object is still off.
  actor->MinScale = actor->MaxScale = 1;
  actor->_speed = 10;
  auto* patrol = o->AddComponent<street::Patrol>();
  patrol->_actor = platform::ComponentRef<street::Actor>(actor);
  street::Patrol::State go;
  go.Name = "go";
  go.CurrentType = street::Patrol::State::Type::Loc;
  go.Loc = platform::ObjectRef(stop);
  go.WaitTime = 3;
  // One state is enough, since the test watches the walk and the wait inside it and not the choice
  // of the next.
  patrol->States = {go};
  o->SetActive(true);
  Frames(1);
  EXPECT_TRUE(actor->isMoving);
  EXPECT_FALSE(patrol->waiting());
  int walking = 0;
  // The cap on frames makes a walk that does not end fail the checks below instead of hanging the
  // test; the waiting loop has the same cap.
  while (actor->isMoving && walking < 200) {
    Frames(1);
    ++walking;
  }
  EXPECT_LE(walking * kFrame, 21.0 / 8 + kFrame) << "at most 21 units at 8 to 15 a second";
  EXPECT_TRUE(patrol->waiting()) << "standing at the place";
  const float there = o->transform().position.x;
  EXPECT_GE(there, 18);
  EXPECT_LE(there, 21);
  int waited = 0;
  while (patrol->waiting() && waited < 200) {
    EXPECT_EQ(o->transform().position.x, there) << "it waits where it stopped";
    Frames(1);
    ++waited;
  }
  // Two frames of slack, one for each end of the wait, which may begin or run out partway through
  // a frame.
  EXPECT_NEAR(waited * kFrame, 3, 2 * kFrame) << "its WaitTime, then the next state";

  // A wait state only waits.
  street::Patrol::State rest;
  rest.Name = "rest";
  // CurrentType is left at its default, which makes this a state that waits where it is.
  rest.WaitTime = 2;
  // The patrol has moved on since its wait ended and may be walking again; that walk must be over
  // for the isMoving check below to speak of the rest state.
  actor->Stop();
  patrol->SetState(rest);
  EXPECT_EQ(patrol->currentState(), "rest");
  EXPECT_FALSE(actor->isMoving);
  EXPECT_TRUE(patrol->waiting());
}

// A crossing loop at the street's ends, [-3, 63], with three walkers.
template <typename Loop>
Loop* Crossings(platform::World& world, std::vector<platform::Object*>& walkers) {
  platform::Object* root = world.CreateObject("Traffic");
  // Kept off until the list, the ends and SetPasser are done, so that the loop is first enabled
  // complete. Callers set speeds and pauses after this returns but before they run a frame.
  root->SetActive(false);
  auto* loop = root->AddComponent<Loop>();
  loop->Left = -3;
  loop->Right = 63;
  for (int i = 0; i < 3; ++i) {
    platform::Object* w = world.CreateObject("W" + std::to_string(i), root);
    auto* sprite = w->AddComponent<platform::SpriteRenderer>();
    // The width matters to the tests: half of 1.2 is the 0.6 added to the view when they ask
    // whether a walker is out of sight.
    sprite->size = {1.2f, 3};
    w->SetActive(false);
    walkers.push_back(w);
    loop->Passerssss.emplace_back(w);
  }
  loop->SetPasser();
  root->SetActive(true);
  return loop;
}

TEST_F(People, PassersByCrossOneAtATimeAndNeverAppearOrVanishInsideTheView) {
  std::vector<platform::Object*> walkers;
  auto* passers = Crossings<street::Story_Passers>(*world, walkers);
  // The way from -3 to 63 is 66 units, so a crossing takes 66 / 12 = 5.5 s. A minute has room for
  // about ten, and the eight asked for below leave time for pauses.
  for (auto& p : passers->Passers) p._walkSpeed = 12;
  int crossings = 0, repeats = 0, last = -1;
  // Starts high, so that the first crossing is counted as a new one; last starts at -1, so that it
  // is not taken for a repeat.
  float lastF = 2;
  std::vector<bool> shown(walkers.size(), false);
  for (int frame = 0; frame < 30 * 60; ++frame) {
    // Reza walks up and down, and the camera with him.
    PlaceAt(frame % 600 < 300 ? 3 + frame % 300 * 0.18f : 57 - frame % 300 * 0.18f);
    Frames(1);
    // A walker's x is its middle, so it is wholly out of sight only beyond half the view plus half
    // its own width.
    const float half = view->halfWidth() + 0.6f;  // and half a body
    const float cx = view->object().WorldPosition().x;
    int visible = 0;
    for (size_t i = 0; i < walkers.size(); ++i) {
      const bool on = walkers[i]->activeInHierarchy();
      visible += on;
      const float x = walkers[i]->WorldPosition().x;
      // Position matters just in the frame where a walker is switched on or off; in between it may
      // be anywhere.
      if (on != shown[i]) {
        EXPECT_GT(std::abs(x - cx), half) << "walker " << i << (on ? " appeared" : " vanished") << " in view at " << x;
      }
      shown[i] = on;
    }
    EXPECT_EQ(visible, 1) << "one passer-by on the street";
    // lerpF grows along a crossing, so a drop marks the start of the next one.
    if (passers->lerpF < lastF) {  // a new crossing began
      ++crossings;
      repeats += passers->currentPasser == last;
      last = passers->currentPasser;
    }
    lastF = passers->lerpF;
  }
  EXPECT_GE(crossings, 8);
  EXPECT_EQ(repeats, 0) << "never the same one twice running";
}

TEST_F(People, ACarCrossingFromRightToLeftFacesLeftIsHiddenAfterAndTheNextComesAfterAPause) {
  std::vector<platform::Object*> cars;
  auto* loop = Crossings<street::Story_MovingCars>(*world, cars);
  loop->Min = 2;
  loop->Max = 3;
  for (auto& c : loop->MovingCars) c._walkSpeed = 33;  // two seconds a crossing
  auto* sfx = loop->object().AddComponent<platform::AudioPlayer>();
  sfx->SetClip("audio/CarPass.wav");
  loop->_sourceSfx = platform::ComponentRef<platform::AudioPlayer>(sfx);
  loop->DistanceBeforeCameraPlay = 5;
  // Halfway along the street, so cars from either end have the same way to go before they come
  // near.
  PlaceAt(30);
  int fromRight = 0, sounds = 0;
  for (int crossing = 0; crossing < 6; ++crossing) {
    SCOPED_TRACE(crossing);
    Frames(1);
    platform::Object* car = loop->crossing();
    ASSERT_NE(car, nullptr);
    const bool leftwards = loop->lerpStart > loop->lerpEnd;
    fromRight += leftwards;
    EXPECT_EQ(car->transform().scale.x < 0, leftwards);
    bool played = false;
    // A crossing at 33 units a second lasts two seconds; the cap leaves room beyond that and ends
    // the loop if a car gets stuck.
    for (int f = 0; f < 120 && loop->crossing(); ++f) {
      if (sfx->isPlaying() && !played) {
        played = true;
        ++sounds;
        // The sound may start up to one frame late: at 33 units a second a car moves 1.1 units in
        // 1/30 s, which the extra 1.2 covers.
        EXPECT_LT(std::abs(car->WorldPosition().x - 30), 5 + 1.2f) << "its sound starts as it comes near Reza";
      }
      Frames(1);
    }
    // Silences what is left of the clip, so that it is not counted as the sound of the next car.
    sfx->Stop();
    EXPECT_FALSE(car->activeSelf()) << "hidden at the end of its crossing";
    EXPECT_TRUE(loop->waiting());
    int pause = 0;
    while (loop->waiting() && pause < 200) {
      for (platform::Object* c : cars) EXPECT_FALSE(c->activeSelf()) << "no car during the pause";
      Frames(1);
      ++pause;
    }
    EXPECT_GE(pause * kFrame, 2 - kFrame);
    EXPECT_LE(pause * kFrame, 3 + kFrame);
  }
  // Strictly between none and six, so both directions came up.
  EXPECT_GT(fromRight, 0);
  EXPECT_LT(fromRight, 6);
  EXPECT_EQ(sounds, 6) << "once a crossing";
}

TEST_F(People, TheCarArrowHidesWhileItsCarIsInSightAndStandsClampedAtTheEdgeOtherwise) {
  platform::Object* car = world->CreateObject("Car");
  platform::Object* arrowObject = world->CreateObject("Arrow");
  auto* rect = arrowObject->AddComponent<platform::UiRect>();
  rect->sizeDelta = {80, 80};
  auto* animator = arrowObject->AddComponent<platform::Animator>();
  animator->controller = "animators/CarLocator";
  auto* locator = arrowObject->AddComponent<street::Story_CarLocator>();
  locator->Arrow = platform::ComponentRef<platform::UiRect>(rect);
  locator->Car = platform::ObjectRef(car);
  locator->_animator = platform::ComponentRef<platform::Animator>(animator);
  locator->_cam = platform::ComponentRef<platform::Camera>(view);
  PlaceAt(20);
  // Gives the camera time to settle. Its x is read once below and used for every case, so Reza
  // must not be moved after this.
  Frames(60);
  const float cx = view->object().WorldPosition().x;
  const float canvasHalf = locator->worldToUISpace({cx + view->halfWidth(), 0, 0}).x;
  ASSERT_GT(canvasHalf, 100);
  // The arrow stops with its whole width on the canvas: half of its 80 units is 40.
  const float edge = canvasHalf - 40;
  struct Case {
    float dx;  // the car's x from the camera, in views' half-widths
    bool hidden;
    float arrowX;  // expected, in canvas units; NAN: where the car is
  };
  // The first two cars are in view, so the arrow hides but still tracks them. At three half-widths
  // it stops at the edge, and forty half-widths to the left must give the same edge as three, not
  // a point further out.
  for (const Case& c : {Case{0, true, 0}, Case{0.5f, true, NAN}, Case{3, false, edge}, Case{-3, false, -edge},
                        Case{-40, false, -edge}}) {
    SCOPED_TRACE(c.dx);
    car->transform().position = {cx + c.dx * view->halfWidth(), 0, 0};
    Frames(2);
    EXPECT_EQ(locator->hidden(), c.hidden);
    EXPECT_EQ(animator->GetBool("Hide"), c.hidden);
    const float expected = std::isnan(c.arrowX) ? locator->worldToUISpace(car->WorldPosition()).x : c.arrowX;
    EXPECT_NEAR(rect->anchoredPosition.x, expected, 0.5f);
    EXPECT_EQ(rect->anchoredPosition.y, locator->y);
  }
}

TEST_F(People, TheSadCornerGreysTheStreetAndPlaysItsTuneOnTheFirstVisitOnly) {
  platform::Object* corner = world->CreateObject("SadCorner");
  corner->transform().position = {30, 0, 0};
  auto* box = corner->AddComponent<platform::BoxCollider2D>();
  box->isTrigger = true;
  // Two units wide around x 30, so it reaches from 29 to 31: the visits at 30 are inside and the
  // stops at 10 far outside.
  box->size = {2, 6};
  auto* sad = corner->AddComponent<street::SadArea>();
  auto* tune = corner->AddComponent<platform::AudioPlayer>();
  tune->SetClip("audio/SadStreet.wav");
  sad->_music = platform::ComponentRef<platform::AudioPlayer>(tune);
  auto* reza = body->object().AddComponent<platform::BoxCollider2D>();
  reza->size = {0.8f, 3};
  body->object().SetTag("Player");
  int plays = 0;
  for (int visit = 0; visit < 2; ++visit) {
    PlaceAt(30);
    Frames(3);
    EXPECT_TRUE(body->isSad);
    plays += tune->isPlaying();
    // Stopped by hand so that the second visit counts a tune only if the corner starts it anew.
    tune->Stop();
    PlaceAt(10);
    Frames(3);
    EXPECT_FALSE(body->isSad);
  }
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(sad->isPlayed);
}

TEST_F(People, TheWallCameraTurnsToWatchRezaInItsZoneAndBackToRestOutside) {
  platform::Object* cam = world->CreateObject("CCam");
  cam->transform().position = {30, 4, 0};
  auto* box = cam->AddComponent<platform::BoxCollider2D>();
  box->isTrigger = true;
  // Six units wide around x 30: Reza at 32 is inside, at 10 outside.
  box->size = {6, 12};
  platform::Object* head = world->CreateObject("Head", cam);
  platform::Object* rest = world->CreateObject("Rest", cam);
  // The angle the head returns to when nobody is in the zone; both checks outside expect -90.
  rest->transform().rotation.z = -90;
  platform::Object* light = world->CreateObject("Light", head);
  auto* lamp = light->AddComponent<platform::Animator>();
  lamp->controller = "animators/CameraLight";
  auto* ccam = cam->AddComponent<street::CCam>();
  ccam->_cam = platform::ObjectRef(head);
  ccam->_org = platform::ObjectRef(rest);
  ccam->_light = platform::ComponentRef<platform::Animator>(lamp);
  body->object().AddComponent<platform::BoxCollider2D>()->size = {0.8f, 3};
  body->object().SetTag("Player");
  PlaceAt(10);
  // The head turns gradually, so it gets many frames and is then compared to within a degree.
  Frames(90);
  EXPECT_NEAR(head->transform().rotation.z, -90, 1);
  PlaceAt(32);
  Frames(90);
  EXPECT_TRUE(lamp->GetBool("Active"));
  const platform::Vec3 d = body->Body().WorldPosition() - head->WorldPosition();
  // The angle from the head to Reza in degrees. Were he at (32, 0) with the head at (30, 4), the
  // difference (2, -4) would give about -63.
  EXPECT_NEAR(head->transform().rotation.z, std::atan2(d.y, d.x) * 180 / 3.14159265f, 1) << "watching him";
  PlaceAt(10);
  Frames(90);
  EXPECT_FALSE(lamp->GetBool("Active"));
  EXPECT_NEAR(head->transform().rotation.z, -90, 1);
}

TEST_F(People, StreetMatchesShowsItsPlaceholderExactlyWhenNoMatchIsShown) {
  platform::Object* root = world->CreateObject("Matches");
  auto* matches = root->AddComponent<street::StreetMatches>();
  platform::Object* none = world->CreateObject("None", root);
  // The placeholder is a child of the same root but is not put in Childs, so showing it does not
  // count as showing a match.
  matches->NoMatchObj = platform::ObjectRef(none);
  std::vector<platform::Object*> items;
  for (int i = 0; i < 2; ++i) {
    items.push_back(world->CreateObject("Match" + std::to_string(i), root));
    matches->Childs.emplace_back(items.back());
  }
  for (const auto& [a, b] : std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}, {true, true}}) {
    items[0]->SetActive(a);
    items[1]->SetActive(b);
    Frames(1);
    EXPECT_EQ(none->activeSelf(), !a && !b) << a << b;
  }
}

TEST_F(People, APersonIsPlacedByNameFromItsTemplateAndFoundByName) {
  platform::Object* env = world->CreateObject("Env");
  platform::Object* boy = street::PlacePerson(*world, "Boy2", env, {12, -3, 0});
  ASSERT_NE(boy, nullptr);
  Frames(1);
  street::Story_NPC* found = street::FindPerson(*world, "Boy2");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->object(), boy);
  EXPECT_EQ(boy->WorldPosition().x, 12);
  // An unknown name gives null instead of an empty body, so callers have to check the result.
  EXPECT_EQ(street::PlacePerson(*world, "Nobody", env, {}), nullptr);
  // Scenes move people by name too.
  int arrived = 0;
  found->WalkTo(15.2f, [&] { ++arrived; });
  EXPECT_TRUE(found->walking());
  // From 12 to 15.2 is 3.2 units, divided by the person's own speed, with a tenth of a second to
  // spare.
  Seconds(3.2f / found->WalkSpeed + 0.1);
  EXPECT_FLOAT_EQ(boy->WorldPosition().x, 15.2f);
  EXPECT_EQ(arrived, 1);
  EXPECT_GT(boy->transform().scale.x, 0);
  found->Hide();
  EXPECT_FALSE(boy->activeSelf());
  EXPECT_EQ(street::FindPerson(*world, "Boy2"), found) << "found while switched off";
}

}  // namespace
}  // namespace streettest
