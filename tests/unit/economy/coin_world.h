#pragma once

// A world over the shipped assets with a real save in a fresh folder, holding the coin system
// as the game places it (the CoinSystem template: boards, floating numbers, animators), and an
// analytics log to read the grants from. Reopen() closes the world and the save and opens both
// again from the same files, as a restart of the game would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../analytics/analytics_test_support.h"
#include "../support/refusing_store.h"
#include "economy/coin_system.h"
#include "online/event_collector.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/analytics/local_analytics.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

namespace economytest {

class CoinWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  CoinWorld() { Open(); }
  ~CoinWorld() override { Close(); }

  void Reopen() {
    Close();
    Open();
  }
  void Close() {
    coins = nullptr;
    world.reset();
    disk.reset();
    store.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  // Lets the boards come up, as a screen that shows them does.
  void ShowBoards() {
    coins->SetState(economy::CoinSystem::VisibilityState::IsShowen);
    Frames(10);
  }

  std::string BoardText(const char* board) const {
    return world->FindByPath(std::string("CoinSystem/Boards/") + board + "/Amount")->GetComponent<platform::Text>()->text;
  }
  const platform::Text* FloatingLabel(const economy::CoinSystem_AddNumber* n) const { return n->MyText.Get(); }

  // The currency events written so far.
  std::vector<platform::Json> ResourceEvents() const {
    std::vector<platform::Json> events;
    for (const std::string& line : analytics_test::ReadLines(folder / "events.jsonl")) {
      std::string error;
      auto j = platform::Json::Parse(line, &error);
      if (j && j->Find("kind") && j->Find("kind")->AsString() == "resource") events.push_back(*j->Find("fields"));
    }
    return events;
  }

  std::filesystem::path SavePath() const { return folder / "save.db"; }
  std::filesystem::path KeyPath() const { return folder / "save.coinkey"; }

  analytics_test::TempFolder folder;
  std::unique_ptr<platform::SettingsStore> store;
  // The save as the world sees it: set `disk->full` for a disk that refuses every write.
  std::unique_ptr<testsupport::RefusingStore> disk;
  std::unique_ptr<platform::World> world;
  economy::CoinSystem* coins = nullptr;

 private:
  void Open() {
    std::string error;
    store = platform::SettingsStore::Open(SavePath(), &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    o.assets = KUCHEH_ASSETS_DIR;
    disk = std::make_unique<testsupport::RefusingStore>(*store);
    o.settings = disk.get();
    world = std::make_unique<platform::World>(o);
    platform::analytics::LocalAnalytics::Options a;
    a.eventFile = folder / "events.jsonl";
    world->FindSystem<platform::analytics::AnalyticsHub>()->Install(
        std::make_unique<platform::analytics::LocalAnalytics>(a));
    world->CreateObject("Analytics")->AddComponent<online::EventCollector>();
    platform::Object* placed = world->Instantiate("CoinSystem");
    if (!placed) throw std::runtime_error("the CoinSystem template did not build");
    Frames(1);
    coins = placed->GetComponent<economy::CoinSystem>();
  }
};

}  // namespace economytest
