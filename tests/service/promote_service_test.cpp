// The promotion catalogue against kucheh-server on 127.0.0.1: the catalogue and its posters come
// from the server's data folder, the game caches the posters beside its save, and the banner's
// show rules and free coins hold across runs. Faults: the server down, slow or answering
// garbage, and picture addresses that try to leave the cache folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <future>

#include "platform/settings/settings_store.h"
#include "platform/web/web_client.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "promote/promote_system.h"
#include "service_world.h"

#include "../unit/web/test_http_server.h"

namespace servicetest {
namespace {

namespace fs = std::filesystem;
using promote::BannerInfo;
using promote::PromoteSystem;

// A title with this bundle is left out of the list, and a banner with it does not pop up.
constexpr const char* kOwnBundle = "com.kucheh.game";

// The catalogue lines that tests vary, kept as text because they are written out unchanged. A
// `repeat` of "0" sets no limit: the banner in the repeat time test is shown three times with it.
struct BannerLines {
  std::string title = "نون داغ";
  std::string bundle = "com.kucheh.noondagh";
  std::string type = "0";
  std::string repeat = "0";
  std::string repeatTime = "0";
  std::string reward = "0";
  std::string wide = "/Products/Posters/wide.png";
  std::string strip = "/Products/Posters/strip.png";
};

// The catalogue has no field names, so a line's position is its meaning, and one line more or less
// would shift all that follow. The line of three stars ends the banner, and the title blocks come
// after it.
std::string Catalogue(const BannerLines& b, const std::string& titles = "") {
  return b.title + "\n" + b.bundle + "\n" + b.type + "\n" + b.repeat + "\n" + b.repeatTime +
         "\nنانوایی محله را راه بینداز\nدریافت\n" + b.wide + "\n/Products/Posters/tall.png\n" + b.strip +
         "\nhttps://cafebazaar.ir/app/x\nhttps://myket.ir/app/x\nhttps://kucheh.ir/x\n" + b.reward + "\nreward-" + b.title +
         "\n***\n" + titles;
}

// Each block ends with its own star line, so blocks can simply be joined.
std::string TitleLines(const std::string& name, const std::string& id, const std::string& picture) {
  return name + "\n" + id + "\n1\n" + picture + "\ncafe\nmyket\n1\nدریافت\n*\n";
}

const std::string kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#F2A541"/></svg>)";

// The server is not started here, because the fault tests put servers of their own in its place.
// Tests that want the real one call StartServer first.
class Promotion : public ServiceWorld {
 protected:
  Promotion() {
    fs::create_directories(folder / "data" / "promote" / "posters");
    // The posters are stored as SVG, while the catalogue asks for them by the same names ending in
    // .png.
    for (const char* name : {"wide", "tall", "strip", "icon_a", "icon_b", "icon_own"}) {
      Write(std::string("promote/posters/") + name + ".svg", kSquareSvg);
    }
  }
  void WriteCatalogue(const std::string& text) { Write("promote/eGames.xml", text); }

  // A run of the game: a fresh world on the same save, the promotion system as the core scene
  // holds it, frames until it is ready (or `seconds` pass).
  PromoteSystem* Run(const std::string& base = "", double seconds = 3) {
    // Closing the store along with the world makes each run read its counts and claims back from
    // the save file.
    world.reset();
    store.reset();
    MakeWorld(base);
    promotion = world->Instantiate("PromoteSystem")->GetComponent<PromoteSystem>();
    // The result is not checked, so a run that never gets ready also returns once the time is up.
    // Callers test IsReady themselves.
    RunUntil([&] { return promotion->IsReady(); }, seconds);
    return promotion;
  }
  // This and the two helpers below go through `promotion`, so they need a finished Run and speak
  // of the latest one only.
  promote::PromoteBridge& Bridge() { return *promotion->_selectedBridge.Get(); }
  bool BannerShown() { return Bridge()._banner.Get()->shown(); }
  void CloseBanner() { Bridge()._banner.Get()->OnClose(); }
  fs::path Cache(const char* sub) const { return folder / sub; }

  // Belongs to the world. Each Run replaces it, so pointers and event connections taken from an
  // earlier run are of no use afterwards.
  PromoteSystem* promotion = nullptr;
};

TEST_F(Promotion, TheServerDrawsItsSvgPostersAsPngAndServesNothingElse) {
  StartServer();
  Write("promote/posters/broken.svg", "<svg this is not");
  Write("promote/posters/ready.png", "\x89PNG\r\n\x1a\nas the operator left it");
  // A folder with a picture's name exists but cannot be read as a file, which leads to the 500
  // below.
  std::filesystem::create_directory(folder / "data/promote/posters/folder.png");
  auto get = [&](const std::string& path) {
    platform::web::WebClient client;
    std::promise<platform::web::Response> answer;
    client.Send(platform::web::Get(server->url() + path), [&](platform::web::Response r) { answer.set_value(std::move(r)); });
    return answer.get_future().get();
  };
  EXPECT_EQ(get("/Products/eGames.xml").status, 404);  // no catalogue written yet
  const auto wide = get("/Products/Posters/wide.png");
  EXPECT_EQ(wide.status, 200);
  EXPECT_TRUE(promote::PosterCache::IsPng(wide.body));
  // A ready PNG is passed on byte for byte. This one has only the signature followed by text, so
  // its content is not decoded on the way.
  EXPECT_EQ(get("/Products/Posters/ready.png").body, "\x89PNG\r\n\x1a\nas the operator left it");
  // The encoded path stands for ../titles/KUCHEH.json and must get the same 404 as a name that
  // does not exist. A 500 is kept for names that are allowed but whose file cannot be turned into
  // a picture.
  struct Case {
    const char* path;
    long status;
  } cases[] = {
      {"/Products/Posters/wide.svg", 404},  {"/Products/Posters/..png", 404},
      {"/Products/Posters/%2e%2e%2ftitles%2fKUCHEH.json", 404}, {"/Products/Posters/a%20b.png", 404},
      {"/Products/Posters/missing.png", 404}, {"/Products/Posters/broken.png", 500},
      {"/Products/Posters/folder.png", 500},  // the operator's fault, not the player's request
  };
  for (const auto& c : cases) EXPECT_EQ(get(c.path).status, c.status) << c.path;
}

TEST_F(Promotion, TheServersCatalogueListsTheOtherTitlesWithTheirPostersCached) {
  StartServer();
  WriteCatalogue(Catalogue({}, TitleLines("نون داغ", "com.kucheh.noondagh", "/Products/Posters/icon_a.png") +
                                   TitleLines("کوچه", kOwnBundle, "/Products/Posters/icon_own.png") +
                                   TitleLines("تاکسی خطی", "com.kucheh.taxikhati", "/Products/Posters/icon_b.png")));
  Run();
  ASSERT_TRUE(promotion->IsReady());
  EXPECT_TRUE(promotion->isBannerReady);
  // Three titles are written and the middle one is the game itself, so two remain, in catalogue
  // order.
  ASSERT_EQ(promotion->games.size(), 2u);
  EXPECT_EQ(promotion->games[1].gameTitle, "تاکسی خطی");
  // The cached file takes the last part of the picture's address as its name, and the banner then
  // points at the local copy.
  EXPECT_EQ(promotion->banner.image, "file://" + (Cache("KestoNarvAdsPoster") / "wide.png").string());
  EXPECT_TRUE(promote::PosterCache::HasPicture(Cache("KestoNarvAdsPoster") / "strip.png"));
  EXPECT_TRUE(promote::PosterCache::HasPicture(Cache("KestoNarvAds") / "icon_b.png"));
  EXPECT_FALSE(fs::exists(Cache("KestoNarvAds") / "icon_own.png"));  // this game's own title is never fetched
  const auto listed = world->states().Read("promote.store");
  ASSERT_TRUE(listed.IsObject());
  EXPECT_EQ(listed.Find("titles")->Dump(), R"(["نون داغ","تاکسی خطی"])");

  // The next run finds the posters in the cache: the server's pictures may be gone.
  fs::remove_all(folder / "data" / "promote" / "posters");
  Run();
  ASSERT_TRUE(promotion->IsReady());
  EXPECT_TRUE(promotion->isBannerReady);
  // The picture can only have come from the cache, since its source was deleted before this run.
  EXPECT_FALSE(promotion->games[0].image.empty());
  promotion->ShowStore();
  ASSERT_EQ(Bridge()._store.Get()->buttons.size(), 2u);
  // Rows: the titles divided by those a row holds, rounded down, and one more (2 / 3 -> 1 row;
  // 5 titles, 3 to a row -> 2 rows).
  EXPECT_FLOAT_EQ(Bridge()._store.Get()->_parent.Get()->sizeDelta.y, Bridge()._store.Get()->buttonSizeY);
  // 5 / 3 rounds down to 1, and one more makes 2 rows of 130.
  EXPECT_FLOAT_EQ(promote::PromoteStore::ContainerHeight(5, 3, 130), 260);
}

TEST_F(Promotion, ABannerForThisGameItselfNeverPopsUpButTopsTheStorePage) {
  StartServer();
  BannerLines own;
  own.bundle = kOwnBundle;
  WriteCatalogue(Catalogue(own, TitleLines("نون داغ", "com.kucheh.noondagh", "/Products/Posters/icon_a.png")));
  Run();
  ASSERT_TRUE(promotion->IsReady());
  EXPECT_FALSE(promotion->isBannerReady);
  promotion->ShowBanner();
  EXPECT_FALSE(BannerShown());
  // A pop-up that was refused must not use up a show.
  EXPECT_EQ(store->GetInt(promotion->banner.ShowCountKey()), 0);
  promotion->ShowStore();
  promote::PromoteBanner* strip = Bridge()._store.Get()->_banner.Get();
  ASSERT_TRUE(strip->shown());
  // On the store page the banner takes the strip picture, not the wide one a pop-up uses.
  EXPECT_EQ(strip->_bannerImg.Get()->sprite, promotion->banner.topImage);
  EXPECT_FALSE(promotion->banner.topImage.empty());
}

TEST_F(Promotion, ABannerWithRepeatThreePopsUpThreeTimesOverAllRuns) {
  StartServer();
  BannerLines limited;
  limited.repeat = "3";
  WriteCatalogue(Catalogue(limited));
  std::vector<bool> shown;
  for (int run = 0; run < 5; ++run) {
    Run();
    promotion->ShowBanner();
    shown.push_back(BannerShown());
  }
  // One show per run: the first three runs use up the limit, and the last two find it spent in the
  // save.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(store->GetInt(promotion->banner.ShowCountKey()), 3);
}

TEST_F(Promotion, RepeatTimeKeepsASecondPopUpAwayForTenMinutesOfGameTimeWithinARunOnly) {
  StartServer();
  BannerLines spaced;
  spaced.repeatTime = "600";
  WriteCatalogue(Catalogue(spaced));
  Run();
  promotion->ShowBanner();
  ASSERT_TRUE(BannerShown());
  // Closed first, so that BannerShown can only turn true again through a new show.
  CloseBanner();
  // Taken after the show, so the real distance is never shorter than what the loops below measure.
  const double first = GameTime();
  // Game time: a paused game does not bring the banner back sooner.
  while (GameTime() < first + 599) world->RunFrame(0.1);
  // 599 seconds are one short of the 600 asked for, which is more than the 0.1 second step of a
  // frame can blur.
  promotion->ShowBanner();
  EXPECT_FALSE(BannerShown());
  while (GameTime() < first + 600.5) world->RunFrame(0.1);
  promotion->ShowBanner();
  EXPECT_TRUE(BannerShown());
  // The next run starts its own ten minutes.
  Run();
  promotion->ShowBanner();
  EXPECT_TRUE(BannerShown());
  // The count covers the first show, the one after ten minutes and the one in the new run. The
  // refused attempt is not in it. So the count is kept in the save, while the waiting time is not.
  EXPECT_EQ(store->GetInt(promotion->banner.ShowCountKey()), 3);
}

TEST_F(Promotion, AFreeCoinBannerPaysItsRewardOnceOverAllRuns) {
  StartServer();
  BannerLines gift;
  // Type "2" makes it a free coin banner, whose click pays `reward` coins to whoever listens.
  gift.type = "2";
  gift.repeat = "1";
  gift.reward = "250";
  WriteCatalogue(Catalogue(gift));
  Run();
  std::vector<int> paid;
  promotion->OnRewardCoin.Connect([&](int coins) { paid.push_back(coins); });
  promotion->ShowBanner();
  ASSERT_TRUE(BannerShown());
  promote::PromoteBanner& panel = *Bridge()._banner.Get();
  panel.OnClick();
  // The second click finds the reward already claimed and must not pay again.
  panel.OnClick();
  EXPECT_EQ(paid, std::vector<int>{250});
  EXPECT_EQ(panel._buttonText.Get()->GetText(), promote::PromoteBanner::kReceivedText);
  EXPECT_TRUE(world->states().Read("promote.banner").Find("claimed")->AsBool());

  // Claimed, it keeps to its show limit (one show, spent) and pays nothing again.
  Run();
  // The listener of the first run went with its world, so the new system needs its own.
  promotion->OnRewardCoin.Connect([&](int coins) { paid.push_back(coins); });
  promotion->ShowBanner();
  EXPECT_FALSE(BannerShown());
  // Goes past the hidden panel straight to the click's handler, so it is the stored claim that
  // stops the payment here.
  promotion->OnBannerLinkClick();
  EXPECT_EQ(paid, std::vector<int>{250});
}

TEST_F(Promotion, AnUnclaimedFreeCoinBannerShowsPastItsLimitAndWaitsForSomeoneToPay) {
  StartServer();
  BannerLines gift;
  gift.type = "2";
  // The first show spends the only one allowed. The second still happens because the coins have
  // not been claimed.
  gift.repeat = "1";
  gift.reward = "40";
  WriteCatalogue(Catalogue(gift));
  Run();
  promotion->ShowBanner();
  CloseBanner();
  promotion->ShowBanner();
  EXPECT_TRUE(BannerShown());
  // Nobody listens (no menu): the coins are not marked paid.
  promotion->OnBannerLinkClick();
  EXPECT_FALSE(promotion->banner.IsClaimed(*store));
}

// ---- Faults ----

class PromotionFaults : public Promotion {
 protected:
  // Every file below the test's folder, outside the server's own content and state.
  std::set<fs::path> Files() const {
    // Paths are kept relative to the test's folder, so they can be compared with plain names.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      const auto relative = fs::relative(entry.path(), folder.path());
      // The first part of the path tells whose file it is: everything under data and state belongs
      // to the server.
      const std::string top = relative.begin()->string();
      if (top == "data" || top == "state" || entry.is_directory()) continue;
      files.insert(relative);
    }
    return files;
  }
  // Without a usable catalogue even the cache folders are not created, and no banner state is
  // published.
  void ExpectNeverReady() {
    EXPECT_FALSE(promotion->IsReady());
    EXPECT_TRUE(world->states().Read("promote.banner").IsNull());
    EXPECT_FALSE(fs::exists(Cache("KestoNarvAdsPoster")));
    EXPECT_FALSE(fs::exists(Cache("KestoNarvAds")));
  }
};

TEST_F(PromotionFaults, TheServerDownSlowOrAnsweringGarbageLeavesThePromotionNeverReady) {
  Run(webtest::RefusingAddress());
  ExpectNeverReady();

  // The status is 200, so the content alone has to give the fault away.
  webtest::TestHttpServer garbage([](const std::string&) { return webtest::Answer(200, "OK", "\x01\xff\x02\n-7\nbanner"); });
  Run(garbage.url());
  ExpectNeverReady();

  webtest::TestHttpServer notHttp([](const std::string&) { return webtest::Reply{"\x16\x03\x01 not http at all"}; });
  Run(notHttp.url());
  ExpectNeverReady();

  // The catalogue in this answer is valid, so only its lateness can keep the promotion from
  // getting ready.
  webtest::TestHttpServer slow([](const std::string&) {
    webtest::Reply r = webtest::Answer(200, "OK", Catalogue({}));
    r.delay = platform::services::Services::kTimeLimit + std::chrono::seconds(2);
    return r;
  });
  // More than the usual three seconds, to give the late answer a chance to do harm.
  Run(slow.url(), 8);
  ExpectNeverReady();
}

TEST_F(PromotionFaults, APictureThatIsNoPngIsNotShownNorCachedAndTheRestGoesOn) {
  webtest::TestHttpServer server([](const std::string& request) {
    // A prefix test on the request line: the catalogue gets a proper answer, and every picture
    // gets a web page with status 200.
    if (request.rfind("GET /Products/eGames.xml", 0) == 0) {
      return webtest::Answer(200, "OK", Catalogue({}, TitleLines("نون داغ", "a", "/Products/Posters/icon_a.png")));
    }
    return webtest::Answer(200, "OK", "<html>a captive portal</html>", "text/html");
  });
  Run(server.url());
  // Missing pictures do not hold up the promotion; their addresses are just left empty.
  ASSERT_TRUE(promotion->IsReady());
  EXPECT_TRUE(promotion->banner.image.empty());
  EXPECT_FALSE(promotion->isBannerReady);  // no picture at all: it never pops up empty
  EXPECT_TRUE(promotion->games[0].image.empty());
  // Shows that Files() does find something, without which the loop below would also pass on an
  // empty set.
  EXPECT_TRUE(Files().count("save.db"));
  for (const auto& file : Files()) EXPECT_EQ(file.string().find("KestoNarv"), std::string::npos) << file;
}

TEST_F(PromotionFaults, PictureAddressesWithDotDotNeverWriteOutsideTheCacheFolders) {
  // The body carries the PNG signature, so it passes as a picture and only the address can be the
  // reason for a refusal.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "fake but signed";
  webtest::TestHttpServer server([&](const std::string& request) {
    if (request.rfind("GET /Products/eGames.xml", 0) == 0) {
      BannerLines b;
      b.wide = "/Products/Posters/..";
      b.strip = "/Products/Posters/..%2F..%2F..%2Fsettings.db";
      // The titles mix two kinds of address. The first and last climb upwards but end in a plain
      // name, so /Products/../../../../escaped.png is stored as escaped.png. The middle one ends
      // in an encoded "..", which yields no file name and is dropped.
      return webtest::Answer(200, "OK",
                             Catalogue(b, TitleLines("a", "a", "/Products/../../../../escaped.png") +
                                              TitleLines("b", "b", "/Products/Posters/%2e%2e") +
                                              TitleLines("d", "d", "../../../../tmp/abs.png")));
    }
    return webtest::Answer(200, "OK", png, "image/png");
  });
  Run(server.url());
  ASSERT_TRUE(promotion->IsReady());
  std::set<fs::path> written;
  for (const auto& file : Files()) {
    // These files belong to any run. The prefix test also covers files the database keeps beside
    // save.db under longer names.
    if (file.string().rfind("save.db", 0) == 0 || file == "events.jsonl" || file == "remote_config.json") continue;
    written.insert(file);
  }
  // Only the two plain names, each inside the title cache.
  EXPECT_EQ(written, (std::set<fs::path>{fs::path("KestoNarvAds") / "escaped.png", fs::path("KestoNarvAds") / "abs.png"}));
  EXPECT_TRUE(promotion->banner.image.empty());
  EXPECT_TRUE(promotion->banner.topImage.empty());
  // Files() looks only inside the test's folder, so the level above is checked separately.
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escaped.png"));
}

TEST_F(PromotionFaults, FramesNeverWaitForASilentPromotionServer) {
  webtest::TestHttpServer silent([](const std::string&) { return webtest::Silent(); });
  // Run is not used here, because it goes on until the promotion is ready, whereas this test times
  // single frames.
  MakeWorld(silent.url());
  promotion = world->Instantiate("PromoteSystem")->GetComponent<PromoteSystem>();
  // As the window runs: frames without waiting for the network.
  for (int i = 0; i < 30; ++i) {
    const auto start = std::chrono::steady_clock::now();
    world->RunFrame(kFrame);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "frame " << i;
  }
  // The catalogue request has been sent and is still open, so the quick frames above really ran
  // beside a waiting request.
  EXPECT_EQ(platform::web::WebRequests::Of(*world)->inFlight(), 1u);
  EXPECT_FALSE(promotion->IsReady());
}

}  // namespace
}  // namespace servicetest
