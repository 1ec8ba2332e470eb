// The minigames on their own scenes (assets/scenes/MG_Boxing, MG_Cafenet, Minigame_Dog), played
// without the street: the timed prompt in slow motion, the duels' miss timer and end rules, the
// following camera's bounds, and the dog runner's prompts, impacts and obstacles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "minigames/camera_follow.h"
#include "minigames/mg_boxing.h"
#include "minigames/mg_cafenet.h"
#include "minigames/minigame_dog.h"
#include "minigames/minigame_dog_system.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "../audio/audio_test_world.h"
#include "../support/frames.h"

namespace {

using minigames::MG_Duel;
using minigames::Minigame_Dog_Button;
using minigames::Minigame_Dog_Obstacle;
using minigames::Minigame_Dog_System;

// Plays the boxing duel, the café duel and the dog run, each test in worlds of its own, and checks
// their rules frame by frame. MinigameWorld seeds the random source, loads one scene and steps it;
// the tests wait with RunUntil, press prompts or let them run out, then read fields, published
// states and the object tree. Duel tests reach the duel through DuelOf and its current prompt
// through Lit, and Runner gives the dog run similar helpers. Wait limits count frames and so real
// seconds, while the duels' delays are measured in game time; slow motion at 0.1 sets the two ten
// times apart.
struct MinigameWorld {
  platform::World world{Options()};
  audiotest::LogCatcher log;

  static platform::World::Options Options() {
    platform::World::Options o;
    o.assets = KUCHEH_ASSETS_DIR;
    return o;
  }
  explicit MinigameWorld(const std::string& scene, uint64_t seed = 1) {
    // Seeded before the load, so that random draws made while the scene loads are repeatable too.
    world.random().Seed(seed);
    std::string error;
    // A constructor cannot use the fatal ASSERT macros, so a failed load is only recorded here and
    // construction goes on; the tests then meet null from Find or FindByPath.
    if (!world.LoadSceneNow(scene, platform::LoadMode::Replace, &error)) ADD_FAILURE() << error;
  }
  template <typename T>
  T* Find(const char* path) {
    platform::Object* o = world.FindByPath(path);
    // Null stands for both a missing object and an object without the component, so one null check
    // in a test covers both.
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Frame() { world.RunFrame(kFrame); }
  // Runs frames until `done` holds, at most `seconds` of real time; false when it never did.
  template <typename F>
  bool RunUntil(F done, double seconds) {
    // The limit becomes a number of frames, so slow motion does not stretch it: at scale 0.1, a
    // limit of 10 seconds lets only about one game second pass. The condition is tested before
    // each frame, so one that already holds runs no frame, and once more after the last.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  double scale() const { return world.clock().timeScaleSetting(); }
};

// ---------------------------------------------------------------- the timed prompt

TEST(MinigamePrompt, APromptLitForTInSlowMotionLastsTenTRealSeconds) {
  for (const float t : {0.3f, 0.5f, 1.0f}) {
    MinigameWorld w("MG_Boxing");
    Minigame_Dog_Button* button = w.Find<Minigame_Dog_Button>("Boxing/Prompts/Attack");
    ASSERT_NE(button, nullptr);
    w.Frame();
    // Slow motion also keeps the duel's own moves out of the way: its first prompt needs three
    // game seconds, which at 0.1 are thirty real ones, more than the wait below allows.
    w.world.clock().SetTimeScale(0.1);
    button->Active(t);
    const double start = w.world.clock().realTime();
    ASSERT_TRUE(w.RunUntil([&] { return !button->isTiming; }, 20)) << "t = " << t;
    // The prompt counts game time, which runs at a tenth of real time here: t = 0.3 has to take 3
    // real seconds. Two frames of slack cover the frames in which the start and the end are
    // noticed.
    EXPECT_NEAR(w.world.clock().realTime() - start, 10 * t, 2 * kFrame) << "t = " << t;
    EXPECT_FALSE(w.world.FindByPath("Boxing/Prompts/Attack/Lit")->activeSelf()) << "it went out by itself";
  }
}

TEST(MinigamePrompt, ItsRingEmptiesWithTheTimeLeftAndOnlyALitPromptCanBePressed) {
  MinigameWorld w("MG_Boxing");
  Minigame_Dog_Button* button = w.Find<Minigame_Dog_Button>("Boxing/Prompts/Defend");
  platform::Image* ring = w.Find<platform::Image>("Boxing/Prompts/Defend/Lit/Ring");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(ring, nullptr);
  int presses = 0;
  // Counts what listeners hear, so that a click the button ignores can be told from one it passes
  // on.
  button->OnClickEvent.Connect([&] { ++presses; });
  w.Frame();
  button->OnClick();
  EXPECT_EQ(presses, 0) << "a prompt that is out does not answer";
  button->Active(1);
  for (int i = 0; i < 15; ++i) w.Frame();
  // Fifteen frames are half of the one-second prompt at normal speed, so half the ring is left.
  // The tolerance of 0.04 is a little over one frame's share, 1/30.
  EXPECT_NEAR(ring->fillAmount, 0.5f, 0.04f);
  button->OnClick();
  EXPECT_EQ(presses, 1);
  // A press also puts the prompt out, so a second click on it would find it unlit.
  EXPECT_FALSE(button->isTiming);
}

// ---------------------------------------------------------------- the duels

struct DuelCase {
  const char* scene;
  const char* root;
};
// Scene name and root path of each duel. Tests that loop over this table check the rules both
// games share through MG_Duel; what differs between them has its own tests below.
const DuelCase kDuels[] = {{"MG_Boxing", "Boxing"}, {"MG_Cafenet", "CafeNet"}};

MG_Duel* DuelOf(MinigameWorld& w, const DuelCase& c) {
  platform::Object* root = w.world.FindByPath(c.root);
  // Asking for the base type finds MG_Boxing and MG_Cafenet alike, so the shared tests need not
  // know which one the scene holds.
  return root ? root->GetComponent<MG_Duel>() : nullptr;
}

// Gives the prompt that can be pressed now, or null between moves and after the end. The answer
// changes as soon as the prompt is tapped or runs out, so callers ask again instead of keeping the
// pointer.
Minigame_Dog_Button* Lit(MG_Duel& duel) {
  // The phase is tested first, so Moves is indexed by _currentMove only while a move is being
  // prompted.
  if (duel.phase() != MG_Duel::Phase::Prompt) return nullptr;
  Minigame_Dog_Button* b = duel.Moves[duel._currentMove].Button.Get();
  return b && b->isTiming ? b : nullptr;
}

TEST(Duels, TheFirstMoveComesThreeSecondsAfterTheStartInSlowMotion) {
  for (const DuelCase& c : kDuels) {
    MinigameWorld w(c.scene);
    MG_Duel* duel = DuelOf(w, c);
    ASSERT_NE(duel, nullptr) << c.scene;
    w.Frame();
    const double start = w.world.clock().gameTime();
    ASSERT_TRUE(w.RunUntil([&] { return Lit(*duel) != nullptr; }, 5)) << c.scene;
    // Measured in game time from the first frame. The wait itself runs at normal speed, which is
    // why a limit of 5 real seconds is enough for a delay of three.
    EXPECT_NEAR(w.world.clock().gameTime() - start, MG_Duel::kStartDelay, 2 * kFrame) << c.scene;
    EXPECT_DOUBLE_EQ(w.scale(), 0.1) << c.scene;
    EXPECT_EQ(w.world.states().Read("minigame.state").AsString(), "prompt") << c.scene;
    // The published prompt is the name of the lit button's object, so an outside reader of the
    // states can tell which button is awaited.
    EXPECT_EQ(w.world.states().Read("minigame.prompt").AsString(), Lit(*duel)->object().name()) << c.scene;
  }
}

TEST(Duels, ATapCancelsTheMissTimerSoTheMoveNeverCountsAsAMissToo) {
  for (const DuelCase& c : kDuels) {
    MinigameWorld w(c.scene);
    MG_Duel* duel = DuelOf(w, c);
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return Lit(*duel) != nullptr; }, 5));
    EXPECT_TRUE(duel->missTimerRunning());
    // Read before the tap: the tap puts the prompt out, and Lit would then return null.
    const float lifetime = Lit(*duel)->_maxTimer;
    Lit(*duel)->OnClick();
    EXPECT_FALSE(duel->missTimerRunning()) << c.scene;
    EXPECT_DOUBLE_EQ(w.scale(), 1.0) << "a tap ends the slow motion";
    // Longer than the prompt would have lasted: the cancelled timer never counts its miss.
    for (int i = 0; i < static_cast<int>((lifetime + 0.4) / kFrame); ++i) w.Frame();
    // Both counters are checked, because a timer left running would add a miss to a move already
    // counted as a success.
    EXPECT_EQ(duel->_successMove, 1) << c.scene;
    EXPECT_EQ(duel->_wrongMove, 0) << c.scene;
  }
}

TEST(Duels, AMissCountsWhenThePromptRunsOutAndTheNextMoveFollowsAtNormalSpeed) {
  for (const DuelCase& c : kDuels) {
    MinigameWorld w(c.scene);
    MG_Duel* duel = DuelOf(w, c);
    ASSERT_TRUE(w.RunUntil([&] { return Lit(*duel) != nullptr; }, 5));
    // The prompt runs out in slow motion, so these 10 real seconds cover a prompt of up to about
    // one game second.
    ASSERT_TRUE(w.RunUntil([&] { return duel->_wrongMove == 1; }, 10)) << c.scene;
    EXPECT_EQ(duel->_successMove, 0);
    EXPECT_DOUBLE_EQ(w.scale(), 1.0);
    EXPECT_EQ(Lit(*duel), nullptr);
    platform::Slider* lose = w.Find<platform::Slider>((std::string(c.root) + "/Hud/LoseBar").c_str());
    ASSERT_NE(lose, nullptr);
    // The bar shows the misses still allowed as a fraction: with a _loseCount of 4, the first miss
    // leaves 1 - 1/4 = 0.75.
    EXPECT_NEAR(lose->value, 1 - 1.0f / static_cast<float>(duel->_loseCount), 1e-5) << "the lose bar empties";
    const double missed = w.world.clock().gameTime();
    ASSERT_TRUE(w.RunUntil([&] { return Lit(*duel) != nullptr; }, 3));
    const double pause = w.world.clock().gameTime() - missed;
    // The pause before the next move lies between half a second and one second of game time. Both
    // moments are seen only at frame ends, hence the slack of one frame below and two above.
    EXPECT_GE(pause, 0.5 - kFrame) << c.scene;
    EXPECT_LE(pause, 1.0 + 2 * kFrame) << c.scene;
  }
}

TEST(Duels, WithOneToWinTheFirstTapWinsAndWithOneToLoseTheFirstMissLoses) {
  for (const DuelCase& c : kDuels) {
    for (const bool win : {true, false}) {
      MinigameWorld w(c.scene);
      MG_Duel* duel = DuelOf(w, c);
      ASSERT_NE(duel, nullptr);
      // Set before the first prompt, so that the first move, won or lost, already decides the
      // duel.
      duel->_winCount = 1;
      duel->_loseCount = 1;
      ASSERT_TRUE(w.RunUntil([&] { return Lit(*duel) != nullptr; }, 5));
      if (win) {
        Lit(*duel)->OnClick();
      } else {
        ASSERT_TRUE(w.RunUntil([&] { return duel->_wrongMove == 1; }, 10));
      }
      const MG_Duel::Phase expected = win ? MG_Duel::Phase::Won : MG_Duel::Phase::Lost;
      EXPECT_EQ(duel->phase(), expected) << c.scene << (win ? " won" : " lost");
      EXPECT_DOUBLE_EQ(w.scale(), 1.0);
      // No further move comes after the end.
      for (int i = 0; i < 60; ++i) w.Frame();
      // A won café duel may have removed its root by now, and the duel with it, so the pointer is
      // used only while the root can still be found.
      if (w.world.FindByPath(c.root)) {
        EXPECT_EQ(Lit(*duel), nullptr) << c.scene;
      }
    }
  }
}

TEST(Duels, SpacePressesWhicheverPromptIsLitAndAnArrowOnlyItsOwn) {
  for (const DuelCase& c : kDuels) {
    MinigameWorld w(c.scene, 3);
    MG_Duel* duel = DuelOf(w, c);
    // Four successful moves follow, so the duel must need more than four to win or it would end
    // within the loop.
    duel->_winCount = 10;
    // Key down and key up fall in different frames, so the game gets one frame with the key held
    // and one with it released.
    auto press = [&](const char* key) {
      w.world.input().KeyDown(key);
      w.Frame();
      w.world.input().KeyUp(key);
      w.Frame();
    };
    for (int move = 0; move < 4; ++move) {
      ASSERT_TRUE(w.RunUntil([&] { return Lit(*duel) != nullptr; }, 5)) << c.scene;
      // Taken before either key, so the same number shows that the wrong arrow added nothing and
      // that the right key added exactly one.
      const int before = duel->_successMove;
      // Move 0 answers to Left and the other move to Right; the two presses below derive the wrong
      // and the right arrow from this.
      const bool first = duel->_currentMove == 0;
      press(first ? "Right" : "Left");  // the other prompt's arrow
      EXPECT_EQ(duel->_successMove, before) << c.scene << ": the arrow of the prompt that is out";
      // The wrong arrow must leave the prompt lit, not just uncounted. The two frames it took cost
      // little of the prompt, as they pass in slow motion.
      ASSERT_NE(Lit(*duel), nullptr);
      // Even moves use the prompt's own arrow and odd ones Space, so four moves try each way
      // twice.
      press(move % 2 ? "Space" : (first ? "Left" : "Right"));
      EXPECT_EQ(duel->_successMove, before + 1) << c.scene << " move " << move;
    }
  }
}

TEST(Duels, TheBoxingMatchReportsAWinFourSecondsLaterAndALossOnlyWhenTheDefeatPanelIsLeft) {
  for (const bool win : {true, false}) {
    MinigameWorld w("MG_Boxing");
    // The event manager sits on an object outside the minigame's root, so it can still be asked
    // after the minigame has removed itself.
    auto* events = w.world.CreateObject("Events")->AddComponent<GameEvents::EventManager>();
    auto* boxing = w.Find<minigames::MG_Boxing>("Boxing");
    ASSERT_NE(boxing, nullptr);
    boxing->_winCount = 1;
    boxing->_loseCount = 1;
    boxing->ReachCheckPoint = false;
    boxing->RefreshEnv = false;
    ASSERT_TRUE(w.RunUntil([&] { return Lit(*boxing) != nullptr; }, 5));
    if (win) {
      Lit(*boxing)->OnClick();
      const double won = w.world.clock().gameTime();
      // The root's disappearance marks the report. The limit of 6 seconds leaves room above the
      // four of kWinDelay, and the next check pins the exact delay.
      ASSERT_TRUE(w.RunUntil([&] { return w.world.FindByPath("Boxing") == nullptr; }, 6));
      EXPECT_NEAR(w.world.clock().gameTime() - won, minigames::MG_Boxing::kWinDelay, 2 * kFrame);
      EXPECT_TRUE(events->IsExistEvent("e1_ball_returned"));
    } else {
      ASSERT_TRUE(w.RunUntil([&] { return boxing->phase() == MG_Duel::Phase::Lost; }, 10));
      EXPECT_TRUE(w.world.FindByPath("Boxing/GameOver")->activeSelf()) << "the defeat panel shows at once";
      // About five seconds, longer than the win's delay, so a loss that closed itself on the same
      // timer would be noticed here.
      for (int i = 0; i < 150; ++i) w.Frame();
      ASSERT_NE(w.world.FindByPath("Boxing"), nullptr) << "a loss waits for the player";
      // One frame after this call the root is gone, so boxing is not used again below.
      boxing->OnContinueClick();
      w.Frame();
      EXPECT_EQ(w.world.FindByPath("Boxing"), nullptr);
      EXPECT_FALSE(events->IsExistEvent("e1_ball_returned")) << "a loss raises no event";
    }
  }
}

TEST(Duels, TheCafeNetReportsItsWinWhenTheRoomsWinAnimationEndsAndItsLossFromTheDefeatPanel) {
  for (const bool win : {true, false}) {
    MinigameWorld w("MG_Cafenet");
    auto* events = w.world.CreateObject("Events")->AddComponent<GameEvents::EventManager>();
    auto* cafe = w.Find<minigames::MG_Cafenet>("CafeNet");
    platform::Image* light = w.Find<platform::Image>("CafeNet/Light");
    ASSERT_NE(cafe, nullptr);
    cafe->_winCount = 1;
    cafe->_loseCount = 1;
    cafe->ReachCheckPoint = false;
    ASSERT_TRUE(w.RunUntil([&] { return Lit(*cafe) != nullptr; }, 5));
    // The room's light follows the duel: the normal colour while it is undecided, then the winning
    // or losing colour as soon as it is decided.
    EXPECT_EQ(light->color, cafe->_normalColor);
    if (win) {
      Lit(*cafe)->OnClick();
      EXPECT_EQ(light->color, cafe->_winColor);
      ASSERT_TRUE(w.RunUntil([&] { return w.world.FindByPath("CafeNet") == nullptr; }, 5))
          << "the room's Win animation ends with EndAdditive(true)";
      EXPECT_TRUE(events->IsExistEvent("e1_cafenet_duel_won"));
    } else {
      ASSERT_TRUE(w.RunUntil([&] { return cafe->phase() == MG_Duel::Phase::Lost; }, 10));
      EXPECT_EQ(light->color, cafe->_loseColor);
      // Unlike the boxing match, which shows its panel at once, the café holds it back for
      // kGameOverDelay; checking that it is hidden first gives the later check its meaning.
      EXPECT_FALSE(w.world.FindByPath("CafeNet/GameOver")->activeSelf());
      // The cast cuts off a part frame, and the two extra frames make up for that and for the
      // frame in which the panel appears.
      for (int i = 0; i < static_cast<int>(minigames::MG_Cafenet::kGameOverDelay / kFrame) + 2; ++i) w.Frame();
      EXPECT_TRUE(w.world.FindByPath("CafeNet/GameOver")->activeSelf()) << "two seconds later";
      cafe->OnContinueClick();  // does nothing: the panel's button reports
      w.Frame();
      ASSERT_NE(w.world.FindByPath("CafeNet"), nullptr);
      // Clicked through the Button component, so that what is connected to the panel's button is
      // tested, not a method called in its place.
      w.world.FindByPath("CafeNet/GameOver/Panel/Continue")->GetComponent<platform::Button>()->OnPointerClicked();
      w.Frame();
      EXPECT_EQ(w.world.FindByPath("CafeNet"), nullptr);
      EXPECT_FALSE(events->IsExistEvent("e1_cafenet_duel_won"));
    }
  }
}

TEST(Duels, AWinWhoseEventIsAlreadyThereDoesNotRaiseItAgain) {
  MinigameWorld w("MG_Boxing");
  auto* events = w.world.CreateObject("Events")->AddComponent<GameEvents::EventManager>();
  w.Frame();
  events->AddEvent("e1_ball_returned", false);
  auto* boxing = w.Find<minigames::MG_Boxing>("Boxing");
  boxing->ReachCheckPoint = false;
  boxing->RefreshEnv = false;
  // Called directly, with no duel played: only the report is under test, and the event is already
  // in the list when it runs.
  boxing->EndAdditive(true);
  boxing->EndAdditive(true);  // a second end has no effect
  w.Frame();
  // An exact count is needed, since IsExistEvent would be just as true if the event had been added
  // twice.
  EXPECT_EQ(std::count(events->Events.begin(), events->Events.end(), "e1_ball_returned"), 1);
}

// ---------------------------------------------------------------- the following camera

TEST(CameraFollow, TheViewStaysInsideTheWorldAndTheLeftBoundIsTestedFirst) {
  // An empty world is enough here, since the camera, its follower and the target are all built by
  // hand.
  platform::World world{MinigameWorld::Options()};
  platform::Object* camObject = world.CreateObject("Cam");
  auto* camera = camObject->AddComponent<platform::Camera>();
  camera->orthographicSize = 2;  // half width 2 × 16/9 = 3.556
  auto* follow = camObject->AddComponent<minigames::CameraFollow>();
  follow->cam = platform::ComponentRef<platform::Camera>(camera);
  follow->offset = {1, 0.5f, 0};
  // The follower has its halfWidth after this frame; the bounds cases below rest on it.
  world.RunFrame(kFrame);
  const float half = 2 * 16.0f / 9.0f;
  ASSERT_NEAR(follow->halfWidth, half, 1e-4);
  struct Case {
    float minX, maxX, followed, expected;
  };
  // In the last two rows the world is 4 wide and the view about 7.1, so both edges cannot fit.
  // Followed -1 plus offset 1 aims at 0, past the left bound, and gives 3.556, which the right
  // test does not change again. Followed 3 aims at 4: the left edge, 0.444, is inside, the right
  // one is not, and the result is 4 - 3.556 = 0.444.
  const Case cases[] = {
      {0, 20, 10, 11},                   // inside: the followed x plus the offset
      {0, 20, -5, half},                 // left of the world: the view's left edge on minX
      {0, 20, 30, 20 - half},            // right of it: the right edge on maxX
      {0, 4, -1, half},                  // a world narrower than the view: left target to minX + half
      {0, 4, 3, 4 - half},               // ... any other to maxX − half
  };
  for (const Case& c : cases) {
    follow->minX = c.minX;
    follow->maxX = c.maxX;
    const platform::Vec3 t = follow->Target({c.followed, 2, 0});
    EXPECT_NEAR(t.x, c.expected, 1e-4) << "followed " << c.followed << " in [" << c.minX << ", " << c.maxX << "]";
    // The bounds act on x alone: y stays at the followed 2 plus the offset 0.5 in each case, and z
    // is held at -10 whatever the target's z.
    EXPECT_NEAR(t.y, 2.5f, 1e-5);
    EXPECT_EQ(t.z, -10);
  }
  // Each frame covers the fraction followSpeed × frame time of the way, and never overshoots.
  platform::Object* target = world.CreateObject("Target");
  target->transform().position = {5, 0, 0};
  follow->player = platform::ObjectRef(target);
  // Bounds this wide never clamp, so the two steps below measure only the speed of following.
  follow->minX = -100;
  follow->maxX = 100;
  camObject->transform().position = {0, 0.5f, -10};
  world.RunFrame(kFrame);
  // The goal is 5 plus the offset 1, so 6 away from the camera at 0. With a speed of 6 and a frame
  // of 1/30 s the fraction is 0.2, and the first step covers 1.2.
  EXPECT_NEAR(camObject->transform().position.x, 6 * (6 * kFrame), 1e-4);
  follow->followSpeed = 1000;
  world.RunFrame(kFrame);
  // A speed of 1000 would make the fraction about 33; it is held to 1, so the camera lands on 6
  // instead of flying past it.
  EXPECT_NEAR(camObject->transform().position.x, 6, 1e-4);
}

// ---------------------------------------------------------------- the dog runner

struct Runner : MinigameWorld {
  Minigame_Dog_System* system = nullptr;
  explicit Runner(uint64_t seed = 1) : MinigameWorld("Minigame_Dog", seed) {
    system = Find<Minigame_Dog_System>("DogRun/System");
  }
  Minigame_Dog_Button* jump() { return system->_jumpButton.Get(); }
  Minigame_Dog_Button* duck() { return system->_cookyButton.Get(); }
  // Looks at the buttons themselves and not at the system's state, so tests can compare the two.
  // Null means that no prompt is lit.
  Minigame_Dog_Button* lit() {
    if (jump()->isTiming) return jump();
    if (duck()->isTiming) return duck();
    return nullptr;
  }
  float heroX() { return system->_base->GetPlayerPos().x; }
  bool WaitForPrompt() { return RunUntil([&] { return lit() != nullptr; }, 30); }
  // Clears obstacles by pressing each lit prompt until `n` are cleared.
  void Clear(int n) {
    while (system->_obstacleReached < n) {
      // A failed ASSERT returns from Clear alone, which ends this loop but not the calling test.
      ASSERT_TRUE(WaitForPrompt());
      lit()->OnClick();
    }
  }
};

TEST(DogRunner, AMissedPromptGoesOutExactlyWhenTheHeroRunsIntoTheObstacle) {
  for (const uint64_t seed : {1u, 2u, 3u}) {
    Runner r(seed);
    ASSERT_NE(r.system, nullptr);
    ASSERT_TRUE(r.WaitForPrompt());
    EXPECT_EQ(r.system->State(), Minigame_Dog_System::TimeState::SlowMotion);
    EXPECT_DOUBLE_EQ(r.scale(), 0.1);
    const Minigame_Dog_Button* prompt = r.lit();
    // Both moments are taken in game time, each at the first frame that shows it, and stay empty
    // until then.
    std::optional<double> out, impact;
    // Up to 20 real seconds, about two game seconds in slow motion; the loop stops as soon as both
    // moments are known.
    for (int i = 0; i < 30 * 20 && !(out && impact); ++i) {
      r.Frame();
      const double now = r.world.clock().gameTime();
      if (!out && !prompt->isTiming) out = now;
      if (!impact && r.system->lost()) impact = now;
    }
    ASSERT_TRUE(out && impact) << "seed " << seed;
    // The same clock runs both: they part by no more than one physics step.
    EXPECT_NEAR(*out, *impact, platform::Clock::kPhysicsStep + 1e-6) << "seed " << seed;
    EXPECT_TRUE(r.world.FindByPath("DogRun/Canvas/GameOver")->activeSelf());
    EXPECT_EQ(r.system->_base->GetSpeed(), 0) << "the rig stops";
    EXPECT_DOUBLE_EQ(r.scale(), 1.0);
    EXPECT_EQ(r.system->CurrentStateGame, Minigame_Dog_System::GameState::Normal);
  }
}

TEST(DogRunner, ATapOnThePromptThatIsNotAwaitedIsIgnored) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    Runner r(seed);
    ASSERT_TRUE(r.WaitForPrompt());
    // The awaited move depends on the obstacle drawn, so it is read from the system and the other
    // button is chosen from it. Several seeds are tried for the same reason.
    const bool jumpAwaited = r.system->CurrentStateGame == Minigame_Dog_System::GameState::WaitForJump;
    Minigame_Dog_Button* wrong = jumpAwaited ? r.duck() : r.jump();
    wrong->OnClick();           // not lit: nothing
    // Raising the event directly goes round the button's own check for being lit, so only the
    // system's check stands between this call and a wrong move.
    wrong->OnClickEvent.Raise();  // and the handler checks the state itself
    EXPECT_EQ(r.system->_obstacleReached, 0) << "seed " << seed;
    EXPECT_DOUBLE_EQ(r.scale(), 0.1);
    EXPECT_NE(r.lit(), nullptr);
    // A jump or a duck switches the player's collider off for a while, so a collider still on
    // shows that neither has begun.
    EXPECT_TRUE(r.system->_base->_playerCollider->enabled()) << "no jump or duck happened";
  }
}

TEST(DogRunner, UpAndDownPressTheLitPromptAsATapDoesAndJumpFreelyOnlyInDevelopmentBuilds) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    Runner r(seed);
    auto press = [&](const char* key) {
      r.world.input().KeyDown(key);
      r.Frame();
      r.world.input().KeyUp(key);
      r.Frame();
    };
    ASSERT_TRUE(r.WaitForPrompt());
    const bool jump = r.system->CurrentStateGame == Minigame_Dog_System::GameState::WaitForJump;
    press(jump ? "Up" : "Down");
    EXPECT_EQ(r.system->_obstacleReached, 1) << "seed " << seed << ": the key cleared the obstacle";
    EXPECT_EQ(r.lit(), nullptr);
    EXPECT_DOUBLE_EQ(r.scale(), 1.0);
    // Once the hero is solid again, a key with no prompt lit:
    ASSERT_TRUE(r.RunUntil([&] { return r.system->_base->_playerCollider->enabled(); }, 3));
    press("Up");
    EXPECT_EQ(r.system->_obstacleReached, 1) << "a free key never counts";
#ifdef NDEBUG
    EXPECT_TRUE(r.system->_base->_playerCollider->enabled()) << "a player's build has no free jump";
#else
    EXPECT_FALSE(r.system->_base->_playerCollider->enabled()) << "a development build jumps freely";
#endif
  }
}

TEST(DogRunner, TheNextObstacleIsThreeOrFourSecondsOfRunningAheadWhenTheLastHasGoneBehind) {
  Runner r(7);
  // High enough that the run is not won before eight obstacles have been placed.
  r.system->_winCount = 100;
  int placed = 0;
  bool sawThree = false, sawFour = false;
  std::vector<platform::Vec3> before;
  // Positions are noted before the first frame and not again after it, so the first obstacle's
  // placement shows up as a change on the loop's first pass and is counted as well.
  for (const auto& o : r.system->_obstacles) before.push_back(o->_transform.Get()->WorldPosition());
  r.Frame();  // the first one is placed at the start
  for (int frames = 0; frames < 30 * 200 && placed < 8; ++frames) {
    // Every lit prompt is pressed at once, so no obstacle ends the run while placements are being
    // collected.
    if (Minigame_Dog_Button* b = r.lit()) b->OnClick();
    const float heroBefore = r.heroX();
    r.Frame();
    for (size_t i = 0; i < r.system->_obstacles.size(); ++i) {
      const platform::Vec3 now = r.system->_obstacles[i]->_transform.Get()->WorldPosition();
      // Obstacles stand still in the world while the hero runs, so any change of x means that this
      // one has just been placed again.
      if (now.x != before[i].x) {
        // Distance divided by speed gives seconds of running: at a speed of 6, an obstacle 18
        // units ahead is 3 s away. The hero's position is from before the frame, and the tolerance
        // of 0.05 s is wider than the one frame, 1/30 s, this may be off.
        const double ahead = (now.x - heroBefore) / r.system->_base->GetSpeed();
        EXPECT_TRUE(std::abs(ahead - 3) < 0.05 || std::abs(ahead - 4) < 0.05) << "placed " << ahead << " s ahead";
        sawThree = sawThree || std::abs(ahead - 3) < 0.05;
        sawFour = sawFour || std::abs(ahead - 4) < 0.05;
        ++placed;
      }
      before[i] = now;
    }
  }
  EXPECT_GE(placed, 8);
  EXPECT_TRUE(sawThree && sawFour) << "both distances are drawn";
}

TEST(DogRunner, TheWinIsDecidedWhenTheLastClearedObstacleHasGoneBehind) {
  Runner r;
  r.system->_winCount = 1;
  r.Clear(1);
  // The cleared obstacle is the one still out.
  Minigame_Dog_Obstacle* cleared = nullptr;
  for (const auto& o : r.system->_obstacles) {
    // The run needs only one obstacle, so the one still out after Clear(1) is the one whose
    // passing decides the win.
    if (o->IsOut()) cleared = o.Get();
  }
  ASSERT_NE(cleared, nullptr);
  const platform::Object* end = cleared->_end.Get();
  const platform::Object* point = cleared->_deactivePointTransform.Get();
  bool passedBefore = false;
  while (r.world.FindByPath("DogRun")) {
    // passedBefore still holds the value from before the last frame. If it is true and the root is
    // still there, the win has come too late, so one frame is all the run gets after the obstacle
    // has passed.
    ASSERT_FALSE(passedBefore) << "the run went on after the last obstacle passed behind";
    // Behind means that the obstacle's _end has reached or crossed the deactivation point on x. It
    // is sampled before the frame, so it describes what the system finds when that frame runs.
    passedBefore = end->WorldPosition().x <= point->WorldPosition().x;
    EXPECT_FALSE(r.system->won() && !passedBefore) << "won before the obstacle went behind";
    r.Frame();
  }
  EXPECT_TRUE(r.log.Contains("OnEnd: True"));
}

TEST(DogRunner, LosingAndPressingContinueReportsFalseAndRaisesNoEvent) {
  Runner r;
  auto* events = r.world.CreateObject("Events")->AddComponent<GameEvents::EventManager>();
  // Nothing is pressed here, so the first obstacle the hero meets ends the run.
  ASSERT_TRUE(r.RunUntil([&] { return r.system->lost(); }, 60));
  r.system->OnContinueClick();
  r.Frame();
  EXPECT_EQ(r.world.FindByPath("DogRun"), nullptr);
  EXPECT_TRUE(r.log.Contains("OnEnd: False"));
  EXPECT_FALSE(events->IsExistEvent("e2_dog_run_won"));
}

}  // namespace
