// The connection page on the game's own content, with no services (as `--offline` runs): it
// boots like any first scene, waits for the core's attempt, then says why it failed and lets the
// player retry or go on to the menu, by mouse and by keyboard.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../menu/menu_world.h"
#include "online/connection_server_scene.h"
#include "online/server_system.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

namespace menutest {
namespace {

using online::ConnectionServerScene;
using online::ServerSystem;

// Adds the page's own boot and key presses to the menu fixture. The page pointer belongs to the
// current world, so it is stale after Restart() until BootPage() looks it up again.
class ConnectionPage : public MenuWorld {
 protected:
  static constexpr const char* kConnecting = "ConnectionServer/Canvas/Connecting";
  static constexpr const char* kError = "ConnectionServer/Canvas/ErrorPage";

  // Starts the run on the page, as the splash hands over to it.
  void BootPage() {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("ConnectionServer", platform::LoadMode::Replace, &error)) << error;
    // The boot is over when three scene loads are on record and the black cover is off. The count
    // is exact, so this must run on a world that has loaded nothing before.
    ASSERT_TRUE(RunUntil([&] { return world->loadHistory().size() == 3 && PageGone(); })) << "the boot did not finish";
    page = world->FindComponent<ConnectionServerScene>();
    ASSERT_NE(page, nullptr);
  }
  std::string Reason() const {
    const platform::Text* text = page->ErrorText.Get();
    return text ? text->text : "<no reason label>";
  }
  // Down and up get a frame each, so the game sees the key held in one frame and released in the
  // next.
  void Press(const char* key) {
    world->input().KeyDown(key);
    Frames(1);
    world->input().KeyUp(key);
    Frames(1);
  }
  // Counts loads by name over the whole run, which shows a repeated load that the current scene's
  // name would hide.
  int MenuLoads() const {
    int n = 0;
    for (const auto& load : world->loadHistory()) n += load.name == "Menu";
    return n;
  }

  ConnectionServerScene* page = nullptr;
};

TEST_F(ConnectionPage, WithoutServicesItSaysAtOnceThatTheDeviceIsOffline) {
  BootPage();
  EXPECT_EQ(Scene(), "ConnectionServer");
  EXPECT_EQ(State("music.playing"), platform::Json(true)) << "the menu music begins on the page";
  EXPECT_EQ(State("server.state"), platform::Json("Offline")) << "a run without services never connects";
  EXPECT_TRUE(Active(kError)) << "no attempt that cannot succeed is shown";
  EXPECT_FALSE(Active(kConnecting));
  EXPECT_EQ(Reason(), ConnectionServerScene::kNoInternetText);
  EXPECT_EQ(State("server.state"), platform::Json("Offline"));
  Frames(60);
  EXPECT_EQ(Scene(), "ConnectionServer") << "an error keeps the page until the player chooses";
  EXPECT_EQ(MenuLoads(), 0);
}

TEST_F(ConnectionPage, RetryStartsANewAttemptByButtonOrByReturnOrSpace) {
  // Services that do not answer (nothing listens on the discard port): each attempt takes its
  // check, then fails.
  platform::services::ServiceAddresses silent;
  silent.offline = false;
  silent.base = "http://127.0.0.1:9";
  platform::services::Services::Of(*world)->Configure(silent);
  // The refusal comes back from the web client's worker: frames wait a little real time for it.
  const auto answered = [&] {
    for (int i = 0; i < 1500 && !Active(kError); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    return Active(kError);
  };
  BootPage();
  ASSERT_TRUE(answered());

  for (const char* how : {"button", "Return", "Space"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "button") {
      page->Connect();
      Frames(1);
    } else {
      Press(how);
    }
    EXPECT_TRUE(Active(kConnecting));
    EXPECT_FALSE(Active(kError));
    EXPECT_EQ(State("server.state"), platform::Json("Connecting"));
    ASSERT_TRUE(answered()) << "the new attempt's outcome reaches the page";
    EXPECT_EQ(Reason(), ConnectionServerScene::kNoInternetText);
    EXPECT_EQ(State("server.state"), platform::Json("Offline"));
  }
}

TEST_F(ConnectionPage, ContinueOrEscapeGoesOnToTheMenuOnce) {
  for (const char* how : {"button", "Escape"}) {
    SCOPED_TRACE(how);
    // The first round left the world in the menu, so each way out gets a new run with an empty
    // load history, as BootPage() needs.
    Restart();
    BootPage();
    ASSERT_TRUE(RunUntil([&] { return Active(kError); }, 60));
    if (std::string(how) == "button") {
      page->OnContinueClick();
      page->OnContinueClick();  // a second tap while the page fades
    } else {
      Press("Escape");
    }
    page->Connect();  // a retry tapped while the page fades
    EXPECT_FALSE(Active(kConnecting)) << "the page no longer connects once it is leaving";
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Menu" && PageGone(); })) << "the menu did not come";
    // The second tap and the late retry must not queue another load, so the history holds the menu
    // once.
    EXPECT_EQ(MenuLoads(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(State("server.discount").AsNumber()), 1.0f) << "the menu runs on the offline defaults";
    EXPECT_EQ(State("messageBox.open"), platform::Json(false)) << "Escape on the page is not the menu's quit question";
  }
}

TEST(ConnectionPageAlone, AWorldWithoutABackendConnectionShowsTheServerErrorAtOnce) {
  platform::World world;
  platform::Object* root = world.CreateObject("ConnectionServer");
  auto* page = root->AddComponent<ConnectionServerScene>();
  page->SetEnabled(false);  // its start would bring up the core
  platform::Object* connecting = world.CreateObject("Connecting", root);
  platform::Object* error = world.CreateObject("ErrorPage", root);
  auto* reason = world.CreateObject("Reason", error)->AddComponent<platform::Text>();
  page->ConnectingObj = platform::ObjectRef(connecting);
  page->ErrorPage = platform::ObjectRef(error);
  page->ErrorText = platform::ComponentRef<platform::Text>(reason);
  ASSERT_EQ(ServerSystem::Instance(), nullptr);
  // With no ServerSystem there is no attempt to wait for, so the result is checked without running
  // a frame. The text is the server failure, not the no-internet one of the tests above.
  page->Connect();
  EXPECT_FALSE(connecting->activeSelf());
  EXPECT_TRUE(error->activeSelf());
  EXPECT_EQ(reason->text, ConnectionServerScene::kFailedToConnectText);
}

}  // namespace
}  // namespace menutest
