#pragma once

// A world over a real save file in a fresh temporary folder, for the saved-state tests.
// Reopen() closes the world and the store and opens both again from the same file, as a
// second run of the game would.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/settings/settings_store.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace coretest {

class StoreWorld : public ::testing::Test {
 protected:
  StoreWorld() {
    Open();
  }
  ~StoreWorld() override {
    world.reset();
    store.reset();
  }

  void Reopen() {
    world.reset();
    store.reset();
    Open();
  }

  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;

 private:
  void Open() {
    std::string error;
    store = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    o.assets = std::filesystem::path(KUCHEH_TEST_DATA_DIR) / "core";
    o.settings = store.get();
    o.installSystems = false;
    world = std::make_unique<platform::World>(o);
  }

  testsupport::TempFolder folder_{"kucheh-core"};
};

}  // namespace coretest
