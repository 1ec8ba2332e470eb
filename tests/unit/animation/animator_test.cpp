// Animators playing controllers from tests/data/animation/animators: parameters and
// transitions, tracks, events, time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "animation_test_world.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_system.h"
#include "../support/frames.h"

namespace {

using animtest::AnimTestListener;
using animtest::AnimTestVisual;
using platform::Animator;
using platform::Object;

// Plays controllers in a real test world and checks which state, picture values, notes and log
// lines come out. A test builds an object, sets parameters on its animator and then runs frames; a
// frame first judges the transitions, then moves the state's time on, applies tracks and calls
// events. Events call operations on the listener beside the animator, so its notes show which
// events fired and in what order. Most timings rest on frames of 0.125 seconds, which add up
// exactly in binary and let tests name the very frame on which something happens.
class AnimatorTest : public ::testing::Test {
 protected:
  // An object with an animator on `controller`, a picture and an event listener, switched on
  // after its fields are set the way a scene would set them.
  Object* Make(const std::string& controller, const std::string& name = "Thing") {
    Object* o = world.CreateObject(name);
    // Kept off while it is being built, so the picture and the listener are already in place when
    // the animator is switched on.
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    a->controller = controller;
    o->AddComponent<AnimTestVisual>();
    o->AddComponent<AnimTestListener>();
    o->SetActive(true);
    return o;
  }
  // This helper and the two below dereference the result directly, so the object passed in must
  // have that component, as those from Make do.
  static Animator& Anim(Object* o) { return *o->GetComponent<Animator>(); }
  static AnimTestVisual& Visual(Object* o) { return *o->GetComponent<AnimTestVisual>(); }
  static std::vector<std::string>& Notes(Object* o) { return o->GetComponent<AnimTestListener>()->notes; }
  void Frames(int n, double seconds = kEighthSecondFrame) {
    for (int i = 0; i < n; ++i) world.RunFrame(seconds);
  }

  // Declared before the world, so it is constructed first and destroyed last, and it also catches
  // lines written while the world is set up or torn down.
  animtest::LogCapture log;
  platform::World world{animtest::TestWorldOptions()};
};

TEST_F(AnimatorTest, TheWorldHasAnAnimatorSystem) { EXPECT_NE(world.FindSystem<platform::AnimatorSystem>(), nullptr); }

TEST_F(AnimatorTest, EachParameterKindDrivesItsTransition) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* state;
  };
  // The bound itself does not count as above: 0.75 leaves Idle and 0.5 stays. Each "Idle" case
  // other than the first sets something too, to show that the value, and not the act of setting
  // it, makes the transition fire.
  const Case cases[] = {
      {"nothing set", [](Animator&) {}, "Idle"},
      {"bool true", [](Animator& a) { a.SetBool("Flag", true); }, "FlagOn"},
      {"bool set back to false", [](Animator& a) {
         a.SetBool("Flag", true);
         a.SetBool("Flag", false);
       }, "Idle"},
      {"float above", [](Animator& a) { a.SetFloat("Speed", 0.75f); }, "Fast"},
      {"float at the bound is not above", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
      {"float below", [](Animator& a) { a.SetFloat("Speed", -1.0f); }, "Slow"},
      {"int above", [](Animator& a) { a.SetInteger("Count", 3); }, "Many"},
      {"int equal", [](Animator& a) { a.SetInteger("Count", 2); }, "Exact"},
      {"int not equal and below", [](Animator& a) { a.SetInteger("Count", -1); }, "NotTwo"},
      {"int not matching", [](Animator& a) { a.SetInteger("Count", 1); }, "Idle"},
      {"trigger", [](Animator& a) { a.SetTrigger("Go"); }, "Triggered"},
      {"trigger reset before use", [](Animator& a) {
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
       }, "Idle"},
  };
  for (const auto& c : cases) {
    // A world for each case keeps parameters and states of one case from reaching the next.
    platform::World w(animtest::TestWorldOptions());
    Object* o = w.CreateObject(c.what);
    auto* a = o->AddComponent<Animator>();
    a->controller = "animators/Params";
    // The starting state can be read before any frame has run.
    EXPECT_EQ(a->currentStateName(), "Idle");
    c.set(*a);
    // With two frames the expected state must also survive the frame after the transition, so one
    // that was left again at once would show up.
    w.RunFrame(kEighthSecondFrame);
    w.RunFrame(kEighthSecondFrame);
    EXPECT_EQ(a->currentStateName(), c.state) << c.what;
  }
}

// No frame is run between writing and reading: setters take effect at once, not at the next
// update.
TEST_F(AnimatorTest, ParametersReadBackWhatWasSet) {
  Animator& a = Anim(Make("animators/Params"));
  a.SetBool("Flag", true);
  a.SetFloat("Speed", 0.25f);
  a.SetInteger("Count", 7);
  EXPECT_TRUE(a.GetBool("Flag"));
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
  EXPECT_EQ(a.GetInteger("Count"), 7);
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionItFires) {
  Object* o = Make("animators/Params");
  Animator& a = Anim(o);
  a.SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "Triggered");
  EXPECT_FALSE(a.IsTriggerSet("Go"));

  // An "any" transition that may restart its own state: without the trigger being used up it
  // would restart every frame.
  a.SetTrigger("Again");
  Frames(4);
  EXPECT_EQ(a.currentStateName(), "Restarted");
  // Notes are written by an event of the state, so their number tells how often it was entered:
  // once in four frames for one trigger.
  EXPECT_EQ(Notes(o), std::vector<std::string>{"restart"});
  // The state is already "Restarted" here, so the second note proves that this transition may
  // enter its own state again.
  a.SetTrigger("Again");
  Frames(1);
  EXPECT_EQ(Notes(o), (std::vector<std::string>{"restart", "restart"}));
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysSetUntilReset) {
  Animator& a = Anim(Make("animators/Params"));
  a.SetBool("Flag", true);
  // This frame has to come first. It moves the animator to FlagOn; with "Go" set while still in
  // Idle, the trigger could be used up there.
  Frames(1);
  a.SetTrigger("Go");  // FlagOn has no transition on it
  Frames(3);
  EXPECT_TRUE(a.IsTriggerSet("Go"));
  a.ResetTrigger("Go");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
}

// "Alarm" is a bool, so unlike a trigger it stays true and the transition's condition holds on all
// four frames. Only the rule against re-entering the current state keeps it from starting over.
TEST_F(AnimatorTest, AnAnyTransitionDoesNotRestartTheStateItLeadsTo) {
  Object* o = Make("animators/Params");
  Animator& a = Anim(o);
  a.SetBool("Alarm", true);
  Frames(4);
  EXPECT_EQ(a.currentStateName(), "Alarmed");
  EXPECT_EQ(Notes(o), std::vector<std::string>{"alarm"});
  // Four frames of 0.125 give 0.5, so the frame that enters the state already counts towards its
  // time. A restart would have set this back.
  EXPECT_NEAR(a.normalizedTime(), 4 * kEighthSecondFrame, 1e-9);
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionBackUntilThatPartOfTheStateHasPlayed) {
  Animator& a = Anim(Make("animators/ExitTime"));
  a.SetTrigger("Skip");
  // A trigger whose transition is still held back by its exit time is not used up; it waits.
  Frames(3);  // 0.375 of Intro
  EXPECT_EQ(a.currentStateName(), "Intro");
  EXPECT_TRUE(a.IsTriggerSet("Skip"));
  // The fourth frame brings the time to 0.5, but transitions are judged before time moves, so the
  // fifth frame is the first to see it.
  Frames(2);  // checked at 0.5 on the fifth frame
  EXPECT_EQ(a.currentStateName(), "Skipped");
  EXPECT_FALSE(a.IsTriggerSet("Skip"));

  Animator& b = Anim(Make("animators/ExitTime", "Other"));
  // Eight frames of 0.125 make exactly 1.0, the whole of Intro.
  Frames(8);
  EXPECT_EQ(b.currentStateName(), "Intro") << "the end is reached on the eighth frame, the exit checked on the next";
  Frames(1);
  EXPECT_EQ(b.currentStateName(), "Outro");
}

TEST_F(AnimatorTest, PlayJumpsToAStateFromItsStart) {
  Animator& a = Anim(Make("animators/ExitTime"));
  Frames(2);
  // Play changes the state at once and needs neither a transition nor a frame.
  a.Play("Outro");
  EXPECT_EQ(a.currentStateName(), "Outro");
  a.Play("Intro");
  // Going back to Intro starts it from zero; the two frames it played earlier are not resumed.
  EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.0);
  Frames(1);
  EXPECT_NEAR(a.normalizedTime(), kEighthSecondFrame, 1e-9);
}

// An operation takes a single JSON argument: Play a plain string, SetBool an object with the name
// and the value. A bare number cannot say which parameter is meant, so it is refused.
TEST_F(AnimatorTest, SceneDataReachesTheAnimatorThroughItsOperations) {
  Object* o = Make("animators/Fade");
  std::string error;
  ASSERT_TRUE(world.Invoke(*o, "Animator", "Play", platform::Json("FadeOut"), &error)) << error;
  EXPECT_EQ(Anim(o).currentStateName(), "FadeOut");
  platform::Json arg = platform::Json::MakeObject();
  arg.Set("name", "Show");
  arg.Set("value", true);
  ASSERT_TRUE(world.Invoke(*o, "Animator", "SetBool", arg, &error)) << error;
  EXPECT_TRUE(Anim(o).GetBool("Show"));
  EXPECT_FALSE(world.Invoke(*o, "Animator", "SetBool", platform::Json(1), &error)) << "the argument is {name, value}";
}

TEST_F(AnimatorTest, TracksInterpolateOnTheObjectAndItsChild) {
  Object* o = Make("animators/Tracks");
  // The child is added after the animator was switched on but before the first frame, and its
  // tracks must still find it.
  Object* arm = world.CreateObject("Arm", o);
  arm->AddComponent<AnimTestVisual>();
  arm->transform().position.z = 7;
  struct Step {
    int frames;  // more frames to run
    float t;     // where the state then is
    int frame;   // sprite frame expected (held until the next key)
  };
  // The frame counts add up to 2, 4, 5, 8 and 12, and t is that total times 0.125. The last step
  // would be 1.5, but the state holds its end at 1.0. At 0.625 the sprite frame is still the 3
  // from the key at 0.5, while the other tracks have moved on.
  const Step steps[] = {{2, 0.25f, 0}, {2, 0.5f, 3}, {1, 0.625f, 3}, {3, 1.0f, 5}, {4, 1.0f, 5}};
  for (const auto& s : steps) {
    Frames(s.frames);
    EXPECT_FLOAT_EQ(arm->transform().position.x, 2 * s.t) << s.t;
    EXPECT_FLOAT_EQ(arm->transform().position.y, 4 * s.t) << s.t;
    EXPECT_FLOAT_EQ(arm->transform().position.z, 7) << "a key without z leaves z alone";
    EXPECT_FLOAT_EQ(o->transform().scale.x, 1 + 2 * s.t);
    EXPECT_FLOAT_EQ(arm->transform().rotation.z, 90 * s.t);
    const platform::Color c = Visual(arm).color;
    EXPECT_FLOAT_EQ(c.r, 1 - s.t);
    EXPECT_FLOAT_EQ(c.b, s.t);
    EXPECT_FLOAT_EQ(c.a, 1 - s.t);
    EXPECT_EQ(Visual(o).frame, s.frame) << s.t;
  }
}

TEST_F(AnimatorTest, AMissingTrackTargetIsReportedOnceAndTheRestStillPlays) {
  Object* o = Make("animators/Tracks");  // no "Arm" child
  Frames(4);
  // The sprite frame track belongs to the object itself and plays on although the tracks for the
  // child have no target. Four frames pass, yet the log gets one line and not four.
  EXPECT_EQ(Visual(o).frame, 3);
  EXPECT_EQ(log.Count("\"Arm\""), 1);
}

TEST_F(AnimatorTest, TheFadeEndsWithItsEventExactlyOnce) {
  Object* o = Make("animators/Fade");
  Animator& a = Anim(o);
  Frames(2);
  // The picture starts with alpha 1, so the 0 here was written by the animator.
  EXPECT_FLOAT_EQ(Visual(o).color.a, 0);
  a.SetBool("Show", true);
  // The fade lasts 0.5 seconds, four frames, so two frames give alpha 0.5 and two more give 1.
  Frames(2);
  EXPECT_EQ(a.currentStateName(), "FadeIn");
  EXPECT_FLOAT_EQ(Visual(o).color.a, 0.5f);
  EXPECT_TRUE(Notes(o).empty());
  Frames(2);
  EXPECT_FLOAT_EQ(Visual(o).color.a, 1);
  EXPECT_EQ(Notes(o), std::vector<std::string>{"shown"}) << "the end event fires on the frame that reaches it";
  Frames(20);
  EXPECT_EQ(Notes(o), std::vector<std::string>{"shown"}) << "and never again while the state holds";

  a.SetBool("Show", false);
  // Far more frames than the fade needs, so a second "hidden" would have time to appear.
  Frames(30);
  EXPECT_FLOAT_EQ(Visual(o).color.a, 0);
  EXPECT_EQ(Notes(o), (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(AnimatorTest, LoopingStatesCallTheirEventsEveryLoop) {
  struct Case {
    double frame;
    int frames;
    int starts;  // the state loops every 0.25 s (0.5 s at speed 2): event at 0 and at the middle
    int mids;
  };
  // Eight frames of 0.125 cover 1.0 second: starts at 0, 0.25, 0.5, 0.75 and 1.0 make 5, middles
  // at 0.125, 0.375, 0.625 and 0.875 make 4. The other two rows cover 0.9 seconds, which drops the
  // last start. A frame of 0.3 is longer than a whole loop, so events must not be lost or merged
  // when several fall into one frame.
  const Case cases[] = {{0.125, 8, 5, 4}, {0.3, 3, 4, 4}, {0.1, 9, 4, 4}};
  for (const auto& c : cases) {
    platform::World w(animtest::TestWorldOptions());
    Object* o = w.CreateObject("Spinner");
    o->SetActive(false);
    o->AddComponent<Animator>()->controller = "animators/Loop";
    auto* listener = o->AddComponent<AnimTestListener>();
    o->SetActive(true);
    for (int i = 0; i < c.frames; ++i) w.RunFrame(c.frame);
    const auto count = [&](const std::string& n) { return std::count(listener->notes.begin(), listener->notes.end(), n); };
    EXPECT_EQ(count("start"), c.starts) << c.frame;
    EXPECT_EQ(count("mid"), c.mids) << c.frame;
    // Equal totals could hide a wrong order; two equal neighbours would mean an event was skipped,
    // doubled or called out of turn.
    for (size_t i = 1; i < listener->notes.size(); ++i) {
      EXPECT_NE(listener->notes[i], listener->notes[i - 1]) << "events alternate, in time order";
    }
  }
}

// TurnOff switches the object off from inside the animator's own event calls, so the animator has
// to notice this before it calls the next event. The frames that follow add nothing either, as the
// object stays off.
TEST_F(AnimatorTest, AnEventThatSwitchesTheAnimatorOffEndsThatFramesEvents) {
  Object* o = Make("animators/Stop");
  Frames(4);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(Notes(o), std::vector<std::string>{"before"});
}

TEST_F(AnimatorTest, SwitchingOffForgetsStateAndParametersButKeepsWhatWasSetWhileOff) {
  Object* o = Make("animators/Fade");
  Animator& a = Anim(o);
  a.SetBool("Show", true);
  Frames(2);
  // The parameter is already forgotten while the object is off, not only when it comes back.
  o->SetActive(false);
  EXPECT_FALSE(a.GetBool("Show"));
  o->SetActive(true);
  EXPECT_EQ(a.currentStateName(), "Hidden");

  // Because clearing happens on switching off, a value set afterwards survives switching on.
  // Clearing on switching on instead would lose it and leave the animator in "Hidden".
  o->SetActive(false);
  a.SetBool("Show", true);
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(a.currentStateName(), "FadeIn");
}

TEST_F(AnimatorTest, AZeroTimeScaleFreezesAnimatorsUnlessTheyRunInRealTime) {
  Object* scaled = Make("animators/Fade", "Scaled");
  Object* real = Make("animators/Fade", "Real");
  Anim(real).updateInUnscaledTime = true;
  Anim(scaled).SetBool("Show", true);
  Anim(real).SetBool("Show", true);
  // At scale 0 the scaled animator still takes its transition but stays at the first instant of
  // the fade, while the unscaled one plays it to the end.
  world.clock().SetTimeScale(0);
  Frames(8);
  EXPECT_EQ(Anim(scaled).currentStateName(), "FadeIn") << "parameters still choose the state";
  EXPECT_FLOAT_EQ(Visual(scaled).color.a, 0);
  EXPECT_TRUE(Notes(scaled).empty());
  EXPECT_FLOAT_EQ(Visual(real).color.a, 1);
  EXPECT_EQ(Notes(real), std::vector<std::string>{"shown"});
  // Eight frames of 0.125 at half speed are 0.5 seconds, just enough to finish the fade and reach
  // its event.
  world.clock().SetTimeScale(0.5);
  Frames(8);
  EXPECT_EQ(Notes(scaled), std::vector<std::string>{"shown"});
}

TEST_F(AnimatorTest, ContentMistakesAreLoggedOnceAndNothingBreaks) {
  struct Case {
    const char* controller;
    const char* logged;
  };
  const Case cases[] = {
      {"animators/Nope", "Nope"},
      {"animators/Broken", "Broken.json"},
      {"../outside", "not a plain path"},
  };
  for (const auto& c : cases) {
    // A capture for each case starts empty, so the totals below belong to this controller alone.
    animtest::LogCapture local;
    Object* o = Make(c.controller, "Broken");
    Animator& a = Anim(o);
    Frames(3);
    // Without a usable controller, setting a parameter has no effect and must not add a log line:
    // the single line expected below already reports the cause.
    a.SetBool("Show", true);
    EXPECT_FALSE(a.GetBool("Show"));
    EXPECT_EQ(a.currentStateName(), "");
    EXPECT_EQ(local.Count(c.logged), 1) << c.controller;
    EXPECT_EQ(local.lines().size(), 1u) << c.controller;
  }
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreLoggedOnceEach) {
  Object* o = Make("animators/Fade");
  Animator& a = Anim(o);
  for (int i = 0; i < 3; ++i) {
    a.SetBool("Shwo", true);
    // "Show" exists but is a bool, which is reported differently from a name that does not exist
    // at all.
    a.SetFloat("Show", 1.0f);
    a.Play("Nowhere");
  }
  EXPECT_EQ(log.Count("no parameter \"Shwo\""), 1);
  EXPECT_EQ(log.Count("\"Show\" is a bool, used as a float"), 1);
  EXPECT_EQ(log.Count("no state \"Nowhere\""), 1);
  // Nine faulty calls make three lines, one for each different mistake.
  EXPECT_EQ(log.Count("animators/Fade.json"), 3) << "every line names the controller";
  EXPECT_EQ(a.currentStateName(), "Hidden");
}

}  // namespace
