// The cargo terminal's security stations: what each accepts, the inspection's timing, the pay of
// a re-typed package, a dangerous find, the tutorial's fixed outcome, and the stations' voices.

#include <gtest/gtest.h>

#include "level_world.h"
#include "levels/item_checker.h"
#include "levels/item_reciever.h"
#include "levels/mover.h"
#include "levels/station_voice.h"
#include "tutorial/tut_manager.h"

namespace {

using leveltest::LevelWorld;
using levels::ItemType;
using levels::SuspiciousItemChecker;
using levels::UnknownItemChecker;

// Plays the cargo terminal level and checks its two security stations by their visible results. A
// test puts a package in the worker's hands with Carry, asks a station CanInteract, calls
// OnInteract, and moves time on with Seconds before reading the package, the wallet and the active
// scene objects. The second argument of LevelWorld says whether the level's tutorial is already
// done, which changes what the stations offer and what they give back. Outcomes that depend on a
// draw are checked as ranges, or by trying several seeds.
TEST(SecurityStations, AnUnknownPackagePaysItsFirstDrawAndTheInspectionsDraw) {
  LevelWorld level("GamePlay_3", true);
  auto* scanner = level.Get<UnknownItemChecker>("Scanner");
  auto* mover = level.Get<levels::Mover>("Worker");
  level.Carry(ItemType::unknown, 33);
  ASSERT_TRUE(scanner->CanInteract());
  scanner->OnInteract();
  EXPECT_FALSE(mover->canMove) << "the worker waits at the station";
  EXPECT_TRUE(level.Active("Scanner/FillBar"));
  // The two waits close in on the end of the inspection: it still runs at 1.1 seconds and is over
  // by 1.3.
  level.Seconds(1.1);
  EXPECT_TRUE(scanner->inspecting());
  level.Seconds(0.2);
  EXPECT_FALSE(scanner->inspecting());
  EXPECT_TRUE(mover->canMove);
  EXPECT_FALSE(level.Active("Scanner/FillBar"));
  EXPECT_TRUE(level.Active("Scanner/Bubble"));
  ASSERT_TRUE(level.player().HasItem());
  const ItemType now = level.package().Type();
  ASSERT_TRUE(now == ItemType::type1 || now == ItemType::type2 || now == ItemType::type3)
      << "never one of the catalogue's last two entries";
  const int32_t pay = level.package().CoinAmount();
  // The inspection adds its own draw of 10 to 19 coins to the 33 the package came with, so the pay
  // lies between 43 and 52.
  EXPECT_GE(pay, 33 + 10);
  EXPECT_LT(pay, 33 + 20);

  // The new type is drawn, so the shelf that takes it can only be picked now.
  const std::string shelf = now == ItemType::type1 ? "ShelfBlue" : now == ItemType::type2 ? "ShelfOrange" : "ShelfRed";
  auto* reciever = level.Get<levels::ItemReciever>(shelf);
  ASSERT_TRUE(reciever->CanInteract());
  reciever->OnInteract();
  EXPECT_EQ(level.player().playerWallet()->roundIncome, pay);
  EXPECT_FALSE(level.Active("Scanner/Bubble")) << "the bubble goes with the next order";
}

TEST(SecurityStations, TheWrongPackageShowsTheStationsCrossAndStaysWithTheWorker) {
  LevelWorld level("GamePlay_3", true);
  auto* scanner = level.Get<UnknownItemChecker>("Scanner");
  auto* check = level.Get<SuspiciousItemChecker>("BombCheck");
  level.Carry(ItemType::type2, 40);
  ASSERT_TRUE(scanner->CanInteract()) << "after the tutorial any package is offered";
  scanner->OnInteract();
  EXPECT_TRUE(level.Active("Scanner/Error"));
  EXPECT_FALSE(scanner->inspecting());
  // Compares addresses: the refused package is still the same object in the worker's hands, not a
  // copy or a replacement.
  EXPECT_EQ(level.player().GetCurrentItem(), &level.package());
  ASSERT_TRUE(check->CanInteract());
  check->OnInteract();
  EXPECT_TRUE(level.Active("BombCheck/Error"));
  // No time passes between the two refusals, so this one wait covers both crosses.
  level.Seconds(2.1);
  EXPECT_FALSE(level.Active("Scanner/Error"));
  EXPECT_FALSE(level.Active("BombCheck/Error"));
  EXPECT_EQ(level.package().Type(), ItemType::type2);
  EXPECT_EQ(level.player().playerWallet()->roundIncome, 0);
}

TEST(SecurityStations, ADangerousPackageIsPaidTwoPointTwoSecondsAfterTheInspectionStarts) {
  // Seeds whose station draw finds the package dangerous do so on every run; look for one.
  bool found = false;
  for (int attempt = 0; attempt < 8 && !found; ++attempt) {
    LevelWorld level("GamePlay_3", true);
    // The seed goes in before the package is carried and inspected, so that every draw after this
    // point is the same on each run. The attempts use seeds 100 to 107.
    level.world->random().Seed(100 + attempt);
    auto* check = level.Get<SuspiciousItemChecker>("BombCheck");
    level.Carry(ItemType::suspicious, 61);
    int orders = 0;
    level.player().OnItemDelivered.Connect([&] { ++orders; });
    ASSERT_TRUE(check->CanInteract());
    check->OnInteract();
    level.Seconds(1.25);
    // By 1.25 seconds a safe package has been given another type. Empty hands, or a package still
    // marked suspicious, therefore mean a dangerous find.
    if (level.player().HasItem() && level.package().Type() != ItemType::suspicious) continue;  // found safe
    found = true;
    EXPECT_TRUE(level.Active("BombCheck/Bubble"));
    EXPECT_EQ(level.player().playerWallet()->roundIncome, 0) << "not yet paid";
    level.Seconds(0.8);
    EXPECT_EQ(level.player().playerWallet()->roundIncome, 0);
    // The waits add up to 1.25 + 0.8 = 2.05 seconds without pay and 2.25 seconds with it, which
    // puts the payment between those two moments.
    level.Seconds(0.2);
    // A dangerous package pays just the 61 it was carried with; the inspection adds nothing,
    // unlike for a safe one.
    EXPECT_EQ(level.player().playerWallet()->roundIncome, 61);
    EXPECT_FALSE(level.player().HasItem()) << "it never reaches a shelf";
    EXPECT_EQ(orders, 1);
    EXPECT_TRUE(level.Get<levels::Mover>("Worker")->canMove);
  }
  EXPECT_TRUE(found) << "no seed of eight found the package dangerous";
}

TEST(SecurityStations, ASafeSuspiciousPackageComesBackRetypedWithBothPays) {
  bool found = false;
  for (int attempt = 0; attempt < 8 && !found; ++attempt) {
    LevelWorld level("GamePlay_3", true);
    level.world->random().Seed(200 + attempt);
    auto* check = level.Get<SuspiciousItemChecker>("BombCheck");
    level.Carry(ItemType::suspicious, 50);
    check->OnInteract();
    level.Seconds(1.25);
    // Counts on a dangerous package having left the worker's hands by now. One still held would go
    // on to the type check below and fail it.
    if (!level.player().HasItem()) continue;  // found dangerous
    found = true;
    const ItemType now = level.package().Type();
    EXPECT_TRUE(now == ItemType::type1 || now == ItemType::type2 || now == ItemType::type3);
    // The 50 carried plus the inspection's smallest draw of 10.
    EXPECT_GE(level.package().CoinAmount(), 60);
    EXPECT_TRUE(level.Get<levels::Mover>("Worker")->canMove);
  }
  EXPECT_TRUE(found);
}

TEST(SecurityStations, BeforeTheTerminalsTutorialIsDoneTheSuspiciousCheckOffersNothing) {
  LevelWorld level("GamePlay_3", false);
  level.Carry(ItemType::suspicious, 50);
  EXPECT_FALSE(level.Get<SuspiciousItemChecker>("BombCheck")->CanInteract());
  // Marks the tutorial done while the level is running. The station must give its new answer at
  // once, so the stored value has to be looked up when it is asked, not remembered from the
  // level's start.
  level.store->SetInt("GamePlay_3", 1);
  EXPECT_TRUE(level.Get<SuspiciousItemChecker>("BombCheck")->CanInteract());
}

TEST(SecurityStations, WhileTheTutorialIsPendingTheScannerTakesOnlyUnknownAndAlwaysGivesEntryOne) {
  LevelWorld level("GamePlay_3", false);
  auto* scanner = level.Get<UnknownItemChecker>("Scanner");
  auto* tut = level.Get<tutorial::TutManager>("Tutorial");
  level.Carry(ItemType::type1, 30);
  EXPECT_FALSE(scanner->CanInteract());
  // Several rounds, because a single right type could also come from a lucky draw.
  for (int round = 0; round < 3; ++round) {
    level.Carry(ItemType::unknown, 30);
    ASSERT_TRUE(scanner->CanInteract());
    // Step 6 is expected as soon as the station has offered itself, before OnInteract is called.
    // The inspection then moves the tutorial on to the station's own myDialogueIndex.
    EXPECT_EQ(tut->currentTextIndex, 6);
    scanner->OnInteract();
    level.Seconds(1.3);
    EXPECT_EQ(level.package().Type(), ItemType::type2) << "entry 1 of the inspected catalogue";
    EXPECT_EQ(tut->currentTextIndex, scanner->myDialogueIndex);
    EXPECT_TRUE(level.Active("Canvas/Tutorial"));
  }
}

TEST(SecurityStations, AStationsChanceDecidesWhetherItSpeaksAndItNeverRepeatsItself) {
  platform::Random random(3);
  const std::vector<std::string> clips{"audio/ScannerBeep1", "audio/ScannerBeep2"};
  std::string last;
  // With a chance of 0 nothing is played and `last` stays as it was, so a silent call does not
  // count as the clip last heard.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(levels::PlayStationClip(random, nullptr, clips, 0, last));
  EXPECT_TRUE(last.empty());
  std::string previous;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(levels::PlayStationClip(random, nullptr, clips, 100, last));
    // With two clips and no repeats the station must alternate between them. The first round
    // compares against an empty name and passes by itself.
    ASSERT_NE(last, previous);
    previous = last;
  }
  EXPECT_FALSE(levels::PlayStationClip(random, nullptr, {}, 100, last)) << "nothing to say";
  std::string single;
  // With a single clip the rule against repeats has to give way, or the station would fall silent
  // after its first line.
  EXPECT_TRUE(levels::PlayStationClip(random, nullptr, {"audio/Alarm1"}, 100, single));
  EXPECT_TRUE(levels::PlayStationClip(random, nullptr, {"audio/Alarm1"}, 100, single)) << "one clip says itself again";
}

}  // namespace
