#pragma once

// A world over the story fixtures of tests/data/story (a two-episode story "A" and "B", and a
// street scene whose triggers are listed before its story data), with a real save in a fresh
// folder and a local analytics log beside it, so checkpoints reach the collector as in the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../analytics/analytics_test_support.h"
#include "core/user_data.h"
#include "online/event_collector.h"
#include "platform/analytics/analytics_hub.h"
#include "platform/analytics/local_analytics.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"
#include "story/event_manager.h"
#include "story/story_data.h"

namespace storytest {

class StoryWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  StoryWorld() { Open(); }
  ~StoryWorld() override { Close(); }

  // A second run of the game over the same save.
  void Reopen() {
    Close();
    Open();
  }

  // Plays other content (a copy the test may change); takes effect at the next Reopen.
  void UseAssets(std::filesystem::path assets) { assets_ = std::move(assets); }

  // The saved position, as an earlier run left it.
  void SavePosition(int32_t episode, int32_t checkpoint) {
    core::UserData::SetInt("S_Story_CurrentEpisode", episode);
    core::UserData::SetInt("S_Story_CurrentCheckPoint", checkpoint);
  }

  void Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(scene, platform::LoadMode::Replace, &error)) << error;
    world->CreateObject("Analytics")->AddComponent<online::EventCollector>();
    world->RunFrame(kFrame);
  }

  platform::Object* Find(const std::string& path) const { return world->FindByPath(path); }
  bool Active(const std::string& path) const {
    platform::Object* o = Find(path);
    return o && o->activeInHierarchy();
  }
  GameEvents::EventManager& events() { return *GameEvents::EventManager::Instance(); }
  story::StoryData& data() { return *story::StoryData::Instance(); }

  std::vector<std::string> AnalyticsLines() const { return analytics_test::ReadLines(folder_ / "events.jsonl"); }

  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;

 protected:
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  void Open() {
    std::string error;
    store = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    o.assets = assets_;
    o.settings = store.get();
    world = std::make_unique<platform::World>(o);
    platform::analytics::LocalAnalytics::Options a;
    a.eventFile = folder_ / "events.jsonl";
    world->FindSystem<platform::analytics::AnalyticsHub>()->Install(
        std::make_unique<platform::analytics::LocalAnalytics>(a));
  }
  void Close() {
    world.reset();
    store.reset();
  }

  analytics_test::TempFolder folder_;
  std::filesystem::path assets_ = std::filesystem::path(KUCHEH_TEST_DATA_DIR) / "story";
};

}  // namespace storytest
