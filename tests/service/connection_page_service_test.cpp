// The connection page against kucheh-server and against services that fail: it goes on to the
// menu once the device is logged in, and otherwise names the failure; frames keep running while
// it waits.

#include <gtest/gtest.h>

#include <fstream>

#include "core/scenes.h"
#include "core/user_data.h"
#include "online/connection_server_scene.h"
#include "online/server_update.h"
#include "platform/ui/text.h"
#include "ui/message_box.h"
#include "service_world.h"

#include "../unit/web/test_http_server.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;
using online::ConnectionServerScene;

class ConnectionPageService : public ServiceWorld {
 protected:
  ConnectionPageService() { core::Scenes::Reset(); }
  ~ConnectionPageService() override {
    world.reset();
    core::Scenes::Reset();
  }

  // The page beside the core's connection, joining the attempt it started, as when the page
  // starts on a later run (a title id is stored).
  void OpenPageAgainst(const std::string& base) {
    MakeWorld(base);
    store->SetString(online::ServerSystem::kTitleIdKey, "KUCHEH");
    AddServerSystem();
    platform::Object* root = world->CreateObject("ConnectionServer");
    page = root->AddComponent<ConnectionServerScene>();
    page->SetEnabled(false);  // its start would bring up the core; Connect is what it then runs
    connecting = world->CreateObject("Connecting", root);
    error = world->CreateObject("ErrorPage", root);
    reason = world->CreateObject("Reason", error)->AddComponent<platform::Text>();
    page->ConnectingObj = platform::ObjectRef(connecting);
    page->ErrorPage = platform::ObjectRef(error);
    page->ErrorText = platform::ComponentRef<platform::Text>(reason);
    page->Connect();
  }
  bool MenuAsked() const {
    for (const auto& load : world->loadHistory()) {
      if (load.name == "Menu") return true;
    }
    return false;
  }

  ConnectionServerScene* page = nullptr;
  platform::Object* connecting = nullptr;
  platform::Object* error = nullptr;
  platform::Text* reason = nullptr;
};

TEST_F(ConnectionPageService, GoesOnToTheMenuOnceTheDeviceIsLoggedIn) {
  StartServer();
  OpenPageAgainst("");
  EXPECT_TRUE(connecting->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return MenuAsked(); }, 2));
  EXPECT_TRUE(Online());
  EXPECT_FALSE(system->BackendPlayerID.empty());
}

TEST_F(ConnectionPageService, AFailingServiceLeavesThePageOnTheErrorWithItsReason) {
  webtest::TestHttpServer garbage([](const std::string&) { return webtest::Answer(200, "OK", "\x01\xffnot json"); });
  webtest::TestHttpServer slow([](const std::string&) {
    webtest::Reply r = webtest::Answer(200, "OK", "kucheh-server");
    r.delay = platform::services::Services::kTimeLimit + 2s;
    return r;
  });
  const struct {
    const char* name;
    std::string base;
    const char* reason;
  } cases[] = {
      {"server down", webtest::RefusingAddress(), ConnectionServerScene::kNoInternetText},
      {"slower than the time limit", slow.url(), ConnectionServerScene::kNoInternetText},
      {"garbage answers", garbage.url(), ConnectionServerScene::kFailedToConnectText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    core::Scenes::Reset();
    OpenPageAgainst(c.base);
    // The headless frames wait for each answer at most the time limit; game time barely moves.
    ASSERT_TRUE(RunUntil([&] { return error->activeSelf(); }, 2));
    EXPECT_FALSE(connecting->activeSelf());
    EXPECT_EQ(reason->text, c.reason);
    EXPECT_FALSE(MenuAsked());
  }
}

TEST_F(ConnectionPageService, FramesKeepTheirRateWhileThePageWaitsForASilentServer) {
  webtest::TestHttpServer silent([](const std::string&) { return webtest::Silent(); });
  OpenPageAgainst(silent.url());
  // As the window runs: frames without waiting for the network.
  for (int i = 0; i < 45; ++i) {
    const auto start = std::chrono::steady_clock::now();
    world->RunFrame(kFrame);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << "frame " << i;
  }
  EXPECT_TRUE(connecting->activeSelf());
  EXPECT_FALSE(error->activeSelf());
  const auto start = std::chrono::steady_clock::now();
  world.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms) << "quitting does not wait for the server";
}

// On its way to the menu the page runs the update check: nothing shows when no update is
// published, the question when one is, and a forced update seen on an earlier run is demanded
// even when the player goes on without the connection. The menu is asked for in every case.
TEST_F(ConnectionPageService, OnItsWayToTheMenuThePageOffersAPublishedUpdateAndOtherwiseShowsNothing) {
  StartServer();
  const struct {
    const char* name;
    const char* remoteConfig;
    const char* lastForce;  // kept from an earlier run
    bool connects;
    const char* offered;
  } cases[] = {
      {"nothing published", R"({"CServer": "KUCHEH"})", "", true, "none"},
      {"a newer version published", R"({"ForceUV": "0.0.1", "AvailableUV": "0.2.0"})", "", true, "optional"},
      {"a forced version seen before, no connection", R"({})", "0.2", false, "forced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    core::Scenes::Reset();
    // Published, and kept from the last run: the check reads what is in use at log-in, which
    // is the kept one until the service's answer has come.
    WriteRemoteConfig(c.remoteConfig);
    std::ofstream(folder / "remote_config.json", std::ios::binary | std::ios::trunc) << c.remoteConfig;
    OpenPageAgainst(c.connects ? "" : webtest::RefusingAddress());
    platform::Object* dialog = world->CreateObject("Dialog", world->CreateObject("MessageBox"));
    auto* box = dialog->parent()->AddComponent<ui::MessageBox>();
    box->MyObject = platform::ObjectRef(dialog);
    dialog->SetActive(false);
    core::UserData::SetString(online::ServerUpdate::kLastForceKey, c.lastForce);
    if (c.connects) {
      ASSERT_TRUE(RunUntil([&] { return MenuAsked(); }, 2));
    } else {
      ASSERT_TRUE(RunUntil([&] { return error->activeSelf(); }, 2));
      page->OnContinueClick();
      ASSERT_TRUE(RunUntil([&] { return MenuAsked(); }, 2));
    }
    EXPECT_EQ(world->states().Read("update.offered"), platform::Json(c.offered));
    EXPECT_EQ(box->IsOpen(), std::string(c.offered) != "none");
  }
}

}  // namespace
}  // namespace servicetest
