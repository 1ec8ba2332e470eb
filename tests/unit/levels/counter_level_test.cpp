// Javad's counter, played through its components: deliveries right and wrong, the tutorial's
// refusals, the countdown, the panels that stop time and the hold buttons.

#include <gtest/gtest.h>

#include "level_world.h"
#include "levels/item_checker.h"
#include "levels/item_reciever.h"
#include "levels/move_button.h"
#include "levels/mover.h"
#include "levels/order.h"
#include "levels/timer.h"
#include "levels/ui_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_loader.h"
#include "platform/ui/text.h"
#include "tutorial/tut_manager.h"

namespace {

using leveltest::LevelWorld;
using levels::ItemType;

// Taken from the shelf's own constants, so the tests check which tint is chosen and keep holding
// if a colour is retuned.
constexpr platform::Color kGreen = levels::ItemReciever::kRightTint, kRed = levels::ItemReciever::kWrongTint,
                          kWhite = levels::ItemReciever::kPlainTint;

// Reads the colour afresh from the shelf's "Label" child on each call. The tests call it after
// CanInteract or OnInteract, since asking a shelf whether it takes a package also tints its label.
platform::Color LabelTint(LevelWorld& level, const std::string& shelf) {
  return level.Get<platform::SpriteRenderer>(shelf + "/Label")->color;
}

// Scene data names a component's kind with "type": a package's kind and a station's are
// authored as "itemType", and a clone (which writes the component out and reads it back) keeps both.
TEST(CounterLevel, APackagesAndAStationsKindAreAuthoredAsItemTypeAndSurviveAClone) {
  platform::World world;
  std::string error;
  // Both components carry the two keys side by side: "type" picks the component to build and
  // "itemType" fills its field. The package uses type2 and the station suspicious, so a value
  // landing on the wrong component would show.
  auto entry = platform::Json::Parse(R"({"name": "Counter", "components": [
      {"type": "GameItem", "itemType": "type2", "coinAmount": 30},
      {"type": "UnknownItemChecker", "itemType": "suspicious"}]})", &error);
  ASSERT_TRUE(entry) << error;
  platform::LoadContext ctx("inline.json");
  platform::SceneLoader::Built built;
  // Build takes an array of objects, so the single parsed entry is wrapped in a one-item list. The
  // result hangs under no parent until Attach puts it below the stage.
  ASSERT_TRUE(platform::SceneLoader::Build(world, platform::Json(platform::Json::Items{*entry}), ctx, built, true))
      << ctx.firstError();
  platform::Object* stage = world.CreateObject("Stage");
  world.Attach(built.roots, stage->sceneHandle(), stage);
  platform::Object* counter = built.roots.front();
  // The list is evaluated before the first pass, so the clone is already made when the loaded
  // object is checked. A refused clone comes back null and must stop the test before it is
  // dereferenced.
  for (platform::Object* o : {counter, world.Clone(*counter)}) {
    ASSERT_NE(o, nullptr) << "the clone was refused";
    SCOPED_TRACE(o == counter ? "as loaded" : "cloned");
    ASSERT_NE(o->GetComponent<levels::GameItem>(), nullptr);
    EXPECT_EQ(o->GetComponent<levels::GameItem>()->Type(), ItemType::type2);
    EXPECT_EQ(o->GetComponent<levels::GameItem>()->CoinAmount(), 30);
    ASSERT_NE(o->GetComponent<levels::UnknownItemChecker>(), nullptr);
    EXPECT_EQ(o->GetComponent<levels::UnknownItemChecker>()->type, ItemType::suspicious);
  }
}

TEST(CounterLevel, ARightDeliveryPaysAndAWrongOneShowsTheCrossForTwoSecondsAndPaysNothing) {
  LevelWorld level("GamePlay_4", true);
  auto* red = level.Get<levels::ItemReciever>("ShelfRed");
  // Counts right and wrong deliveries alike, which is why 2 is expected after one of each.
  int orders = 0;
  level.player().OnItemDelivered.Connect([&] { ++orders; });

  // The level may start with coins in the save, so later checks compare with this reading and not
  // with a fixed sum.
  const double balance = level.world->states().Read("coins").AsNumber();
  level.Carry(ItemType::type3, 45);
  ASSERT_TRUE(red->CanInteract());
  EXPECT_EQ(LabelTint(level, "ShelfRed"), kGreen);
  red->OnInteract();
  EXPECT_EQ(level.player().playerWallet()->roundIncome, 45);
  EXPECT_EQ(level.world->states().Read("coins").AsNumber(), balance + 45) << "banked at once";
  EXPECT_EQ(LabelTint(level, "ShelfRed"), kWhite);
  EXPECT_FALSE(level.Active("ShelfRed/Error"));

  // With the tutorial done, a wrong package is still accepted by CanInteract and only tinted red.
  // OnInteract then settles it: the income stays 45 and does not become 75.
  level.Carry(ItemType::type1, 30);
  ASSERT_TRUE(red->CanInteract());
  EXPECT_EQ(LabelTint(level, "ShelfRed"), kRed);
  red->OnInteract();
  EXPECT_EQ(level.player().playerWallet()->roundIncome, 45) << "a wrong delivery pays nothing";
  EXPECT_EQ(level.world->states().Read("coins").AsNumber(), balance + 45);
  EXPECT_FALSE(level.player().HasItem()) << "the package is gone all the same";
  EXPECT_EQ(orders, 2) << "and a new order is drawn";
  EXPECT_TRUE(level.package().object().activeSelf());
  EXPECT_TRUE(level.Active("ShelfRed/Error"));
  // 1.9 and then 0.2 seconds bracket the two-second cross, with a tenth to spare on each side so
  // that frame length does not decide the result.
  level.Seconds(1.9);
  EXPECT_TRUE(level.Active("ShelfRed/Error"));
  level.Seconds(0.2);
  EXPECT_FALSE(level.Active("ShelfRed/Error"));
}

// A delivery's pay is one stored change; when the disk refuses it, the level neither banks nor
// counts it, the core's notice says that progress is not saved, and the round's end pays what
// was kept.
TEST(CounterLevel, PayTheSaveRefusesIsNeitherBankedNorCountedAndTheNoticeSaysSo) {
  LevelWorld level("GamePlay_4", true);
  auto* red = level.Get<levels::ItemReciever>("ShelfRed");
  const double balance = level.world->states().Read("coins").AsNumber();
  level.Carry(ItemType::type3, 45);
  red->OnInteract();
  // The disk fills only after a first delivery went through. The expected 45 then tells a refused
  // second payment apart from both a lost first one (0) and a wrongly counted second one (95).
  level.disk->full = true;
  level.Carry(ItemType::type3, 50);
  red->OnInteract();
  level.Frames(1);
  EXPECT_EQ(level.player().playerWallet()->roundIncome, 45);
  EXPECT_EQ(level.world->states().Read("coins").AsNumber(), balance + 45);
  EXPECT_TRUE(level.world->states().Read("messageBox.open").AsBool());
  EXPECT_EQ(level.world->states().Read("save.refusals").AsNumber(), 1);

  // Running the time out by hand ends the round on the next frame, without playing two minutes.
  level.Get<levels::Timer>("UI")->timeRemaining = 0;
  level.Frames(1);
  EXPECT_EQ(level.Get<platform::Text>("Canvas/GameOver/Panel/Income")->text, "45");
  // The disk is still full here, so the 45 in the store must come from the first delivery's own
  // change and not from a write at the round's end.
  EXPECT_EQ(level.store->GetInt("-Coin", 0), balance + 45);
}

TEST(CounterLevel, WhileTheTutorialIsPendingAShelfRefusesAnotherKindAndAfterItCountsItWrong) {
  {
    // The inner block destroys this world before the next one is built. Both halves bring the same
    // package to the same shelf, so only the tutorial flag differs.
    LevelWorld level("GamePlay_4", false);
    auto* orange = level.Get<levels::ItemReciever>("ShelfOrange");
    level.Carry(ItemType::type3, 40);
    EXPECT_FALSE(orange->CanInteract()) << "the tutorial's red package is refused by the orange shelf";
    EXPECT_EQ(LabelTint(level, "ShelfOrange"), kWhite);
  }
  LevelWorld level("GamePlay_4", true);
  auto* orange = level.Get<levels::ItemReciever>("ShelfOrange");
  level.Carry(ItemType::type3, 40);
  ASSERT_TRUE(orange->CanInteract());
  orange->OnInteract();
  EXPECT_EQ(level.player().playerWallet()->roundIncome, 0);
  EXPECT_TRUE(level.Active("ShelfOrange/Error"));
}

TEST(CounterLevel, TheCountdownStandsInTheTutorialAndShowsEveryFiftiethStep) {
  {
    LevelWorld level("GamePlay_4", false);
    level.Seconds(3);
    EXPECT_FLOAT_EQ(level.Get<levels::Timer>("UI")->timeRemaining, 120);
    EXPECT_EQ(level.Get<platform::Text>("Canvas/Top/Time")->text, "02:00");
  }
  LevelWorld level("GamePlay_4", true);
  auto* timer = level.Get<levels::Timer>("UI");
  auto* shown = level.Get<platform::Text>("Canvas/Top/Time");
  // Line the step counter up with a display, then count steps by hand.
  level.RunUntil([&] { return timer->number % 50 == 0; });
  const float before = timer->timeRemaining;
  timer->OnPhysicsStep();
  // A text that Format cannot produce, so any write during the next 49 steps is noticed even if
  // the shown time would be the same.
  shown->SetText("untouched");
  for (int i = 0; i < 49; ++i) timer->OnPhysicsStep();
  EXPECT_EQ(shown->text, "untouched");
  timer->OnPhysicsStep();
  EXPECT_EQ(shown->text, levels::Timer::Format(timer->timeRemaining));
  EXPECT_LT(timer->timeRemaining, before);
}

TEST(CounterLevel, TimeFormatsAsWholeMinutesAndSeconds) {
  // Fractions are cut, not rounded: 119.99 is 119 whole seconds, shown as 01:59. Below zero the
  // display stays at 00:00, and 605 splits into 10 minutes and 5 seconds.
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{120, "02:00"}, {119.99f, "01:59"}, {61, "01:01"}, {59.5f, "00:59"}, {0.4f, "00:00"}, {0, "00:00"},
               {-1, "00:00"}, {605, "10:05"}};
  for (const Case& c : cases) EXPECT_EQ(levels::Timer::Format(c.seconds), c.shown) << c.seconds;
}

TEST(CounterLevel, AtZeroTheGameOverPanelComesUpOnceStopsTimeAndShowsTheRoundIncome) {
  LevelWorld level("GamePlay_4", true);
  level.Carry(ItemType::type1, 37);
  // Pays for the carried package directly, with no shelf involved, so the panel has an income of
  // 37 to show.
  level.player().IncreaseCoins();
  level.Get<levels::Timer>("UI")->timeRemaining = 0;
  level.Frames(1);
  EXPECT_TRUE(level.Active("Canvas/GameOver"));
  EXPECT_EQ(level.Get<platform::Text>("Canvas/GameOver/Panel/Income")->text, "37");
  EXPECT_EQ(level.world->clock().holdReasons(), std::vector<std::string>{"game-over panel"});
  const double gameTime = level.world->clock().gameTime();
  // Frames go on running while the panel holds the clock, so equal game time proves the hold and
  // not merely an idle world.
  level.Seconds(1);
  EXPECT_EQ(level.world->clock().gameTime(), gameTime);

  level.Get<levels::UIManager>("UI")->OnRestartButtonClicked();
  EXPECT_TRUE(level.world->clock().holdReasons().empty()) << "time runs again before the reload";
  // The reload is over once the fourth load is in the history and the black page is gone. Some of
  // the new round may pass meanwhile, hence a check above 119 and not for exactly 120.
  EXPECT_TRUE(level.RunUntil([&] { return level.world->loadHistory().size() == 4 && !level.Active("Core/BlackPage/Black"); }));
  EXPECT_GT(level.Get<levels::Timer>("UI")->timeRemaining, 119) << "a fresh round";
  EXPECT_FALSE(level.Active("Canvas/GameOver"));
}

TEST(CounterLevel, PausingStopsTheCountdownAndTheHoldButtonsUntilResumed) {
  LevelWorld level("GamePlay_4", true);
  auto* ui = level.Get<levels::UIManager>("UI");
  auto* timer = level.Get<levels::Timer>("UI");
  auto* right = level.Get<levels::MoveButton>("Canvas/Right");
  ui->OnPauseButtonClicked();
  EXPECT_TRUE(level.Active("Canvas/PausePanel"));
  const float left = timer->timeRemaining;
  const float x = level.Find("Worker")->WorldPosition().x;
  // The button goes down during the pause and is never released. The worker must stand until
  // resume and then walk without a second press.
  right->Press();
  level.Seconds(1);
  EXPECT_EQ(timer->timeRemaining, left);
  EXPECT_EQ(level.Find("Worker")->WorldPosition().x, x);
  ui->OnResumeButtonClicked();
  level.Seconds(0.5);
  EXPECT_LT(timer->timeRemaining, left);
  EXPECT_GT(level.Find("Worker")->WorldPosition().x, x);
}

TEST(CounterLevel, AnArrowRunIntoItsLimitStaysDeadUntilPressedAgainWhileTheOtherStillWorks) {
  LevelWorld level("GamePlay_4", true);
  auto* left = level.Get<levels::MoveButton>("Canvas/Left");
  auto* right = level.Get<levels::MoveButton>("Canvas/Right");
  auto* mover = level.Get<levels::Mover>("Worker");
  platform::Object* worker = level.Find("Worker");
  left->Press();
  level.Seconds(3);
  // The tenth allows for the worker stopping slightly short of the limit.
  EXPECT_LE(worker->WorldPosition().x, mover->MinXMove() + 0.1f);
  EXPECT_FALSE(left->canMoveLeft);
  const float atLimit = worker->WorldPosition().x;
  level.Seconds(0.5);
  EXPECT_EQ(worker->WorldPosition().x, atLimit) << "held at the limit, the worker stands";
  // The order matters: letting go and walking right leaves the limit, and only the new press
  // afterwards brings the left arrow back to life. The sign of scale.x shows the facing, 1 for
  // right and -1 for left.
  left->Release();
  right->Press();
  level.Seconds(0.5);
  EXPECT_GT(worker->WorldPosition().x, atLimit);
  EXPECT_EQ(worker->transform().scale.x, 1);
  right->Release();
  left->Press();
  level.Seconds(0.2);
  EXPECT_EQ(worker->transform().scale.x, -1) << "pressed again, the left arrow walks and turns the worker";
}

TEST(CounterLevel, TheCounterDrawsFromItsCatalogueAndHandsThePackageOver) {
  LevelWorld level("GamePlay_4", true);
  auto* order = level.Get<levels::Order>("Counter");
  // Repeated draws make an entry outside the catalogue or a pay outside 30 to 59 likely to
  // surface. Each draw refills the same package object, so it is read again every time.
  for (int i = 0; i < 30; ++i) {
    order->SelectAnItem();
    const ItemType t = level.package().Type();
    ASSERT_TRUE(t == ItemType::type1 || t == ItemType::type2 || t == ItemType::type3);
    const int32_t pay = level.package().CoinAmount();
    ASSERT_GE(pay, 30);
    ASSERT_LT(pay, 60);
  }
  ASSERT_TRUE(order->CanInteract());
  order->OnInteract();
  // Compares addresses: the player holds the counter's own package, not a copy of it.
  EXPECT_EQ(level.player().GetCurrentItem(), &level.package());
  EXPECT_FALSE(order->CanInteract()) << "full hands take nothing more";
}

}  // namespace
