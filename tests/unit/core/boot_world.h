#pragma once

// A world over the small boot scenes of tests/data/boot (a core with short fades, and scenes
// that only hold a controller), with a real save in a fresh temporary folder and every engine
// system installed, so fades, sounds and mixers run as in the game. The scene loader's state is
// static, so each test starts it afresh.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/black_page.h"
#include "core/core.h"
#include "core/scenes.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace boottest {

class BootWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  BootWorld() {
    core::Scenes::Reset();
    std::string error;
    store = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    o.assets = std::filesystem::path(KUCHEH_TEST_DATA_DIR) / "boot";
    o.settings = store.get();
    world = std::make_unique<platform::World>(o);
  }
  ~BootWorld() override {
    world.reset();
    store.reset();
    core::Scenes::Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  // Runs frames until `done` holds; false when it still does not after `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->RunFrame(kFrame);
    }
    return done();
  }

  std::vector<std::string> LoadNames() const {
    std::vector<std::string> names;
    for (const auto& load : world->loadHistory()) names.push_back(load.name);
    return names;
  }

  platform::Object* Black() const { return world->FindByPath("Core/BlackPage/Black"); }
  bool PageGone() const { return Black() && !Black()->activeSelf(); }

  // Starts the run on `scene` and waits until the core has brought it back and the page is gone.
  void BootFrom(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow(scene, platform::LoadMode::Replace, &error)) << error;
    ASSERT_TRUE(RunUntil([&] { return LoadNames().size() == 3 && PageGone(); })) << "the boot did not finish";
  }

  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;

 private:
  testsupport::TempFolder folder_{"kucheh-boot"};
};

}  // namespace boottest
