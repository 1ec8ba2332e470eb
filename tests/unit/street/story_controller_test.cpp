// The story controller's own rules: the freeze stack, the pause and its hold on game time, the
// environment volume, the broken time machine's button, the purchase page's answers, the task board, the ambient fades and the
// grey blend.

#include <gtest/gtest.h>

#include <functional>

#include "conversation/conversation_system.h"
#include "core/core.h"
#include "core/main_manager.h"
#include "core/scenes.h"
#include "core/story_hooks.h"
#include "platform/audio/audio_player.h"
#include "platform/camera/grey_effect.h"
#include "platform/object.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "text/persian_lang.h"
#include "street/controller/bw_effect.h"
#include "street/controller/run_hint.h"
#include "street/controller/story_black_loading.h"
#include "street/controller/street_parts.h"
#include "street/controller/story_ambient_sfx.h"
#include "street/controller/story_gameplay.h"
#include "street/controller/story_input.h"
#include "street/controller/story_pause.h"
#include "street/controller/story_shop_page.h"
#include "street/controller/story_task_board.h"
#include "street/environment/story_sky.h"
#include "ui/message_box.h"
#include "../support/test_wallet.h"
#include "../support/frames.h"

namespace {

using street::Story_GamePlay;
using State = Story_GamePlay::CharacterState;

using testsupport::Wallet;

// Checks the story controller and the parts around it by calling them directly and reading freeze
// depth, hidden controls, held game time, volumes and steps run. This street joins the controller
// to its controls and pause page by hand with its start switched off, while StartingStreet below
// brings in the real template and lets the start run in the first frame. Small doubles for the
// character, the camera and the scene on top register with StreetParts when made and leave it when
// destroyed, so a test must create them before the call that needs them.
struct StoryStreet {
  platform::World world;
  Story_GamePlay* story = nullptr;
  street::Story_Input* input = nullptr;
  street::Story_Pause* pause = nullptr;

  StoryStreet() {
    platform::Object* root = world.CreateObject("Story");
    story = root->AddComponent<Story_GamePlay>();
    story->SetEnabled(false);  // its start brings up the core; these tests drive it directly
    platform::Object* controls = world.CreateObject("Controls", root);
    input = controls->AddComponent<street::Story_Input>();
    platform::Object* page = world.CreateObject("Pause", root);
    pause = page->AddComponent<street::Story_Pause>();
    pause->_object = platform::ObjectRef(page);
    // Switched off after its component is added, because an active page would count as an open
    // pause.
    page->SetActive(false);
    // The start does not run here, so the references the tests rely on are set by hand.
    story->_input = platform::ComponentRef<street::Story_Input>(input);
    story->_pause = platform::ComponentRef<street::Story_Pause>(pause);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
  }
};

// Each freeze adds one to a depth and each release takes one away: after three freezes and two
// releases the depth is 1, so the state is still Freeze and the controls stay hidden until the
// third.
TEST(StoryController, FreezesNestAndOnlyTheLastReleaseBringsTheControlsBack) {
  StoryStreet s;
  for (int i = 0; i < 3; ++i) s.story->FreezeCharacter();
  EXPECT_EQ(s.story->freezeDepth(), 3u);
  EXPECT_TRUE(s.input->IsHide);
  for (int i = 0; i < 2; ++i) {
    s.story->UnFreeze();
    EXPECT_EQ(s.story->CurrentChracterState, State::Freeze) << "after release " << i + 1;
    EXPECT_TRUE(s.input->IsHide);
  }
  s.story->UnFreeze();
  EXPECT_EQ(s.story->CurrentChracterState, State::Free);
  EXPECT_FALSE(s.input->IsHide);
  // The state is also published by name, and has to follow the field.
  EXPECT_EQ(s.world.states().Read("story.characterState"), platform::Json("Free"));
  s.story->UnFreeze();  // one too many: nothing changes, the controls stay
  EXPECT_EQ(s.story->CurrentChracterState, State::Free);
  EXPECT_FALSE(s.input->IsHide);
}

// A walk key's press and release, as the character hears them.
class HeldKeys : public street::StoryCharacter {
 public:
  // Registered for exactly as long as it lives; the destructor takes it out, so StreetParts keeps
  // no pointer to a character that has gone.
  HeldKeys() { street::StreetParts::Register(static_cast<street::StoryCharacter*>(this)); }
  ~HeldKeys() override { street::StreetParts::Unregister(static_cast<street::StoryCharacter*>(this)); }
  platform::Object& Body() override { return *body; }
  void Activate(platform::Vec3) override {}
  void SetForward(bool) override {}
  void StopWalking() override { left = right = false; }
  void DropHeldDirections() override { left = right = false; }
  void MoveToPos(float, std::function<void()>) override {}
  void LeftDown() override { left = true; }
  void LeftUp() override { left = false; }
  void RightDown() override { right = true; }
  void RightUp() override { right = false; }
  // Stays null in the key test, so nothing on that path may ask for Body().
  platform::Object* body = nullptr;
  bool left = false, right = false;
};

TEST(StoryController, AWalkKeyLetGoDuringAFreezeStopsTheCharacterAndAPressDuringItDoesNot) {
  StoryStreet s;
  HeldKeys keys;
  // Set by hand, since the start that would free the character does not run; the presses below
  // count only while it is free.
  s.story->CurrentChracterState = State::Free;
  s.input->OnClickLeft_Down();
  s.input->OnClickRight_Down();
  ASSERT_TRUE(keys.left && keys.right);
  s.story->FreezeCharacter();
  // A release has to get through although the controls are hidden. Were it swallowed, the
  // character would still hold the key when the freeze ends and walk off with nobody pressing.
  s.input->OnClickLeft_Up();
  s.input->OnClickRight_Up();
  EXPECT_FALSE(keys.left);
  EXPECT_FALSE(keys.right);
  s.input->OnClickLeft_Down();  // the controls are hidden: a press does not walk
  EXPECT_FALSE(keys.left);
  s.story->UnFreeze();
  // The press made while hidden is forgotten and not saved up for the end of the freeze.
  EXPECT_FALSE(keys.left || keys.right);
}

TEST(StoryController, ThePauseHoldsGameTimeUntilItClosesAndKeepsAFreezeInPlace) {
  StoryStreet s;
  s.story->FreezeCharacter();  // a conversation is playing
  s.story->Pause();
  EXPECT_TRUE(s.pause->IsOpen());
  EXPECT_TRUE(s.world.clock().held());
  EXPECT_EQ(s.world.states().Read("story.paused"), platform::Json(true));
  const double before = s.world.clock().gameTime();
  // Frames still run during the pause, but game time must not move at all, hence the exact
  // comparison.
  s.Frames(5);
  EXPECT_EQ(s.world.clock().gameTime(), before);
  // Closing the page gives back the hold on time and nothing else; the freeze taken before the
  // pause still needs its own release.
  s.pause->OnContinueClick();
  EXPECT_FALSE(s.pause->IsOpen());
  EXPECT_FALSE(s.world.clock().held());
  EXPECT_TRUE(s.input->IsHide) << "the conversation still has the story frozen";
  s.story->UnFreeze();
  EXPECT_FALSE(s.input->IsHide);
  s.Frames(1);
  EXPECT_GT(s.world.clock().gameTime(), before);
}

TEST(StoryController, EscapeOpensThePauseOnceAndLeavingForTheMenuReleasesTheHold) {
  StoryStreet s;
  // True means that the controller used the key. With the page open it returns false, so that the
  // key can go to the page.
  EXPECT_TRUE(s.story->OnBackKey());
  EXPECT_TRUE(s.story->paused());
  EXPECT_FALSE(s.story->OnBackKey()) << "the open page is the back key's to close";
  // Leaves with the page still open, so the hold on game time must be given back here, or the next
  // scene would begin with its clock standing still.
  s.story->LeaveForMenu();
  EXPECT_FALSE(s.world.clock().held());
  EXPECT_FALSE(s.story->paused());
}

TEST(StoryController, TheEnvironmentVolumeRunsFromSilentToItsMaximum) {
  StoryStreet s;
  const struct {
    float f, decibels;
  } cases[] = {{1, -8}, {0.5f, -44}, {0, -80}, {2, -8}, {-1, -80}};
  for (const auto& c : cases) {
    s.story->SetEnvironmentVolume(c.f);
    float decibels = 0;
    ASSERT_TRUE(s.story->EnvironmentMixer.GetFloat("Environment", &decibels));
    EXPECT_FLOAT_EQ(decibels, c.decibels) << "volume " << c.f;
  }
}

struct ShopWorld : StoryStreet {
  street::Story_ShopPage* shop = nullptr;
  ui::MessageBox* box = nullptr;
  platform::Text* title = nullptr;
  platform::Text* price = nullptr;
  ShopWorld() {
    platform::Object* page = world.CreateObject("Shop");
    shop = page->AddComponent<street::Story_ShopPage>();
    shop->_object = platform::ObjectRef(page);
    title = world.CreateObject("Title", page)->AddComponent<platform::Text>();
    price = world.CreateObject("Price", page)->AddComponent<platform::Text>();
    shop->_textTitle = platform::ComponentRef<platform::Text>(title);
    shop->_textPrice = platform::ComponentRef<platform::Text>(price);
    // The words the notice has to show when the balance is too small; the test of the short
    // balance looks for them in the box.
    shop->NotEnoughLine1 = "short";
    platform::Object* boxRoot = world.CreateObject("MessageBox");
    platform::Object* dialog = world.CreateObject("Dialog", boxRoot);
    box = boxRoot->AddComponent<ui::MessageBox>();
    // The box's component sits on the root and opens and closes this child, so it stays active
    // itself while the dialog is hidden.
    box->MyObject = platform::ObjectRef(dialog);
    box->CenterLineText = platform::ComponentRef<platform::Text>(world.CreateObject("Center", dialog)->AddComponent<platform::Text>());
    // Starts closed, so that an open box later on can only have been opened by the page.
    box->Deactive();
  }
};

TEST(StoryController, ThePurchasePageShowsTheItemAndAnswersOnlyOnBuyOrCancel) {
  ShopWorld s;
  Wallet wallet(3000);
  std::vector<bool> answers;
  // A "$" in the item's name becomes a line break, and the price is shown with a comma between
  // thousands.
  s.shop->Ask("", "a$b", 2500, [&](bool r) { answers.push_back(r); });
  EXPECT_EQ(s.title->text, "a\nb");
  EXPECT_NE(s.price->text.find("2,500"), std::string::npos);
  EXPECT_EQ(s.price->text.find("*"), std::string::npos);
  s.shop->OnBuyClick();
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  // 3000 - 2500 = 500: the page takes the coins itself before it answers true.
  EXPECT_EQ(wallet.coins, 500);
  EXPECT_FALSE(s.shop->IsOpen());
  // The wallet could pay this one, so the false answer comes from the cancel and not from the
  // balance; the coins stay at 500.
  s.shop->Ask("", "x", 10, [&](bool r) { answers.push_back(r); });
  s.shop->OnCancelClick();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(wallet.coins, 500);
}

TEST(StoryController, AShortBalanceKeepsThePageOpenAndANoticeSaysWhy) {
  // Having no coin system at all is treated like having too few coins: the same notice, and the
  // page stays open.
  for (bool withCoinSystem : {true, false}) {
    SCOPED_TRACE(withCoinSystem ? "short balance" : "no coin system");
    ShopWorld s;
    // Optional, so that the second pass runs with no wallet in existence; the first one is gone
    // when its pass ends.
    std::optional<Wallet> wallet;
    if (withCoinSystem) wallet.emplace(100);
    int answers = 0;
    s.shop->Ask("", "x", 2500, [&](bool) { ++answers; });
    s.shop->OnBuyClick();
    // No answer yet: whoever asked is still waiting, and the player may yet cancel.
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(s.shop->IsOpen());
    EXPECT_TRUE(s.box->IsOpen());
    EXPECT_EQ(s.box->CenterLineText.Get()->text, "short");
    if (wallet) {
      EXPECT_EQ(wallet->coins, 100);
    }
  }
}

TEST(StoryController, TheTaskBoardShowsEachNewTaskAndHidesItsBackgroundWithoutOne) {
  platform::World world;
  platform::Object* board = world.CreateObject("Board");
  auto* tasks = board->AddComponent<street::Story_TaskBoard>();
  platform::Object* back = world.CreateObject("Back", board);
  tasks->_gradiantObj = platform::ObjectRef(back);
  auto* label = world.CreateObject("Label", board)->AddComponent<platform::Text>();
  tasks->_taskText = platform::ComponentRef<platform::Text>(label);
  const struct {
    const char* task;
    bool background;
  } steps[] = {{"first task", true}, {"second task", true}, {"", false}, {"again", true}};
  for (const auto& step : steps) {
    tasks->SetTask(step.task);
    EXPECT_EQ(label->text, step.task);
    EXPECT_EQ(back->activeSelf(), step.background) << step.task;
  }
  // A mark that a rewrite would wipe out: if it survives, setting the same task again did not
  // touch the label.
  label->SetText("changed by hand");
  tasks->SetTask("again");  // the same task: no dance, nothing changes
  EXPECT_EQ(label->text, "changed by hand");
}

TEST(StoryController, AmbientLoopsFadeToTheChosenKindAndTheSilentOnesStop) {
  platform::World world;
  platform::Object* o = world.CreateObject("Ambient");
  auto* ambient = o->AddComponent<street::Story_AmbientSfx>();
  auto* streetLoop = world.CreateObject("Street", o)->AddComponent<platform::AudioPlayer>();
  auto* homeLoop = world.CreateObject("Home", o)->AddComponent<platform::AudioPlayer>();
  streetLoop->clip = homeLoop->clip = "audio/MenuMusic.wav";
  streetLoop->volume = 0.4f;
  homeLoop->volume = 0;
  // An entry holds the player, its kind and the volume it has when chosen. The street starts at
  // its full 0.4 and the home at 0, so the fade has to run both ways at once.
  ambient->Others = {{platform::ComponentRef<platform::AudioPlayer>(streetLoop), street::Story_AmbientSfx::OtherType::Street, 0.4f},
                     {platform::ComponentRef<platform::AudioPlayer>(homeLoop), street::Story_AmbientSfx::OtherType::Home, 0.7f}};
  world.RunFrame(kFrame);
  ambient->PlayOther(street::Story_AmbientSfx::OtherType::Home);
  // Half of a one-second fade: 0.4 falls to 0.2 and 0 rises to 0.35. The tolerances are a little
  // more than one frame's step, 0.4 / 30 and 0.7 / 30.
  for (int i = 0; i < 15; ++i) world.RunFrame(kFrame);
  EXPECT_NEAR(streetLoop->volume, 0.2f, 0.02f);
  EXPECT_NEAR(homeLoop->volume, 0.35f, 0.03f);
  // Makes 31 frames in all, just past the second, so both volumes have landed exactly on their
  // ends.
  for (int i = 0; i < 16; ++i) world.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(streetLoop->volume, 0);
  // A loop faded to nothing is stopped as well, not left playing silently.
  EXPECT_FALSE(streetLoop->isPlaying());
  EXPECT_FLOAT_EQ(homeLoop->volume, 0.7f);
  EXPECT_TRUE(homeLoop->isPlaying());
}

TEST(StoryController, TheGreyBlendEasesToItsTargetAndStops) {
  platform::World world;
  platform::Object* camera = world.CreateObject("Camera");
  auto* grey = camera->AddComponent<platform::GreyEffect>();
  auto* bw = camera->AddComponent<street::BWEffect>();
  bw->material = platform::ComponentRef<platform::GreyEffect>(grey);
  bw->SetValue(1);
  int frames = 0;
  // The ease slows down as it nears the target, so the loop waits for a distance of 0.01; the
  // limit of 300 frames ends it if the value does not get there.
  while (std::abs(bw->intensity - 1) > 0.01f && frames < 300) {
    world.RunFrame(kFrame);
    ++frames;
  }
  EXPECT_LT(frames, 300);
  const float reached = bw->intensity;
  for (int i = 0; i < 10; ++i) world.RunFrame(kFrame);
  // Exact equality after ten more frames: once it is close enough the value rests and does not
  // creep on.
  EXPECT_EQ(bw->intensity, reached);
  EXPECT_FLOAT_EQ(grey->blend, reached);
}

// A scene played on top that ends when the test says so.
class TopScene : public street::AdditiveScenes {
 public:
  TopScene() { street::StreetParts::Register(this); }
  ~TopScene() override { street::StreetParts::Unregister(this); }
  // Keeps the callback instead of calling it, so the scene goes on until the test ends it.
  void ShowAdditive(const std::string& name, const std::string&, std::function<void(bool)> end) override {
    shown = name;
    ++shows;
    end_ = std::move(end);
  }
  // Needs a ShowAdditive first: calling an empty std::function throws.
  void End(bool done) { end_(done); }
  std::string shown;
  int shows = 0;

 private:
  std::function<void(bool)> end_;
};

TEST(StoryController, ASceneOnTopPlaysBehindTheLoadingPageOverAFrozenQuietStreet) {
  for (bool done : {true, false}) {
    SCOPED_TRACE(done ? "won" : "lost");
    StoryStreet s;
    platform::Object* page = s.world.CreateObject("Loading");
    auto* loading = page->AddComponent<street::Story_BlackLoading>();
    loading->MyObject = platform::ObjectRef(page);
    page->SetActive(false);
    s.story->BlackLoading = platform::ComponentRef<street::Story_BlackLoading>(loading);
    TopScene top;
    std::vector<bool> ended;
    auto volume = [&] {
      float decibels = 0;
      // If the parameter cannot be read the 0 stays, which matches neither of the two volumes
      // expected below.
      s.story->EnvironmentMixer.GetFloat("Environment", &decibels);
      return decibels;
    };
    s.story->PlayAdditive("Minigame_Boxing", "", "", [&](bool e) {
      ended.push_back(e);
      // Checked inside the callback because the order counts: the street must be unfrozen before
      // the caller is told, since the caller may want to move the character at once.
      EXPECT_TRUE(s.story->CanMove()) << "the street is free again when the caller hears";
    });
    // No frame has been run: the page, the freeze, the silence and the scene all follow within the
    // call.
    EXPECT_EQ(top.shown, "Minigame_Boxing");
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(s.story->CanMove());
    EXPECT_FLOAT_EQ(volume(), -80);
    EXPECT_TRUE(ended.empty());
    top.End(done);
    // The caller gets exactly the result the scene ended with, and gets it once.
    EXPECT_EQ(ended, std::vector<bool>{done});
    EXPECT_FALSE(loading->IsShown());
    EXPECT_FLOAT_EQ(volume(), -8);
    EXPECT_EQ(s.story->freezeDepth(), 0u);
  }
}

// The street as the game places it, with the core's parts its start looks for; its start runs
// in the first frame.
struct StartingStreet {
  platform::World world;
  Story_GamePlay* story = nullptr;
  street::Story_BlackLoading* loading = nullptr;
  street::Story_Input* input = nullptr;

  StartingStreet() {
    // The scenes' state is static and outlives a world, so it is cleared before this street is
    // built and again in the destructor, to keep one test from reaching into the next.
    core::Scenes::Reset();
    platform::Object* coreRoot = world.CreateObject("Core");
    coreRoot->AddComponent<core::Core>()->SetEnabled(false);  // its start would load the first scene
    coreRoot->AddComponent<core::MainManager>();
    world.Instantiate("StoryController");
    // The template brings its own controller, page and controls, so they are looked up here
    // instead of being wired by hand.
    story = Story_GamePlay::Instance();
    loading = story->BlackLoading.Get();
    input = story->_input.Get();
  }
  ~StartingStreet() { core::Scenes::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
  }
};

// The street's start frees the character: a freeze taken before it (which nothing will release
// once the street runs) must not keep the controls hidden after the next conversation.
TEST(StoryController, TheStartFreesTheCharacterOfAnyFreezeTakenBeforeIt) {
  StartingStreet s;
  ASSERT_NE(s.story, nullptr);
  ASSERT_FALSE(s.story->started());
  s.story->FreezeCharacter();
  // The start runs in the first of these frames and sets the depth back to 0.
  s.Frames(2);
  ASSERT_TRUE(s.story->started());
  EXPECT_EQ(s.story->freezeDepth(), 0u);
  EXPECT_TRUE(s.story->CanMove());
  EXPECT_FALSE(s.input->IsHide);
  // Shows what a leftover would do: with an old depth of 1, this freeze would make 2 and the
  // release 1, and the controls would stay hidden.
  s.story->FreezeCharacter();  // a conversation
  s.story->UnFreeze();
  EXPECT_TRUE(s.story->CanMove());
  EXPECT_FALSE(s.input->IsHide) << "the controls come back after the conversation";
}

TEST(StoryController, ASceneAskedForBeforeTheStreetStartsPlaysOnceItHasAndItsCallerHears) {
  StartingStreet s;
  ASSERT_NE(s.story, nullptr);
  ASSERT_NE(s.loading, nullptr);
  ASSERT_FALSE(s.story->started());
  TopScene top;
  std::vector<bool> ended;
  // Asked for before the start, which frees the character; the request has to wait for it, or the
  // start would undo the scene's freeze.
  s.story->PlayAdditive("Minigame_Boxing", "", "", [&](bool e) { ended.push_back(e); });
  s.Frames(30);  // the start, then the page's fade to black
  EXPECT_EQ(top.shown, "Minigame_Boxing");
  EXPECT_TRUE(s.loading->IsShown());
  EXPECT_FALSE(s.story->CanMove());
  top.End(true);
  // Time for the page to fade out again; here, unlike in the hand-wired street, the end takes
  // frames.
  s.Frames(30);
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_FALSE(s.loading->IsShown());
  EXPECT_EQ(s.story->freezeDepth(), 0u);
  EXPECT_TRUE(s.story->CanMove());
  EXPECT_FALSE(s.input->IsHide);
  // The page's step was taken when it ran: a late notice of the show's end plays nothing again.
  s.loading->OnEndShow();
  // Still one show: the pending step is used up when it runs.
  EXPECT_EQ(top.shows, 1);
}

// A step run when the page has gone may show it again at once (a zone that refreshes the street
// after its scene on top): the second show plays and ends, and its own hide ends too.
TEST(StoryController, TheLoadingPageShownAgainFromTheEndOfItsHideShowsAndHidesAgain) {
  StartingStreet s;
  ASSERT_NE(s.loading, nullptr);
  // Lets the street's own start finish first, so that it does not interfere with the page while
  // the steps are counted.
  s.Frames(2);
  std::vector<std::string> steps;
  s.loading->Show("", [&] { steps.push_back("black"); }, 0);
  s.Frames(20);
  ASSERT_EQ(steps, std::vector<std::string>{"black"});
  s.loading->Hide([&] {
    steps.push_back("gone");
    // Called from inside the step that ends the hide. The page must have let go of that step
    // before running it; clearing it afterwards would wipe out the new one given here, and "black
    // again" would not come.
    s.loading->Show("", [&] {
      steps.push_back("black again");
      s.loading->Hide([&] { steps.push_back("gone again"); });
    }, 0);
  });
  s.Frames(20);
  EXPECT_EQ(steps, (std::vector<std::string>{"black", "gone", "black again"}));
  // The hide asked for from the second black needs frames of its own, which is why "gone again" is
  // missing from the check before this.
  s.Frames(20);
  EXPECT_EQ(steps, (std::vector<std::string>{"black", "gone", "black again", "gone again"}));
  EXPECT_FALSE(s.loading->IsShown());
  s.loading->OnEndHide();  // a late notice runs no step twice
  EXPECT_EQ(steps.size(), 4u);
}

// The story camera as the sky cycle moves it: which target it follows.
class WatchedCamera : public street::StoryCamera {
 public:
  WatchedCamera() { street::StreetParts::Register(static_cast<street::StoryCamera*>(this)); }
  ~WatchedCamera() override { street::StreetParts::Unregister(static_cast<street::StoryCamera*>(this)); }
  void Follow(platform::Object&) override {}
  // Only notes the target, so the test can tell where the sky cycle sent the camera without any
  // movement.
  void SetTarget(Target t) override { target = t; }
  Target GetTarget() const override { return target; }
  void Init() override {}
  Target target = Target::Character;
};

TEST(StoryController, TheSkyKeyPressedThreeTimesInOneCycleGoesToTheSkyAndBackOnce) {
  using Target = street::StoryCamera::Target;
  StartingStreet s;
  ASSERT_NE(s.story, nullptr);
  WatchedCamera camera;
  auto* sky = s.world.CreateObject("Sky")->AddComponent<street::Story_Sky>();
  s.Frames(2);
  ASSERT_TRUE(s.story->started());
  auto pressC = [&] {
    // Down and up each get a frame, so that every call is a fresh press and not one long hold.
    s.world.input().KeyDown("C");
    s.Frames(1);
    s.world.input().KeyUp("C");
    s.Frames(1);
  };
  pressC();
  EXPECT_EQ(camera.target, Target::Sky);
  EXPECT_TRUE(s.input->IsHide);
  for (int press = 2; press <= 3; ++press) {
    // With the two frames of the press this makes 32 a round, the figure subtracted when the rest
    // of the cycle is worked out below.
    s.Frames(30);  // a second later, still inside the 4.5 s cycle
    pressC();
    EXPECT_EQ(camera.target, Target::Sky) << "press " << press << " during the cycle";
    EXPECT_TRUE(sky->isCycling);
  }
  // 4.5 s after the first press the cycle ends, and only once.
  s.Frames(static_cast<int>(street::Story_Sky::kCycleSeconds / kFrame) - 2 * 32 + 4);
  // At 30 frames a second 4.5 s is 135 frames. Less the 64 of the two later presses and plus 4,
  // this comes about 141 frames after the first press, just past the end.
  EXPECT_FALSE(sky->isCycling);
  EXPECT_EQ(camera.target, Target::Character);
  EXPECT_FALSE(s.input->IsHide);
  // Six seconds more than cover a cycle counted from the second or third press, so an extra end
  // left behind by either would show up here.
  s.Frames(6 * 30);
  EXPECT_EQ(camera.target, Target::Character) << "a later end takes the camera back to the sky";
  EXPECT_FALSE(s.input->IsHide);
  pressC();  // a new cycle after the last one ended
  EXPECT_EQ(camera.target, Target::Sky);
}

// A start of the sky's cycle while one runs joins it: one cycle, each caller told of its end.
TEST(StoryController, ASkyCycleStartedWhileOneRunsJoinsIt) {
  platform::World world;
  auto* sky = world.CreateObject("Sky")->AddComponent<street::Story_Sky>();
  world.RunFrame(kFrame);
  std::vector<int> ended;
  sky->StartCycle([&] { ended.push_back(1); });
  // Two seconds in, so a separate second cycle would not end before 6.5 s.
  for (int i = 0; i < 60; ++i) world.RunFrame(kFrame);
  sky->StartCycle([&] { ended.push_back(2); });
  for (int i = 0; i < 80; ++i) world.RunFrame(kFrame);  // 4.67 s since the first start
  // Both callers hear at the end of the first cycle, in the order in which they started.
  EXPECT_EQ(ended, (std::vector<int>{1, 2}));
  EXPECT_FALSE(sky->isCycling);
  // Runs on to about 8.7 s, beyond the 6.5 s at which a cycle of the second caller's own would
  // have ended.
  for (int i = 0; i < 120; ++i) world.RunFrame(kFrame);
  EXPECT_EQ(ended, (std::vector<int>{1, 2})) << "no second end";
}

TEST(StoryController, ARunHintGoesAfterFiveSecondsAndRaisesItsEventOnce) {
  platform::World world;
  auto* events = world.CreateObject("Events")->AddComponent<GameEvents::EventManager>();
  platform::Object* o = world.CreateObject("Hint");
  auto* hint = o->AddComponent<street::RunHint>();
  platform::Object* shown = world.CreateObject("Picture", o);
  hint->_obj = platform::ObjectRef(shown);
  hint->_endEvent = "e1_run_hint_seen";
  shown->SetActive(false);
  world.RunFrame(kFrame);
  hint->Active();
  EXPECT_TRUE(shown->activeSelf());
  // 140 frames are about 4.67 s; the 15 run later make 155, about 5.17 s, so the five seconds fall
  // between the two checks.
  for (int i = 0; i < 140; ++i) world.RunFrame(kFrame);
  EXPECT_TRUE(shown->activeSelf()) << "still up before five seconds";
  EXPECT_FALSE(events->IsExistEvent("e1_run_hint_seen"));
  for (int i = 0; i < 15; ++i) world.RunFrame(kFrame);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(events->IsExistEvent("e1_run_hint_seen"));
  hint->Active();
  // Ends the second showing at once instead of waiting five seconds; both ways of ending have to
  // respect the event already raised.
  hint->End();  // raised already: not again
  // Compares the whole published list, so a second entry of the same name would fail the test.
  EXPECT_EQ(world.states().Read("story.events"), platform::Json(platform::Json::Items{platform::Json("e1_run_hint_seen")}));
}

// The street's controls with the conversation panels and the time machine's real conversations.
struct TimeMachineStreet : StoryStreet {
  conversation::ConversationSystem* talk = nullptr;
  platform::AudioPlayer* click = nullptr;

  TimeMachineStreet() {
    world.CreateObject("Persian")->AddComponent<text::PersianLang>();
    world.Instantiate("ConversationUI");
    click = input->object().AddComponent<platform::AudioPlayer>();
    click->clip = "audio/Click.wav";
    input->_buttonSfx = platform::ComponentRef<platform::AudioPlayer>(click);
    input->TimeTravelBrokeCons = {"conversations/TimeMachine_Hands", "conversations/TimeMachine_Screw",
                                  "conversations/TimeMachine_Wish", "conversations/TimeMachine_Battery"};
    // The button works only in a free street, and the start that would free it is switched off.
    story->CurrentChracterState = State::Free;
    Frames(1);
    talk = conversation::ConversationSystem::Instance();
  }
  // Taps through the conversation; whether it ended.
  bool TapToTheEnd() {
    // Stops after 900 frames, so that a conversation that does not end gives false instead of a
    // hang.
    for (int i = 0; i < 900 && talk->IsPlaying; ++i) {
      // A tap in the first frame and then in every tenth, which leaves the panel frames to move
      // between taps.
      if (i % 10 == 0) talk->OnClickOnScreen();
      Frames(1);
    }
    return !talk->IsPlaying;
  }
};

TEST(StoryController, TheTimeMachinePlaysOneOfItsConversationsOverAFrozenStreetAndFreesItAfter) {
  TimeMachineStreet s;
  ASSERT_NE(s.talk, nullptr);
  s.input->OnTimeTravelBrokeClick();
  s.Frames(1);
  EXPECT_TRUE(s.click->isPlaying());
  EXPECT_TRUE(s.talk->IsPlaying);
  EXPECT_EQ(s.story->CurrentChracterState, State::Freeze);
  EXPECT_TRUE(s.input->IsHide);
  const platform::Json line = s.world.states().Read("conversation.line");
  ASSERT_TRUE(line.IsString());
  // Which of the four conversations plays is not fixed, so the test asks for some text and not for
  // a particular line.
  EXPECT_NE(line.AsString(), "");

  ASSERT_TRUE(s.TapToTheEnd());
  s.Frames(2);
  EXPECT_EQ(s.story->CurrentChracterState, State::Free);
  // Zero shows that the conversation's freeze was released as often as it was taken.
  EXPECT_EQ(s.story->freezeDepth(), 0u);
  EXPECT_FALSE(s.input->IsHide);
}

TEST(StoryController, TheTimeMachineDoesNothingWhileTheStreetIsFrozenOrItsControlsAreHidden) {
  // The button looks at two things, the character's state and whether the controls are hidden. The
  // last two cases set just one of them each, so neither check can stand in for the other.
  const struct {
    const char* name;
    std::function<void(TimeMachineStreet&)> setUp;
  } cases[] = {
      {"frozen by a scene", [](TimeMachineStreet& s) { s.story->FreezeCharacter(); }},
      {"paused", [](TimeMachineStreet& s) { s.story->Pause(); }},
      {"controls hidden by the sky cycle", [](TimeMachineStreet& s) { s.input->Hide(); }},
      {"state frozen, controls shown", [](TimeMachineStreet& s) { s.story->CurrentChracterState = State::Freeze; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimeMachineStreet s;
    c.setUp(s);
    // Taken after the set-up, since the cases differ: a real freeze has depth 1, while writing the
    // state directly leaves the stack at 0.
    const size_t depth = s.story->freezeDepth();
    s.input->OnTimeTravelBrokeClick();
    s.Frames(2);
    EXPECT_FALSE(s.talk->IsPlaying);
    EXPECT_FALSE(s.click->isPlaying());
    // A refused click must not leave a freeze behind, as no conversation would come to release it.
    EXPECT_EQ(s.story->freezeDepth(), depth);
  }
}

}  // namespace
