// The main manager: saved flags on their bare keys, the ways into the story and the workplace
// levels, the coin forwarding with and without a coin system, the sound switches on the mixer.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "../app/run_command.h"
#include "boot_world.h"
#include "core/gameplay.h"
#include "core/main_manager.h"
#include "core/story_hooks.h"
#include "core/user_data.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_player.h"

namespace boottest {
namespace {

using core::MainManager;
using core::SceneEnum;

// Every test here starts from a game already booted into the menu, with the manager that boot
// created. A test that needs something saved before the manager starts cannot use this fixture,
// because SetUp boots before the test body runs.
class MainManagerTest : public BootWorld {
 protected:
  void SetUp() override {
    BootFrom("Menu");
    manager = MainManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  float Mixer(const char* parameter) {
    // The checks expect 0 or -80, so a parameter that was never filled in shows up as 1234 and
    // cannot pass for a real level.
    float db = 1234;
    EXPECT_TRUE(manager->BaseMixer.GetFloat(parameter, &db)) << parameter;
    return db;
  }
  std::vector<std::string> LoadsAfterBoot() const {
    auto names = LoadNames();
    // Booting from the menu itself records three loads (Menu, Core, Menu), which are skipped here.
    // It needs at least those three names, so call it only after BootFrom.
    return {names.begin() + 3, names.end()};
  }
  MainManager* manager = nullptr;
};

// Getter and setter are held as std::function so that one loop can drive flags whose accessors are
// different member functions.
struct FlagCase {
  const char* key;
  std::function<bool(const MainManager&)> get;
  std::function<void(MainManager&, bool)> set;
};

// Every flag's key is spelled as its property.
#define FLAG_CASE(name) \
  FlagCase { #name, [](const MainManager& m) { return m.name(); }, [](MainManager& m, bool v) { m.Set##name(v); } }

TEST_F(MainManagerTest, ASecondCopyThatGoesLeavesTheFirstItsPlaceAndItsProbes) {
  // A scene that carries its own manager for a moment must not take the core's away when it goes.
  auto* second = world->CreateObject("SecondManager")->AddComponent<MainManager>();
  // The newest manager takes the Instance() place, so the check after the destroy proves that the
  // place is handed back, not that it was never lost.
  EXPECT_EQ(MainManager::Instance(), second);
  world->Destroy(&second->object());
  // Destroy only marks the object. Without this commit the second manager would still be there for
  // the checks below.
  world->CommitDestroys();
  EXPECT_EQ(MainManager::Instance(), manager);
  for (const char* probe : {"mainManager.TutorialPlayed", "mainManager.MarketPlayingCount",
                            "mainManager.AudioVolume_Musics_Mute", "mainManager.BaseMixer.Music"}) {
    EXPECT_TRUE(world->states().Has(probe)) << probe;
  }
  manager->SetTutorialPlayed(true);
  // Finding the probe by name is not enough, as it could still belong to the manager that went.
  // Setting the flag on the first manager and reading it through the probe ties the two together.
  EXPECT_EQ(world->states().Read("mainManager.TutorialPlayed").AsBool(), true);
}

TEST_F(MainManagerTest, SavedFlagsLiveOnTheirBareKeysAsOneOrZero) {
  const FlagCase cases[] = {
      FLAG_CASE(TutorialPlayed),           FLAG_CASE(IsShowIntro),
      FLAG_CASE(IsFaramarzEnded),          FLAG_CASE(AudioVolume_Musics_Mute),
      FLAG_CASE(AudioVolume_Dialogues_Mute), FLAG_CASE(IsTutorialGamePlayPlayed),
      FLAG_CASE(IsTutorialFlyPlayed),      FLAG_CASE(IsTutorialMusicDevicePlayed),
  };
#undef FLAG_CASE

  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_FALSE(c.get(*manager)) << "absent reads false";
    c.set(*manager, true);
    EXPECT_EQ(store->GetInt(c.key, -1), 1);
    // UserData puts a "-" before its keys, so this entry would appear if a flag were saved through
    // UserData by mistake.
    EXPECT_FALSE(store->HasKey(std::string("-") + c.key)) << "not a user-name key";
    EXPECT_TRUE(c.get(*manager));
    // Writing 2 straight into the store shows two things: the getter reads the store afresh and
    // keeps no copy of the true set above, and it compares with 1 and not with "anything but
    // zero".
    store->SetInt(c.key, 2);
    EXPECT_FALSE(c.get(*manager)) << "only a stored 1 is true";
    c.set(*manager, false);
    EXPECT_EQ(store->GetInt(c.key, -1), 0);
  }
  // This flag stands outside the table because its key begins with a small letter and its setter
  // is not named Set plus the key, so the macro cannot spell it.
  manager->AutoWorkerTest(true);
  EXPECT_EQ(store->GetInt("autoWorker", -1), 1);
  EXPECT_TRUE(manager->AutoWorker());
}

TEST_F(MainManagerTest, TheLastSellerFlagIsTheHighestSetIndex) {
  const struct {
    std::vector<int> set;
    // -1 means no flag is set. {1} gives 1 although index 0 is unset, so a gap does not end the
    // search, and {2, 1} gives 2, so the highest index counts and not the one set last.
    int last;
  } cases[] = {{{}, -1}, {{0}, 0}, {{0, 2}, 2}, {{1}, 1}, {{2, 1}, 2}};
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) {
      // The flags stay in the store from one case to the next. Without this reset the case {1}
      // would still find index 2 from {0, 2} and answer 2.
      manager->SetJavadBuyDone(i, false);
      manager->SetFaridBuyDone(i, false);
    }
    for (int i : c.set) manager->SetJavadBuyDone(i, true);
    EXPECT_EQ(manager->GetLastJavad(), c.last) << ::testing::PrintToString(c.set);
    // This must come before the second seller's flags are set, while only the first seller has
    // any.
    EXPECT_EQ(manager->GetLastFarid(), -1) << "the two sellers' flags are apart";
    for (int i : c.set) manager->SetFaridBuyDone(i, true);
    EXPECT_EQ(manager->GetLastFarid(), c.last);
  }
  // The last case set index 2, so its 1 is still in the store here.
  EXPECT_EQ(store->GetInt(core::UserData::EffectiveKey("JavadBuyDone2"), -1), 1) << "kept through UserData";
  EXPECT_EQ(core::UserData::EffectiveKey("JavadBuyDone2"), "-JavadBuyDone2");
}

TEST_F(MainManagerTest, AWorkplaceWithoutAnEnvironmentIsTheDefaultLevelAndIsCounted) {
  manager->PlayMarketGame();
  // The count is already saved when the call returns, before the level has loaded.
  EXPECT_EQ(store->GetInt("MarketPlayingCount", -1), 1);
  // The scene changes while the page still covers it, so the wait asks for both the new scene and
  // the page's going.
  ASSERT_TRUE(RunUntil([&] { return world->activeSceneName() == "GamePlay_4" && PageGone(); }));
  EXPECT_EQ(LoadsAfterBoot(), std::vector<std::string>{"GamePlay_4"});
  EXPECT_EQ(core::Scenes::CurrentScene(), SceneEnum::GamePlay_4);
  EXPECT_FALSE(manager->MarketGamePlayed) << "no story script asked to be told";
}

// It is registered for exactly as long as it lives. The hooks are handed a bare pointer to it, so
// the destructor must take it back or the next test would reach a dead object.
struct FixedWorkplace : core::WorkplaceSceneProvider {
  SceneEnum scene;
  explicit FixedWorkplace(SceneEnum s) : scene(s) { core::StoryHooks::RegisterWorkplaces(this); }
  ~FixedWorkplace() override { core::StoryHooks::UnregisterWorkplaces(this); }
  SceneEnum CurrentWorkplaceScene() const override { return scene; }
};

TEST_F(MainManagerTest, TheCurrentEnvironmentChoosesTheWorkplace) {
  FixedWorkplace street(SceneEnum::Story_City);
  manager->TutorialEnd();
  EXPECT_TRUE(manager->TutorialPlayed());
  // Ending the tutorial also starts a workplace level, and that start is counted like one from
  // PlayMarketGame.
  EXPECT_EQ(manager->MarketPlayingCount(), 1);
  // Four loads are the three of the boot and the one asked for here.
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 4 && PageGone(); }));
  EXPECT_EQ(LoadsAfterBoot(), std::vector<std::string>{"Story_City"});
}

TEST_F(MainManagerTest, ALevelStartedAfterTheStoryAskedMarksItPlayed) {
  // The request has to come before the level is started. The default-level test above makes the
  // same start without it, and there MarketGamePlayed stays false.
  manager->SetEventForEndMarketGame();
  manager->PlayMarketGame();
  ASSERT_TRUE(RunUntil([&] { return world->activeSceneName() == "GamePlay_4" && PageGone(); }));
  EXPECT_TRUE(manager->MarketGamePlayed);
  EXPECT_TRUE(manager->checkStartMarketGame) << "never cleared";
}

TEST_F(MainManagerTest, TheLevelsMenuButtonGoesBackToTheStoryNotTheMenu) {
  manager->PlayMarketGame();
  ASSERT_TRUE(RunUntil([&] { return world->activeSceneName() == "GamePlay_4" && PageGone(); }));
  auto* level = world->FindComponent<core::Gameplay>();
  ASSERT_NE(level, nullptr);
  level->LoadMainMenu();
  // Five loads: three from the boot, then the level, then the story.
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 5 && PageGone(); }));
  EXPECT_EQ(LoadsAfterBoot(), (std::vector<std::string>{"GamePlay_4", "Story_City"}));
}

TEST_F(MainManagerTest, PlayStoryWithoutAnEpisodeListGoesToTheStreetAndLetsTheCarsBeHeard) {
  // The cars are muted first so that the 0 read after PlayStory is a change PlayStory made and not
  // the level they already had.
  manager->MuteCars();
  EXPECT_FLOAT_EQ(Mixer("Car"), -80);
  manager->PlayStory();
  EXPECT_FLOAT_EQ(Mixer("Car"), 0);
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 4 && PageGone(); }));
  EXPECT_EQ(LoadsAfterBoot(), std::vector<std::string>{"Story_City"});
}

// A provider that answers nullopt is a different case from having no provider: without one
// PlayStory falls back to Story_City, with this one it loads nothing.
struct NoEpisodes : core::EpisodeSceneProvider {
  NoEpisodes() { core::StoryHooks::RegisterEpisodes(this); }
  ~NoEpisodes() override { core::StoryHooks::UnregisterEpisodes(this); }
  std::optional<SceneEnum> EpisodeScene(int32_t) const override { return std::nullopt; }
};

TEST_F(MainManagerTest, AnEpisodeThatDoesNotExistLoadsNothing) {
  NoEpisodes none;
  manager->SetStoryEpisode(7);
  manager->PlayStory();
  // Something that must not happen can only be checked by giving it time, so thirty frames pass
  // before the list of loads is read.
  Frames(30);
  EXPECT_TRUE(LoadsAfterBoot().empty());
  EXPECT_EQ(world->activeSceneName(), "Menu");
}

TEST_F(MainManagerTest, GoingToTheEpisodeListSetsTheFlagAndLoadsTheMenu) {
  manager->GoToMenu_SelectEpisode();
  EXPECT_TRUE(manager->GoToEpisodes);
  ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 4 && PageGone(); }));
  EXPECT_EQ(LoadsAfterBoot(), std::vector<std::string>{"Menu"});
}

// A real balance, so forwarding is seen through what it does to the coins.
struct Purse : core::CoinService {
  int32_t coins = 0;
  // One entry for each purchase refused, holding the showStoreNotEnough value that came with it.
  std::vector<bool> storeOffers;
  Purse() { core::StoryHooks::RegisterCoins(this); }
  ~Purse() override { core::StoryHooks::UnregisterCoins(this); }
  void UseCoin(int32_t coin, bool showStoreNotEnough, std::function<void(bool)> onResult) override {
    // A price equal to the balance is still covered. A refused purchase leaves the coins
    // untouched.
    const bool enough = coin <= coins;
    if (enough) coins -= coin;
    if (!enough) storeOffers.push_back(showStoreNotEnough);
    onResult(enough);
  }
  bool AddCoin(int32_t coin, bool mute) override {
    // A muted add is not counted, so the balance rises only if the manager passes mute as false.
    if (!mute) coins += coin;
    return true;
  }
};

TEST_F(MainManagerTest, CoinsGoThroughTheCoinSystemAndWithoutOneNothingIsBought) {
  std::vector<bool> answers;
  manager->UseCoin(10, [&](bool ok) { answers.push_back(ok); });
  manager->AddCoin(50);  // dropped, logged
  EXPECT_EQ(answers, std::vector<bool>{false}) << "answered once, false";

  // From here on there is a coin system. The 50 added before it is not made up for later: the
  // balance after the next add is 50, not 100.
  Purse purse;
  manager->AddCoin(50);
  EXPECT_EQ(purse.coins, 50) << "added unmuted";
  manager->UseCoin(30, [&](bool ok) { answers.push_back(ok); });
  manager->UseCoin(30, [&](bool ok) { answers.push_back(ok); });
  // The first 30 leaves 20 of the 50. The second is refused because 30 is more than 20, so the
  // balance stays at 20 and one shop offer is recorded.
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(purse.coins, 20);
  EXPECT_EQ(purse.storeOffers, std::vector<bool>{true}) << "a short balance offers the shop";
}

TEST_F(MainManagerTest, TheSoundSwitchesSetOnlyTheirOwnMixerParameter) {
  const struct {
    bool music, dialogue;
    // The order of the cases matters too: going from {true, false} to {false, true} shows that a
    // switch turned off brings its parameter back from -80 to 0.
    float musicDb, dialogueDb;
  } cases[] = {{false, false, 0, 0}, {true, false, -80, 0}, {false, true, 0, -80}, {true, true, -80, -80}};
  // Muted beforehand, the Car parameter differs from its open level of 0, so a refresh that wrote
  // to it would be noticed.
  manager->MuteCars();
  for (const auto& c : cases) {
    manager->SetAudioVolume_Musics_Mute(c.music);
    manager->SetAudioVolume_Dialogues_Mute(c.dialogue);
    manager->RefreshAudioMixer();
    EXPECT_FLOAT_EQ(Mixer("Music"), c.musicDb) << c.music << c.dialogue;
    EXPECT_FLOAT_EQ(Mixer("Dialogue"), c.dialogueDb) << c.music << c.dialogue;
    EXPECT_FLOAT_EQ(Mixer("Car"), -80) << "the traffic is left alone";
  }
  manager->UnMuteCars();
  EXPECT_FLOAT_EQ(Mixer("Car"), 0) << "a conversation that started and ended leaves the cars heard";
}

// The street's cars play on this group (ShippedStreet holds every car's sound to it).
TEST_F(MainManagerTest, TheCarsGroupIsHeardOnlyWhileTheCarsAreNotMuted) {
  auto* sound = world->CreateObject("PassingCar")->AddComponent<platform::AudioPlayer>();
  sound->mixerGroup = "MainMixer/Car";
  // At 0 dB the gain stays near 0.8, above the 0.5 limit. At -80 dB the amplitude factor is
  // 0.0001, which leaves about 0.00008, below 0.001.
  sound->volume = 0.8f;
  manager->UnMuteCars();
  EXPECT_GT(sound->effectiveGain(), 0.5f);
  manager->MuteCars();
  EXPECT_LT(sound->effectiveGain(), 0.001f) << "a conversation silences the passing cars";
  manager->UnMuteCars();
  EXPECT_GT(sound->effectiveGain(), 0.5f);
}

// This runs on BootWorld directly because the switch has to be in the store before the boot
// creates the manager.
TEST_F(BootWorld, TheSavedSwitchesAreAppliedWhenTheManagerStarts) {
  store->SetInt("AudioVolume_Musics_Mute", 1);
  BootFrom("Menu");
  float music = 1234, dialogue = 1234;
  ASSERT_TRUE(MainManager::Instance()->BaseMixer.GetFloat("Music", &music));
  ASSERT_TRUE(MainManager::Instance()->BaseMixer.GetFloat("Dialogue", &dialogue));
  EXPECT_FLOAT_EQ(music, -80);
  EXPECT_FLOAT_EQ(dialogue, 0);
}

TEST_F(MainManagerTest, StoreLinksFollowTheTargetStore) {
  EXPECT_EQ(MainManager::StoreURLFor(core::TargetStore::Myket), "https://myket.test/page");
  EXPECT_EQ(MainManager::StoreURLFor(core::TargetStore::CafeBazaar), "https://bazaar.test/page");
  EXPECT_EQ(manager->GetStoreURL(), MainManager::StoreURLFor(core::kTargetStore));
  // A value that names neither store gives an empty link.
  EXPECT_EQ(MainManager::StoreURLFor(static_cast<core::TargetStore>(5)), "");
}

TEST_F(MainManagerTest, RatingWithoutAnOpenerOnTheSystemFailsQuietly) {
  // No opener can be found: each store's way of opening the page answers false, nothing throws.
  const char* saved = ::getenv("PATH");
  // The value is copied because the pointer from getenv may no longer hold it once setenv has
  // changed the variable. The checks below are EXPECTs, so a failing one still goes on to the line
  // that puts PATH back.
  const std::string path = saved ? saved : "";
  ::setenv("PATH", "/nonexistent-kucheh-path", 1);
  EXPECT_FALSE(MainManager::OpenRateWindowFor(core::TargetStore::Myket));
  EXPECT_FALSE(MainManager::OpenRateWindowFor(core::TargetStore::CafeBazaar));
  EXPECT_FALSE(MainManager::OpenRateWindowFor(static_cast<core::TargetStore>(5)));
  ::setenv("PATH", path.c_str(), 1);
}

// Two runs of the game on one save: what the first sets, the second reads back.
TEST(MainManagerAcrossRuns, AFlagSetInOneRunIsReadByTheNext) {
  // A folder of its own: other builds of the suite may run this test at the same time.
  testsupport::TempFolder folder("kucheh-across-runs");
  const auto save = folder / "save.db";
  // Every command below gets this same suffix. The leading space keeps it apart from the arguments
  // it is appended to.
  const std::string settings = " --settings " + save.string();

  auto first = apptest::RunKucheh("--headless --script " + apptest::Data("boot/scripts/mute_music.json") + settings);
  ASSERT_EQ(first.code, 0) << first.out;
  auto tutorial = apptest::RunKucheh("prefs get TutorialPlayed" + settings);
  EXPECT_EQ(tutorial.code, 0) << tutorial.out;
  EXPECT_EQ(tutorial.out, "1\n");
  auto all = apptest::RunKucheh("prefs list" + settings);
  // The list prints key, type and value separated by tabs, so this one search checks all three.
  EXPECT_NE(all.out.find("AudioVolume_Musics_Mute\tint\t1"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("-TutorialPlayed"), std::string::npos) << "bare keys, not user keys\n" << all.out;

  // The second run is a new process, so the save file is what carries the flags over to it. The
  // exit code tells whether its script succeeded.
  auto second = apptest::RunKucheh("--headless --script " + apptest::Data("boot/scripts/read_back.json") + settings);
  EXPECT_EQ(second.code, 0) << second.out;
}

}  // namespace
}  // namespace boottest
