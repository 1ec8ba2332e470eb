// The gift phone of the real game content against kucheh-server on 127.0.0.1: a dial's gifts
// shown one at a time and told to the menu once each, gifts kept in the save through closing the
// window and restarting until collected, an answer lost after its use was counted asked again,
// a malformed answer that grants nothing and loses nothing, and a player who dials a code again
// and again given its gifts once.

#include <gtest/gtest.h>

#include "online/gifts/fetch_gifts.h"
#include "online/gifts/kept_gifts.h"
#include "online/gifts/phone.h"
#include "platform/services/service_paths.h"
#include "platform/ui/text.h"
#include "service_world.h"

#include "../unit/web/test_http_server.h"

namespace servicetest {
namespace {

using online::GiftStruct;
using platform::services::kGiftCategoryCoins;
using platform::services::kGiftCategoryGems;

constexpr const char* kCatalogue = R"({"codes": {
  "1404": {"gifts": [{"kind": "coins", "amount": 500, "reason": "عیدی نوروز"},
                     {"kind": "gems", "amount": 3, "reason": "سه الماس"},
                     {"kind": "coins", "amount": 20, "reason": "یک هدیهٔ کوچک\nاز طرف کوچه"}]},
  "*9#": {"uses": 10, "gifts": [{"kind": "coins", "amount": 7, "reason": "هفت"}]},
  "*1#": {"uses": 1, "gifts": [{"kind": "coins", "amount": 11, "reason": "یازده"}]}}})";

class GiftPhone : public ServiceWorld {
 protected:
  GiftPhone() {
    Write("gifts.json", kCatalogue);
    StartServer();
  }

  // A run of the game's gift phone (the menu's template) over the test's save.
  void Open(std::string base = "", bool offline = false, std::map<std::string, std::string> overrides = {}) {
    withAssets = true;
    MakeWorld(std::move(base), offline, std::move(overrides));
    root = world->Instantiate("GiftPhone");
    ASSERT_NE(root, nullptr);
    collected.clear();
    online::FetchGifts::OnCollected.Connect(*root, [this](int category, int item) { collected.push_back({category, item}); });
    Frame();
    fetch = world->FindComponent<online::FetchGifts>(true);
    phone = world->FindComponent<online::Phone>(true);
    window = world->FindComponent<online::GiftsWindow>(true);
    ASSERT_TRUE(fetch && phone && window);
  }
  void Restart() {
    world.reset();
    disk.reset();
    store.reset();
    Open();
  }

  void Dial(const std::string& code) {
    fetch->Activate();
    phone->ResetButton_Click();
    for (char c : code) phone->KeypadButton_Click(std::string(1, c));
    phone->DialButton_Click();
  }
  std::string Showing() const { return world->states().Read("gifts.window").AsString(); }
  std::string Last() const { return world->states().Read("gifts.last").AsString(); }
  bool Settled() {
    return RunUntil([&] { return Showing() != "downloading"; }, 10);
  }
  std::string ErrorText() const { return window->errorText->text; }
  void CollectShown() { window->giftSection->CollectButton_Click(); }

  platform::Object* root = nullptr;
  online::FetchGifts* fetch = nullptr;
  online::Phone* phone = nullptr;
  online::GiftsWindow* window = nullptr;
  std::vector<std::pair<int, int>> collected;
};

TEST_F(GiftPhone, ShowsTheGiftsOneAtATimeAndTellsEachCollectionOnce) {
  Open();
  Dial("1404");
  EXPECT_EQ(Showing(), "downloading");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Last(), "gifts 3");
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Showing(), "gift") << i;
    EXPECT_EQ(window->giftSection->catID, (std::vector{kGiftCategoryCoins, kGiftCategoryGems, kGiftCategoryCoins})[i]);
    CollectShown();
    EXPECT_EQ(collected.size(), static_cast<size_t>(i + 1));
  }
  EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{kGiftCategoryCoins, 500}, {kGiftCategoryGems, 3}, {kGiftCategoryCoins, 20}}));
  EXPECT_EQ(Showing(), "closed") << "collecting the last gift closes the window";
  EXPECT_TRUE(online::KeptGifts::Waiting().empty());
  // The code was given once overall: dialled again, it has nothing.
  Dial("1404");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Showing(), "noGifts");
  EXPECT_EQ(Last(), "noGifts");
}

TEST_F(GiftPhone, OnePlayerDiallingACodeAgainAndAgainGetsItsGiftsOnce) {
  Open();
  // Logged in: the dials name the player the backend knows this device by.
  AddServerSystem();
  ASSERT_TRUE(RunUntil([&] { return Online(); }, 10));
  ASSERT_FALSE(system->BackendPlayerID.empty());
  Dial("*9#");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Showing(), "gift");
  CollectShown();
  for (int again = 0; again < 2; ++again) {
    Dial("*9#");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Showing(), "noGifts") << "dial " << again + 2 << " of a code of ten uses, one a player";
    window->CloseButton_Click();
  }
  EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{kGiftCategoryCoins, 7}}));
}

// A dial that cannot be kept in the save is not sent (the service would count the code's use and
// its gifts could be lost), and a gift whose collection cannot be kept stays on its card.
TEST_F(GiftPhone, OnAFullDiskADialIsNotSentAndAGiftIsNotCollected) {
  Open();
  disk->full = true;
  Dial("*1#");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Showing(), "error");
  EXPECT_EQ(ErrorText(), fetch->notSavedErrorMessage);
  EXPECT_EQ(Last(), std::string("failed: ") + online::FetchGifts::kNotKeptError);
  EXPECT_TRUE(online::KeptGifts::Dials().empty());

  disk->full = false;
  Dial("*1#");
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Showing(), "gift") << "the refused dial used nothing of the code (it has one use)";
  // The menu grants a collected gift into the save inside the collection's change.
  online::FetchGifts::OnCollected.Connect(*root, [this](int, int item) { disk->SetInt("-Granted", item); });
  disk->full = true;
  CollectShown();
  EXPECT_FALSE(disk->HasKey("-Granted")) << "nothing was granted";
  EXPECT_EQ(Showing(), "gift") << "the gift is on its card again";
  EXPECT_EQ(world->states().Read("gifts.waiting"), platform::Json(1));
  disk->full = false;
  Restart();
  fetch->Activate();
  ASSERT_EQ(Showing(), "gift");
  CollectShown();
  EXPECT_EQ(collected.back(), (std::pair<int, int>{kGiftCategoryCoins, 11}));
  EXPECT_TRUE(online::KeptGifts::Waiting().empty());
}

TEST_F(GiftPhone, KeepsTheGiftsThroughClosingAndRestartingUntilEachIsCollected) {
  Open();
  Dial("1404");
  ASSERT_TRUE(Settled());
  CollectShown();
  window->CloseButton_Click();
  phone->CloseButton_Click();
  EXPECT_EQ(world->states().Read("gifts.waiting"), platform::Json(2));
  Restart();
  EXPECT_EQ(Showing(), "closed");
  // The phone opens on the gifts still waiting, without asking the service.
  fetch->Activate();
  ASSERT_EQ(Showing(), "gift");
  EXPECT_EQ(window->giftSection->itemID, 3);
  CollectShown();
  Restart();
  fetch->Activate();
  ASSERT_EQ(Showing(), "gift");
  EXPECT_EQ(window->giftSection->reason, "یک هدیهٔ کوچک\nاز طرف کوچه");
  CollectShown();
  EXPECT_EQ(Showing(), "closed");
  EXPECT_EQ(collected, (std::vector<std::pair<int, int>>{{kGiftCategoryCoins, 20}}));
  EXPECT_EQ(world->states().Read("gifts.waiting"), platform::Json(0));
}

TEST_F(GiftPhone, AnAnswerLostAfterItsUseWasCountedIsAskedAgainAndKept) {
  Open();
  Dial("1404");
  // The game ends before the answer is delivered: the server has counted the code's one use.
  ASSERT_TRUE(platform::web::WebRequests::Of(*world)->WaitUntilAnswered(std::chrono::seconds(10)));
  Restart();
  // The next start asks for the same dial again and keeps what it is given.
  ASSERT_TRUE(RunUntil([&] { return online::KeptGifts::Waiting().size() == 3; }, 5));
  EXPECT_TRUE(online::KeptGifts::Dials().empty());
  fetch->Activate();
  EXPECT_EQ(Showing(), "gift");
  // Closing the window while the answer is on its way keeps it all the same.
  Dial("*9#");
  window->CloseButton_Click();
  Frames(3);
  EXPECT_EQ(online::KeptGifts::Waiting().size(), 4u);
  EXPECT_EQ(Showing(), "closed");
}

TEST_F(GiftPhone, AMalformedAnswerGrantsNothingLosesNothingAndSaysSo) {
  Open();
  Dial("*9#");
  ASSERT_TRUE(Settled());
  window->CloseButton_Click();
  webtest::TestHttpServer broken([](const std::string&) { return webtest::Answer(200, "OK", "done\n-1\n500\nreason without its end\n"); });
  world.reset();
  store.reset();
  Open("", false, {{"gifts", broken.url("")}});
  Dial("1404");
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Last(), "malformed");
  EXPECT_EQ(Showing(), "error");
  EXPECT_EQ(ErrorText(), fetch->malformedAnswerErrorMessage);
  EXPECT_FALSE(ErrorText().empty());
  EXPECT_TRUE(collected.empty());
  // What was kept before stays, and the dial waits to be asked again (the retry does).
  EXPECT_EQ(online::KeptGifts::Waiting(), (std::vector<GiftStruct>{{kGiftCategoryCoins, 7, "هفت"}}));
  ASSERT_EQ(online::KeptGifts::Dials().size(), 1u);
  window->RetryButton_Click();
  ASSERT_TRUE(Settled());
  EXPECT_EQ(online::KeptGifts::Dials().at(0).tries, 2);
}

TEST_F(GiftPhone, AServerDownSlowOrAnsweringGarbageEndsInItsMessageWithinTheTimeLimit) {
  using namespace std::chrono_literals;
  webtest::TestHttpServer slow([](const std::string&) {
    webtest::Reply r = webtest::Answer(200, "OK", "done\n-1\n5\nدیر\n---\n");
    r.delay = platform::services::Services::kTimeLimit + 2s;
    return r;
  });
  webtest::TestHttpServer garbage([](const std::string&) { return webtest::Reply{"\x01\xffnot http at all"}; });
  struct Case {
    std::string gifts;  // the gift service's address; empty: the game is offline
    std::string online::FetchGifts::*message;
  };
  const Case cases[] = {
      {webtest::RefusingAddress(), &online::FetchGifts::serverNotAvailableErrorMessage},
      {slow.url(""), &online::FetchGifts::generalErrorMessage},
      {garbage.url(""), &online::FetchGifts::generalErrorMessage},
      {"", &online::FetchGifts::noInternetErrorMessage},
  };
  for (const Case& c : cases) {
    world.reset();
    if (store) store->DeleteAll();  // each case on a save of its own
    store.reset();
    Open("", c.gifts.empty(), c.gifts.empty() ? std::map<std::string, std::string>{} : std::map<std::string, std::string>{{"gifts", c.gifts}});
    const auto start = std::chrono::steady_clock::now();
    Dial("1404");
    ASSERT_TRUE(Settled()) << c.gifts;
    EXPECT_LT(std::chrono::steady_clock::now() - start, platform::services::Services::kTimeLimit + 1500ms) << c.gifts;
    EXPECT_EQ(Showing(), "error") << c.gifts;
    EXPECT_EQ(ErrorText(), (*fetch).*c.message) << c.gifts << ": " << Last();
    EXPECT_TRUE(online::KeptGifts::Waiting().empty());
    EXPECT_EQ(online::KeptGifts::Dials().size(), 1u) << "kept to be asked again";
  }
}

TEST_F(GiftPhone, FramesNeverWaitForASilentGiftService) {
  using namespace std::chrono_literals;
  webtest::TestHttpServer silent([](const std::string&) { return webtest::Silent(); });
  Open("", false, {{"gifts", silent.url("")}});
  Dial("1404");
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    world->RunFrame(kFrame);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << "frame " << i;
  }
  EXPECT_EQ(Showing(), "downloading");
  // Closing the window lets the phone be closed while the request still runs.
  window->CloseButton_Click();
  phone->CloseButton_Click();
  EXPECT_FALSE(phone->object().activeInHierarchy());
}

}  // namespace
}  // namespace servicetest
