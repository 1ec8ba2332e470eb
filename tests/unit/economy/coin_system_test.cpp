// The coin system as the game places it: balances in the save, grants and charges, the boards
// that count in real time and widen, the floating numbers, the discount board and visibility.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "coin_world.h"
#include "core/main_manager.h"
#include "core/story_hooks.h"
#include "online/server_system.h"
#include "economy/coin_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui/message_box.h"

namespace economytest {
namespace {

using economy::CoinSystem;
using economy::CurrencyType;
using Visibility = CoinSystem::VisibilityState;

// Plays the coin system through grants, charges and refusals on the CoinWorld fixture, reading
// results from the balance, the board texts, the published states and the analytics log. A change
// takes effect on the balance at once, while the board's count, its width and the floating numbers
// need frames to run, so tests call Frames() before they look at those. Most of that animation
// also needs the boards shown first, through ShowBoards(). Reopening or destroying the coin system
// replaces or ends the object behind the fixture's pointer.
struct RecordingShop : economy::CurrencyShopService {
  // Registered for exactly as long as the object lives, so a shop declared in one test is gone
  // before the next, where a refusal may have to find none.
  RecordingShop() { CoinSystem::RegisterShop(this); }
  ~RecordingShop() override { CoinSystem::UnregisterShop(this); }
  void ShowTab(CurrencyType tab) override { tabs.push_back(tab); }
  std::vector<CurrencyType> tabs;
};

// The floating numbers that are up, as their labels read.
std::vector<std::string> FloatingTexts(const CoinSystem& coins) {
  std::vector<std::string> texts;
  for (const auto& ref : coins.AddNumbers) {
    // The list holds the whole pool, so labels that are not up are skipped; the texts come in pool
    // order, not in the order of the changes.
    if (ref.Get() && ref->IsUp()) texts.push_back(ref->MyText->text);
  }
  return texts;
}

TEST_F(CoinWorld, AFreshSaveHoldsAThousandCoinsAndNoGemsAndTheBoardsStartHidden) {
  EXPECT_EQ(coins->Coin(), 1000);
  EXPECT_EQ(coins->Gem(), 0);
  EXPECT_EQ(BoardText("CoinBoard"), "1,000");
  EXPECT_EQ(BoardText("GemBoard"), "0");
  EXPECT_FALSE(coins->IsVisible());
  EXPECT_EQ(core::StoryHooks::Coins(), coins);
  // Two separate states: the stored balance, and the number the board shows, which lags behind
  // while a count runs.
  EXPECT_EQ(world->states().Read("coins").AsNumber(), 1000);
  EXPECT_EQ(world->states().Read("coins.board").AsNumber(), 1000);
}

TEST_F(CoinWorld, BalancesSurviveARestart) {
  coins->AddCoin(250, false);
  coins->AddGem(7);
  coins->UseGem(2, false, nullptr);
  // The fixture's pointer is replaced here, so the values below come from the save: 1000 + 250
  // coins and 7 - 2 gems.
  Reopen();
  EXPECT_EQ(coins->Coin(), 1250);
  EXPECT_EQ(coins->Gem(), 5);
  EXPECT_EQ(BoardText("CoinBoard"), "1,250");
  EXPECT_EQ(world->states().Read("coins.check").AsString(), "sound");
}

TEST_F(CoinWorld, AChargeOfTheWholeBalancePaysAndOneCoinMoreIsRefusedAndOpensTheShop) {
  RecordingShop shop;
  std::vector<bool> answers;
  coins->UseCoin(1000, true, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(coins->Coin(), 0);
  coins->AddCoin(10, false);
  coins->UseCoin(11, true, [&](bool ok) {
    answers.push_back(ok);
    // Checked inside the callback because afterwards the shop has opened and the order can no
    // longer be seen.
    EXPECT_TRUE(shop.tabs.empty()) << "the caller hears before the shop opens";
  });
  EXPECT_EQ(coins->Coin(), 10);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(shop.tabs, (std::vector<CurrencyType>{CurrencyType::Coin}));
  coins->UseGem(1, true, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(shop.tabs, (std::vector<CurrencyType>{CurrencyType::Coin, CurrencyType::Gem}));
  EXPECT_EQ(answers.back(), false);
}

TEST_F(CoinWorld, AShortChargeThatDoesNotAskForTheShopShowsNothingAtAll) {
  RecordingShop shop;
  // The boards must be up for this to prove anything: hidden boards show no number, count or sound
  // even for a change that succeeds.
  ShowBoards();
  coins->UseCoin(5000, false, nullptr);
  Frames(3);
  EXPECT_EQ(coins->Coin(), 1000);
  EXPECT_TRUE(shop.tabs.empty());
  EXPECT_TRUE(FloatingTexts(*coins).empty());
  EXPECT_TRUE(coins->Lerps.empty());
  EXPECT_FALSE(coins->Sfx->isPlaying());
  EXPECT_EQ(BoardText("CoinBoard"), "1,000");
}

TEST_F(CoinWorld, TwoGrantsWhileTheNumberIsUpReadAsOneTotalAndTheCountRestartsFromTheFirst) {
  ShowBoards();
  coins->AddCoin(50, false);
  // Six frames are a fifth of a second, and a count takes about one second, so the board is on its
  // way, near 1010.
  Frames(6);
  const int shownAfterFirst = coins->CoinBoardNumber();
  EXPECT_GT(shownAfterFirst, 1000);
  EXPECT_LT(shownAfterFirst, 1050);
  coins->AddCoin(50, false);
  EXPECT_EQ(FloatingTexts(*coins), (std::vector<std::string>{"+100"}));
  ASSERT_EQ(coins->Lerps.size(), 1u);
  // The board itself had only reached a number between 1000 and 1050 when the second grant came;
  // the new count doesn't start from there.
  EXPECT_EQ(coins->Lerps[0].lerpStart, 1050) << "the count starts again from the balance after the first grant";
  EXPECT_EQ(coins->Lerps[0].lerpTarget, 1100);
  // When the number's animation ends the slot is free, and the next grant shows on its own.
  Frames(45);
  EXPECT_TRUE(FloatingTexts(*coins).empty());
  coins->AddCoin(5, false);
  EXPECT_EQ(FloatingTexts(*coins), (std::vector<std::string>{"+5"}));
}

TEST_F(CoinWorld, AChargeShowsARedNegativeNumberAndAGrantAGreenOne) {
  ShowBoards();
  coins->UseCoin(300, true, nullptr);
  coins->AddGem(3);
  std::vector<std::string> texts = FloatingTexts(*coins);
  // Sorted because pool order is not what is tested; '+' comes before '-' in ASCII.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"+3", "-300"}));
  for (const auto& ref : coins->AddNumbers) {
    if (!ref->IsUp()) continue;
    const bool gain = ref->number() > 0;
    // One comparison covers both signs: a gain must have more green than red, and a charge must
    // not.
    EXPECT_EQ(ref->MyText->color.g > ref->MyText->color.r, gain) << ref->MyText->text;
  }
}

TEST_F(CoinWorld, TheBoardCountsInRealTimeWhenTheGameIsSlowedAndAtOnceWhenItStands) {
  ShowBoards();
  world->clock().SetTimeScale(0.1);
  coins->AddCoin(100, false);
  Frames(15);  // half a second of real time, a twentieth of one of game time
  // 15 frames of 1/30 s are half of the one-second count, so 1000 + 100 / 2 = 1050. Counting in
  // game time would have moved it by only about 5.
  EXPECT_NEAR(coins->CoinBoardNumber(), 1050, 2);
  // 31 frames in all, one more than the full second, so rounding in the summed frame times can't
  // leave the count unfinished.
  Frames(16);
  EXPECT_EQ(coins->CoinBoardNumber(), 1100);
  EXPECT_TRUE(coins->Lerps.empty());

  world->clock().SetTimeScale(1);
  // A hold stops the game altogether, unlike the slowed clock above, and no frame is run before
  // the text is read.
  auto hold = world->clock().Hold("pause page");
  coins->AddCoin(100, false);
  EXPECT_EQ(BoardText("CoinBoard"), "1,200") << "a stopped game shows the new balance at once";
  EXPECT_TRUE(coins->Lerps.empty());
}

TEST_F(CoinWorld, WhileTheBoardsAreHiddenAGrantChangesTheTextAtOnceAndIsStillReported) {
  coins->AddCoin(40, false);
  coins->AddGem(2);
  EXPECT_EQ(BoardText("CoinBoard"), "1,040");
  EXPECT_EQ(BoardText("GemBoard"), "2");
  EXPECT_TRUE(coins->Lerps.empty());
  EXPECT_TRUE(FloatingTexts(*coins).empty());
  EXPECT_FALSE(coins->Sfx->isPlaying());
  const auto events = ResourceEvents();
  ASSERT_EQ(events.size(), 2u);
  // Compares the whole dump, so an added, renamed or reordered field fails here too.
  EXPECT_EQ(events[0].Dump(), R"({"flow":"Source","currency":"Coin","amount":40,"itemType":"Reward","itemId":"none"})");
  EXPECT_EQ(events[1].Find("currency")->AsString(), "Gem");
}

TEST_F(CoinWorld, AMutedGrantCountsWithoutTheSoundAndAChargeSendsNoEvent) {
  ShowBoards();
  coins->AddCoin(10, true);
  EXPECT_FALSE(coins->Sfx->isPlaying());
  EXPECT_EQ(coins->Lerps.size(), 1u);
  coins->AddCoin(10, false);
  EXPECT_TRUE(coins->Sfx->isPlaying());
  coins->UseCoin(5, false, nullptr);
  // The two grants, the muted one included; the charge adds none.
  EXPECT_EQ(ResourceEvents().size(), 2u);
}

TEST_F(CoinWorld, TheBoardWidensTowardsItsNumberWithinItsBounds) {
  struct Case {
    int32_t balance;
    const char* text;
    float width;  // min 180, max 400, 30 a character
  };
  // Separators and the minus sign count as characters: "1,234,567" has 9, so 9 * 30 = 270. "5"
  // would need 30 and is raised to 180; the last text has 14, and its 420 is cut to 400.
  const Case cases[] = {{1234567, "1,234,567", 270}, {5, "5", 180}, {2000000000, "2,000,000,000", 390},
                        {-2147483647, "-2,147,483,647", 400}};
  ShowBoards();
  for (const Case& c : cases) {
    coins->SetCoin(c.balance);
    coins->AddCoin(0, true);  // the count runs from the balance to itself: the board reads it
    // Longer than the one-second count, so the text and the target width are final; the width
    // itself may still be moving.
    Frames(40);
    EXPECT_EQ(BoardText("CoinBoard"), c.text);
    EXPECT_FLOAT_EQ(coins->coinBoardTargetX, c.width) << c.text;
    // Each frame leaves 5/6 of the gap, so after 60 more even the widest possible gap of 220 is
    // far below the tolerance.
    Frames(60);
    EXPECT_NEAR(coins->CoinBoardTransform->sizeDelta.x, c.width, 1.01) << c.text;
    EXPECT_EQ(coins->CoinBoardTransform->sizeDelta.y, 64) << "the height stays";
  }
}

TEST_F(CoinWorld, EachFrameABoardCoversFiveTimesTheFrameTimeOfTheGapLeft) {
  ShowBoards();
  const float start = coins->CoinBoardTransform->sizeDelta.x;
  coins->SetCoin(1234567);
  coins->AddCoin(0, true);
  Frames(1);  // the count's first frame sets the text, and with it the width to reach
  const float gap = 270 - coins->CoinBoardTransform->sizeDelta.x;
  // The first frame already moves the board: of the gap 270 - 180 = 90 it covers 5/30, which
  // leaves 75. The next frame leaves 62.5.
  EXPECT_NEAR(gap, 90 * (1 - 5.0f / 30), 0.01);
  Frames(1);
  EXPECT_NEAR(270 - coins->CoinBoardTransform->sizeDelta.x, gap * (1 - 5.0f / 30), 0.01);
  EXPECT_EQ(start, 180);
}

TEST_F(CoinWorld, TheDiscountBoardShowsThePercentageOffAndHidesAtNoDiscount) {
  struct Case {
    float factor;
    std::optional<std::string> text;
  };
  const std::string word = "\uFED2\uFBFF\uFED4\uFEA8\uFE97 %";
  // The text is (1 - factor) * 100 with a decimal only where needed: 0.75 gives 25 and 0.333 gives
  // 66.7. Factors of 1 and above hide the board, and the rows alternate so that it has to come
  // back after hiding.
  const Case cases[] = {{0.75f, word + "25"}, {1, std::nullopt}, {0.8f, word + "20"}, {1.5f, std::nullopt},
                        {0.5f, word + "50"}, {0.333f, word + "66.7"}};
  EXPECT_TRUE(world->states().Read("coins.discountBoard").IsNull()) << "hidden when the game starts";
  for (const Case& c : cases) {
    coins->OnDiscountPrice(c.factor);
    EXPECT_EQ(coins->_discount, c.factor);
    const platform::Json board = world->states().Read("coins.discountBoard");
    if (c.text) {
      EXPECT_EQ(board.IsString() ? board.AsString() : "(hidden)", *c.text) << c.factor;
    } else {
      EXPECT_TRUE(board.IsNull()) << c.factor;
    }
  }
}

TEST_F(CoinWorld, ShowingAndHidingTheBoardsSetsTheAnimatorAndOnlyAChangeCounts) {
  platform::Animator* animator = coins->BaseAnimator.Get();
  coins->SetState(Visibility::IsShowen);
  EXPECT_TRUE(animator->GetBool("IsShowen"));
  EXPECT_TRUE(coins->IsVisible());
  // Half a second, enough for the fade to end, since alpha is compared exactly.
  Frames(15);
  EXPECT_EQ(world->FindByPath("CoinSystem/Boards")->GetComponent<platform::CanvasGroup>()->alpha, 1);
  coins->SetState(Visibility::IsHidden);
  EXPECT_FALSE(animator->GetBool("IsShowen"));
  Frames(15);
  EXPECT_EQ(world->FindByPath("CoinSystem/Boards")->GetComponent<platform::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(world->states().Read("coins.shown").AsBool(), false);
}

TEST_F(CoinWorld, AScreenThatCarriesTheBoardsShowsThemWhileItIsThere) {
  platform::Object* street = world->Instantiate("CoinBoards");
  Frames(1);
  EXPECT_TRUE(coins->IsVisible());
  // No frame runs between these switches and the checks: the boards must follow the carrying
  // object at once.
  street->SetActive(false);
  EXPECT_FALSE(coins->IsVisible());
  street->SetActive(true);
  EXPECT_TRUE(coins->IsVisible());
  world->Destroy(street);
  world->CommitDestroys();
  EXPECT_FALSE(coins->IsVisible());
}

TEST_F(CoinWorld, WhenEveryNumberIsUpTheChangeHappensWithoutOne) {
  ShowBoards();
  // Four labels: coins in and out and gems in and out take one each; a fifth kind of change
  // would find none, which the pool is sized for. Here all four are taken by hand.
  for (const auto& ref : coins->AddNumbers) ref->MyObject->SetActive(true);
  // A label counts as taken through its active object, which is why switching the objects on is
  // enough to empty the pool.
  EXPECT_EQ(coins->GetFree(), nullptr);
  coins->AddCoin(20, false);
  EXPECT_EQ(coins->Coin(), 1020);
  EXPECT_EQ(coins->Lerps.size(), 1u);
  // The balance and the board's count go on without a label, and the reference to the coin grant's
  // number stays empty.
  EXPECT_FALSE(coins->AN_AC.Get());
}

#ifndef NDEBUG
TEST_F(CoinWorld, ADevelopmentBuildGrantsAThousandOnLeftAltAndAThousandGemsOnRightControl) {
  world->input().KeyDown("LeftAlt");
  // The key is held over two frames but must grant once: 1000 + 1000 = 2000.
  Frames(2);
  world->input().KeyUp("LeftAlt");
  world->input().KeyDown("RightControl");
  Frames(1);
  EXPECT_EQ(coins->Coin(), 2000) << "once a press, not once a frame";
  EXPECT_EQ(coins->Gem(), 1000);
}
#endif

TEST_F(CoinWorld, GrantsBeyondTheStoredRangeStopAtItsEnd) {
  // Only 647 below the 32-bit maximum, so a grant of 5000 would overflow if it were added
  // unchecked.
  coins->SetCoin(2147483000);
  coins->AddCoin(5000, false);
  EXPECT_EQ(coins->Coin(), 2147483647);
}

// A message box as the core scene has one: a dialog with three lines and its buttons.
ui::MessageBox* MakeMessageBox(platform::World& world) {
  platform::Object* root = world.CreateObject("MessageBox");
  platform::Object* dialog = world.CreateObject("Dialog", root);
  auto* box = root->AddComponent<ui::MessageBox>();
  // The box's component sits on the root and only the child dialog is switched, so hiding the
  // dialog leaves the component active.
  box->MyObject = platform::ObjectRef(dialog);
  platform::ComponentRef<platform::Text>* lines[] = {&box->UpLineText, &box->CenterLineText, &box->DownLineText};
  for (auto* line : lines) {
    *line = platform::ComponentRef<platform::Text>(world.CreateObject("Line", dialog)->AddComponent<platform::Text>());
  }
  box->OkButtonObj = platform::ObjectRef(world.CreateObject("Ok", dialog));
  box->YesButtonObj = platform::ObjectRef(world.CreateObject("Yes", dialog));
  box->NoButtonObj = platform::ObjectRef(world.CreateObject("No", dialog));
  dialog->SetActive(false);
  return box;
}

TEST_F(CoinWorld, ARefusedChargeWithoutAShopTellsThePlayerInANoticeAndATapOnABoardSaysTheShopIsClosed) {
  ui::MessageBox* box = MakeMessageBox(*world);
  Frames(1);
  bool answered = false;
  coins->UseCoin(1001, true, [&](bool ok) {
    answered = true;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(box->IsOpen()) << "the caller hears first";
  });
  EXPECT_TRUE(answered);
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->UpLineText->text, coins->NotEnoughCoinLine);
  EXPECT_EQ(box->DownLineText->text, coins->ShopClosedLine);
  EXPECT_FALSE(coins->NotEnoughCoinLine.empty());
  // Closed by hand so that the next check can tell whether the second refusal opened it again.
  box->OnOkClick();
  coins->UseCoin(1001, false, nullptr);
  EXPECT_FALSE(box->IsOpen()) << "a charge that does not ask for the shop shows nothing";
  coins->UseGem(1, true, nullptr);
  EXPECT_EQ(box->UpLineText->text, coins->NotEnoughGemLine);
  box->OnOkClick();
  coins->OnClickCoinBoard();
  EXPECT_EQ(box->CenterLineText->text, coins->ShopClosedLine);
  EXPECT_EQ(coins->Coin(), 1000);
}

TEST_F(CoinWorld, TheMainManagersCoinOperationsReachTheCoinSystem) {
  auto* manager = world->CreateObject("MainManager")->AddComponent<core::MainManager>();
  Frames(1);
  manager->AddCoin(50);
  EXPECT_EQ(coins->Coin(), 1050);
  std::vector<bool> answers;
  manager->UseCoin(1050, [&](bool ok) { answers.push_back(ok); });
  manager->UseCoin(1, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(coins->Coin(), 0);
  // Without the coin system (its object gone) nothing can be bought and grants are dropped.
  world->Destroy(&coins->object());
  // The fixture's coins pointer is dangling from here on and must not be used in the rest of the
  // test.
  world->CommitDestroys();
  EXPECT_EQ(core::StoryHooks::Coins(), nullptr);
  // A charge of 0 would fit any balance, so the refusal can only come from the coin system being
  // gone.
  manager->UseCoin(0, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers.back(), false);
}

}  // namespace
}  // namespace economytest

namespace economytest {
namespace {

// The backend's factor reaches the discount board: one published before the coin system started
// shows at once, later ones as they come.
TEST_F(CoinWorld, TheDiscountBoardFollowsTheBackendsPriceFactor) {
  platform::Object* holder = world->CreateObject("Server");
  holder->SetActive(false);  // kept from connecting: only its published factor is wanted here
  auto* server = holder->AddComponent<online::ServerSystem>();
  // Set by hand because the inactive holder keeps the server from starting. The factor below must
  // also be in place before the template is built.
  online::ServerSystem::_refrence = server;
  server->discountPrice = 0.8f;
  // A second coin system: the fixture's own started in Open(), before there was a factor to find.
  platform::Object* placed = world->Instantiate("CoinSystem");
  Frames(1);
  const std::string word = "\uFED2\uFBFF\uFED4\uFEA8\uFE97 %";
  EXPECT_EQ(world->states().Read("coins.discountBoard").AsString(), word + "20");
  server->OnDiscountPrice.Raise(1.0f);
  EXPECT_TRUE(world->states().Read("coins.discountBoard").IsNull());
  server->OnDiscountPrice.Raise(0.6f);
  EXPECT_EQ(world->states().Read("coins.discountBoard").AsString(), word + "40");
  EXPECT_FLOAT_EQ(placed->GetComponent<CoinSystem>()->_discount, 0.6f);
  // The pointer is static and outlives the world, so it is cleared before a later test can reach
  // the destroyed server through it.
  online::ServerSystem::_refrence = nullptr;
}

}  // namespace
}  // namespace economytest
