// The main menu on the real content: its two rooms, the buttons it hides, the episode list's
// locks, ticks and captions with what its buttons start, the options page's switches and
// version line, the credits' scrolling, and the way back from an episode's end.

#include <gtest/gtest.h>

#include "ads/ad_network_main_menu.h"
#include "core/main_manager.h"
#include "menu/menu.h"
#include "menu/menu_select_episode.h"
#include "menu_world.h"
#include "platform/audio/audio_system.h"
#include "platform/system/open_address.h"
#include "online/gifts/phone.h"
#include "promote/promote_system.h"
#include "story/story_data.h"
#include "ui/message_box.h"

namespace menutest {
namespace {

using menu::Menu;

// Boots the real main menu and works it as a player would, by calling the click handlers of its
// pages, then reads the result from the scene objects, the saved values and the named state that
// State returns. A saved story position has to be written before the menu boots, because the
// episode list is built from it. Frames lets a click take effect, and RunUntil waits out scene
// changes until the loading page is gone.
const char* const kSel = "Canvas/SelectEpisode";
const char* const kOpt = "Canvas/Options";

class MenuTest : public MenuWorld {
 protected:
  // These helpers look their object up anew on each call, so no reference is kept across a scene
  // load. They dereference what they find, so the menu must have been booted first.
  Menu& menu() { return *Menu::Instance(); }
  menu::Menu_SelectEpisode& list() { return *Find(kSel)->GetComponent<menu::Menu_SelectEpisode>(); }
  story::Episodes& episodes() { return *story::Episodes::Instance(); }
  ui::MessageBox& box() { return *ui::MessageBox::Instance(); }
  std::string Caption() { return Find(std::string(kSel) + "/Panel/Play/Label")->GetComponent<platform::Text>()->text; }
  // Cards are named from 1 while episodes are counted from 0: Card(0) ends in Episode1.
  std::string Card(int i) { return std::string(kSel) + "/Panel/Episodes/Episode" + std::to_string(i + 1); }
  menu::Menu_SelectEpisode_Button& Button(int i) { return *Find(Card(i))->GetComponent<menu::Menu_SelectEpisode_Button>(); }
  std::string Name(int i) { return episodes().GameEpisodes[i].FarsiName; }
};

TEST_F(MenuTest, StartsOnTheFirstScreenWithEveryPageClosedAndUnbuiltButtonsHidden) {
  BootMenu();
  EXPECT_EQ(State("menu.room"), platform::Json("first"));
  EXPECT_TRUE(Active("Canvas/FirstRoom"));
  EXPECT_FALSE(Active("Canvas/SecondRoom"));
  EXPECT_EQ(State("coins.shown"), platform::Json(false));
  for (const char* page : {kSel, kOpt, "Canvas/Credits"}) EXPECT_FALSE(Active(page)) << page;
  menu().OnFirstScreenClick();
  Frames(1);
  EXPECT_EQ(State("menu.room"), platform::Json("second"));
  EXPECT_TRUE(Active("Canvas/SecondRoom/Buttons/Play"));
  // The balances are shown in the second room only, and not through a page over it.
  EXPECT_EQ(State("coins.shown"), platform::Json(true));
  menu().OnOptionClick();
  Frames(1);
  EXPECT_EQ(State("coins.shown"), platform::Json(false));
  Find(kOpt)->GetComponent<menu::Menu_Options>()->Deactive();
  Frames(1);
  EXPECT_EQ(State("coins.shown"), platform::Json(true));
  for (const char* hidden : {"Phone", "NarvAd", "OtherGame1", "OtherGame2"}) {
    EXPECT_FALSE(Active(std::string("Canvas/SecondRoom/Buttons/") + hidden)) << hidden;
  }
  // The currency shop is in the game: its two doors show; so does the worker's while none is hired.
  for (const char* shown : {"Shop", "Pack", "OfflineWorker"}) EXPECT_TRUE(Active(std::string("Canvas/SecondRoom/Buttons/") + shown)) << shown;
  menu().OnBackToFirstScreenClick();
  Frames(1);
  EXPECT_EQ(State("menu.room"), platform::Json("first"));
  EXPECT_EQ(State("coins.shown"), platform::Json(false));
  EXPECT_FALSE(Active("Canvas/SecondRoom"));
}

TEST_F(MenuTest, EpisodeListShowsLocksTicksAndTheCaptionOfWhereTheStoryStands) {
  struct Case {
    int32_t episode, checkpoint;
    bool locked[3], done[3];
    int captionKind;  // 0 new episode, 1 continue, 2 free play
    int captionEpisode;
  };
  const Case cases[] = {
      {0, 0, {false, true, true}, {false, false, false}, 0, 0},
      {0, 4, {false, true, true}, {false, false, false}, 1, 0},
      {1, 0, {false, false, true}, {true, false, false}, 0, 1},
      {2, 3, {false, false, false}, {true, true, false}, 1, 2},
      {2, 5, {false, false, false}, {true, true, false}, 1, 2},
      {2, 7, {false, false, false}, {true, true, true}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.episode) + ", " + std::to_string(c.checkpoint));
    SavePosition(c.episode, c.checkpoint);
    BootMenu();
    list().Active();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Active(Card(i) + "/Lock"), c.locked[i]) << i;
      EXPECT_EQ(Active(Card(i) + "/Tick"), c.done[i]) << i;
      EXPECT_EQ(Find(Card(i) + "/Name")->GetComponent<platform::Text>()->text, Name(i));
    }
    const std::string& text = c.captionKind == 0 ? list().newEpisodeText
                            : c.captionKind == 1 ? list().contuneEpisodeText
                                                 : list().freePlayText;
    EXPECT_EQ(Caption(), menu::ReplaceStars(text, Name(c.captionEpisode)));
    list().Deactive();
    Restart();
  }
}

TEST_F(MenuTest, LockedEpisodeOnlyExplainsAndAnOpenOneAsksBeforeRestarting) {
  // At episode 1 the first two cards are open and the third is locked, which gives the test one
  // card of each kind.
  SavePosition(1, 1);
  BootMenu();
  list().Active();
  ASSERT_TRUE(Button(2)._isLock);
  Button(2).OnClick();
  EXPECT_TRUE(box().IsOpen());
  EXPECT_TRUE(Active("Core/MessageBox/Dialog/Panel/Ok"));
  EXPECT_FALSE(Active("Core/MessageBox/Dialog/Panel/Yes"));
  box().OnOkClick();
  // A few frames are allowed to pass so that a scene load wrongly started by the click would have
  // time to show.
  Frames(5);
  EXPECT_EQ(Scene(), "Menu");

  Button(0).OnClick();
  ASSERT_TRUE(Active("Core/MessageBox/Dialog/Panel/Yes"));
  box().OnNoClick();
  Frames(5);
  EXPECT_EQ(Scene(), "Menu");
  // Answering No must leave the saved position alone. The default of -1 keeps a missing key from
  // passing for an episode.
  EXPECT_EQ(store->GetInt("-Kucheh_Story_CurrentEpisode", -1), 1);

  Button(0).OnClick();
  box().OnYesClick();
  ASSERT_TRUE(RunUntil([&] { return Scene() == "Story_City" && PageGone(); }));
  EXPECT_EQ(State("story.episode"), platform::Json(0));
  EXPECT_EQ(State("story.checkpoint"), platform::Json(0));
  // Starting the first episode over also empties the list of story events, so nothing from the
  // earlier run is carried in.
  EXPECT_EQ(State("story.events"), platform::Json::MakeArray());
}

TEST_F(MenuTest, PlayButtonStartsANewEpisodeAtItsStartOrContinues) {
  SavePosition(1, 0);
  BootMenu();
  list().Active();
  list().OnClickContune();
  ASSERT_TRUE(RunUntil([&] { return Scene() == "Story_City" && PageGone(); }));
  EXPECT_EQ(State("story.episode"), platform::Json(1));
  EXPECT_EQ(State("story.checkpoint"), platform::Json(0));
  // The whole first episode is replayed, up to its last event.
  const auto& first = story::StoryData::Instance()->Episodes[0].GetAllEvents();
  // The size is asserted first, since taking the last element below needs a list that is not
  // empty.
  ASSERT_EQ(State("story.events").AsArray().size(), first.size());
  EXPECT_EQ(State("story.events").AsArray().back(), platform::Json("e1_knock_heard"));
}

TEST_F(MenuTest, ComingBackFromAnEpisodesEndStartsTheStoryAgainAtOnceAndOnlyOnce) {
  BootMenu();
  core::MainManager::Instance()->GoToMenu_SelectEpisode();
  ASSERT_TRUE(RunUntil([&] { return Scene() == "Story_City" && PageGone(); }));
  // The request is cleared once it has been used, so a later visit to the menu does not start the
  // story again.
  EXPECT_FALSE(core::MainManager::Instance()->GoToEpisodes);
  const auto& loads = world->loadHistory();
  // The last load is the story and the one before it is the menu, which shows that the way back
  // still passes through the menu.
  EXPECT_EQ(loads[loads.size() - 2].name, "Menu");
}

TEST_F(MenuTest, OptionsShowTheSavedSwitchesAndTheOfflineVersion) {
  BootMenu();
  core::MainManager& manager = *core::MainManager::Instance();
  // Muted before the page opens, so the page has to pick up the saved value. The switches run
  // opposite to the mute flags: a muted channel shows its switch off.
  manager.SetAudioVolume_Musics_Mute(true);
  menu().OnOptionClick();
  const std::string music = std::string(kOpt) + "/Panel/Music/Switch";
  EXPECT_FALSE(Find(music)->GetComponent<platform::Toggle>()->isOn);
  EXPECT_TRUE(Find(std::string(kOpt) + "/Panel/Dialogue/Switch")->GetComponent<platform::Toggle>()->isOn);
  EXPECT_EQ(Find(std::string(kOpt) + "/Panel/Version")->GetComponent<platform::Text>()->text,
            "Version: " KUCHEH_VERSION " - offline");
  // Switching music on unmutes the mixer at once.
  Find(music)->GetComponent<platform::Toggle>()->SetIsOn(true);
  EXPECT_FALSE(manager.AudioVolume_Musics_Mute());
  EXPECT_EQ(State("mainManager.BaseMixer.Music"), platform::Json(0.0));
  Find(std::string(kOpt) + "/Panel/Dialogue/Switch")->GetComponent<platform::Toggle>()->SetIsOn(false);
  EXPECT_TRUE(manager.AudioVolume_Dialogues_Mute());
}

TEST(MenuVersionLine, OfflineUntilTheBackendNamesItself) {
  EXPECT_EQ(menu::Menu_Options::VersionLine("1.2", "", ""), "Version: 1.2 - offline");
  // The two names are joined around a fixed KV3, so T1 and P9 become T1KV3P9.
  EXPECT_EQ(menu::Menu_Options::VersionLine("1.2", "T1", "P9"), "Version: 1.2 - T1KV3P9");
}

TEST(MenuLinks, EachStoreOpensItsOwnLink) {
  EXPECT_EQ(Menu::LinkFor(core::TargetStore::Myket, "bazaar", "myket"), "myket");
  EXPECT_EQ(Menu::LinkFor(core::TargetStore::CafeBazaar, "bazaar", "myket"), "bazaar");
}

TEST_F(MenuTest, CreditsScrollFromTheStartRestartAtTheEndAndHoldWhileDragged) {
  BootMenu();
  auto& credits = *Find("Canvas/Credits")->GetComponent<menu::CreditsWindow>();
  auto y = [&] { return State("credits.y").AsNumber(); };
  menu().ShowCredits();
  Frames(1);
  // A frame lasts a thirtieth of a second here, so one frame moves the credits by speed / 30.
  EXPECT_NEAR(y(), credits.startY + credits.speed / 30, 0.01);
  Frames(30);
  const double afterASecond = y();
  // Counts 31 frames: the single one above and the 30 just run.
  EXPECT_NEAR(afterASecond, credits.startY + credits.speed * 31 / 30, 0.05);
  credits.DragStarted();
  Frames(30);
  EXPECT_DOUBLE_EQ(y(), afterASecond);
  credits.DragEnded();
  // It comes back to the start once it reaches the end.
  const int framesToEnd = static_cast<int>((credits.endY - credits.startY) / credits.speed * 30) + 2;
  double highest = y();
  bool restarted = false;
  for (int i = 0; i < framesToEnd && !restarted; ++i) {
    Frames(1);
    // A restart shows as the position falling below the highest seen so far, so the comparison has
    // to come before `highest` is updated.
    restarted = y() < highest;
    highest = std::max(highest, y());
  }
  EXPECT_TRUE(restarted);
  // The end itself is never seen: the frame that would reach it already shows the start position.
  EXPECT_LT(highest, credits.endY);
  EXPECT_DOUBLE_EQ(y(), credits.startY);
  // Opened again, it starts from the start.
  Frames(30);
  // The credits have scrolled away from the start by now, so the check below can tell a real reset
  // from a position that never moved.
  credits.Deactivate();
  credits.Activate();
  EXPECT_DOUBLE_EQ(y(), credits.startY);
}

TEST_F(MenuTest, AFreeCoinBannerClaimedAfterSeveralVisitsToTheMenuPaysOnce) {
  BootMenu();
  // Brings the number of menus opened to three. If each visit left its own reward handler behind,
  // one claim would pay the 70 coins several times.
  for (int visit = 0; visit < 2; ++visit) {
    world->LoadScene("Menu");
    // The instance is tested first because there may be no menu for a moment while the scene
    // changes.
    ASSERT_TRUE(RunUntil([&] { return Menu::Instance() && Menu::Instance()->started() && PageGone(); }));
  }
  promote::PromoteSystem* promotion = promote::PromoteSystem::Instance();
  ASSERT_TRUE(promotion);
  promotion->banner.bannerType = promote::BannerInfo::Type::FreeCoin;
  promotion->banner.rewardCoin = 70;
  promotion->banner.rewardID = "menu-test";
  const int before = static_cast<int>(State("coins").AsNumber());
  promotion->OnBannerLinkClick();
  // The second click claims the same reward again and must add nothing: the balance grows by 70,
  // not 140.
  promotion->OnBannerLinkClick();
  Frames(1);
  EXPECT_EQ(static_cast<int>(State("coins").AsNumber()), before + 70);
}

// The banner is a card over the whole screen: it never lies over a page the player opened, waits
// for the pages to close when it becomes ready under one, and Escape closes it first.
TEST_F(MenuTest, TheBannerWaitsForOpenPagesAndEscapeClosesItFirst) {
  BootMenu();
  Menu* menu = Menu::Instance();
  promote::PromoteSystem* promotion = promote::PromoteSystem::Instance();
  ASSERT_TRUE(menu && promotion);
  const std::string banner = "Core/PromoteSystem/Landscape/Banner";
  const auto key = [&](const std::string& name) {
    world->input().KeyDown(name);
    Frames(1);
    world->input().KeyUp(name);
    Frames(1);
  };
  menu->OnFirstScreenClick();
  menu->OnOptionClick();
  Frames(2);
  ASSERT_TRUE(Active("Canvas/Options"));
  // Ready while the options are open: the banner waits.
  promotion->banner.repeat = 0;
  promotion->banner.repeatTime = 0;
  promotion->isReady = true;
  promotion->isBannerReady = true;
  promotion->OnReady.Raise();
  Frames(2);
  EXPECT_FALSE(Active(banner));
  key("Escape");
  EXPECT_FALSE(Active("Canvas/Options"));
  EXPECT_TRUE(Active(banner));
  EXPECT_EQ(State("coins.shown"), platform::Json(true));
  // Escape closes the card, not the room under it.
  key("Escape");
  EXPECT_FALSE(Active(banner));
  EXPECT_EQ(State("menu.room"), platform::Json("second"));
  // A page opened over it sends it away, and it comes back when the page closes.
  promotion->ShowBanner();
  Frames(1);
  ASSERT_TRUE(Active(banner));
  online::Phone::Activate();
  Frames(2);
  EXPECT_TRUE(Active("Canvas/GiftPhone/Keypad"));
  EXPECT_FALSE(Active(banner));
  EXPECT_EQ(State("coins.shown"), platform::Json(false));
  key("Escape");
  EXPECT_FALSE(Active("Canvas/GiftPhone/Keypad"));
  EXPECT_TRUE(Active(banner));
}

// The other game's card is a quiet corner of the second room: hidden on the title screen, its
// content two seconds after the menu starts, never together with the banner or over a page, and
// closed by the player it stays away for the rest of the visit.
TEST_F(MenuTest, TheOtherGamesPanelGivesWayToTheBannerAndThePagesAndStaysClosedForTheVisit) {
  BootMenu();
  Menu* menu = Menu::Instance();
  promote::PromoteSystem* promotion = promote::PromoteSystem::Instance();
  ASSERT_TRUE(menu && promotion);
  const std::string panel = "Canvas/SecondRoom/AnotherGame/Panel";
  const std::string banner = "Core/PromoteSystem/Landscape/Banner";
  promotion->banner.repeat = 0;
  promotion->banner.repeatTime = 0;
  promotion->isReady = true;
  promotion->isBannerReady = true;
  if (Active(banner)) {
    world->input().KeyDown("Escape");
    Frames(1);
    world->input().KeyUp("Escape");
    Frames(1);
  }
  ASSERT_FALSE(Active(banner));
  EXPECT_FALSE(Active(panel));
  menu->OnFirstScreenClick();
  Frames(2);
  EXPECT_TRUE(Active(panel));
  EXPECT_FALSE(Active(panel + "/Item"));
  // Its content comes two seconds after the panel started (at 30 frames a second).
  Frames(55);
  EXPECT_FALSE(Active(panel + "/Item"));
  ASSERT_TRUE(RunUntil([&] { return Active(panel + "/Item"); }, 10));
  promotion->ShowBanner();
  Frames(1);
  ASSERT_TRUE(Active(banner));
  EXPECT_FALSE(Active(panel));
  promotion->_selectedBridge.Get()->_banner.Get()->OnClose();
  Frames(1);
  EXPECT_TRUE(Active(panel));
  menu->OnOptionClick();
  Frames(1);
  EXPECT_FALSE(Active(panel));
  Find(kOpt)->GetComponent<menu::Menu_Options>()->Deactive();
  Frames(1);
  EXPECT_TRUE(Active(panel));
  Find("Canvas/SecondRoom/AnotherGame")->GetComponent<ads::AnotherGameAd>()->Deactive();
  Frames(1);
  EXPECT_FALSE(Active(panel));
  menu->OnOptionClick();
  Frames(1);
  Find(kOpt)->GetComponent<menu::Menu_Options>()->Deactive();
  Frames(30);
  EXPECT_FALSE(Active(panel));
  // The next visit of the menu offers it again (once the banner, shown again, is closed).
  world->LoadScene("Menu");
  ASSERT_TRUE(RunUntil([&] { return Menu::Instance() && Menu::Instance()->started() && PageGone(); }));
  ASSERT_TRUE(RunUntil([&] {
    Menu::Instance()->OnFirstScreenClick();
    if (promote::PromoteBanner* card = promotion->_selectedBridge.Get()->_banner.Get(); card->shown()) card->OnClose();
    return Active(panel);
  }, 30)) << State("menu.room").AsString();
}

TEST_F(MenuTest, TheOtherGamesDownloadOpensItsWebPageInTheBuildsStore) {
  BootMenu();
  const platform::Object* card = Find("Canvas/SecondRoom/AnotherGame");
  ASSERT_TRUE(card);
  const auto* panel = card->GetComponent<ads::AnotherGameAd>();
  ASSERT_TRUE(panel);
  const struct {
    core::TargetStore store;
    const char* host;
  } cases[] = {{core::TargetStore::Myket, "https://myket.ir/"}, {core::TargetStore::CafeBazaar, "https://cafebazaar.ir/"}};
  for (const auto& c : cases) {
    const std::string& link = panel->LinkFor(c.store);
    EXPECT_EQ(link.rfind(c.host, 0), 0u) << link;
    EXPECT_TRUE(platform::system::IsWebAddress(link)) << link;
  }
}

}  // namespace
}  // namespace menutest
