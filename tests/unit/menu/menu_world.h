#pragma once

// The real game's content (assets/) over a save in a fresh folder: the run boots from the menu
// as the game does, so the menu's buttons reach the real core, message box and story street.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/scenes.h"
#include "core/user_data.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

#include "../support/temp_folder.h"

namespace menutest {

class MenuWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  MenuWorld() { Open(); }
  ~MenuWorld() override { Close(); }

  // Another run of the game over the same save.
  void Restart() {
    Close();
    Open();
  }

  void Open() {
    core::Scenes::Reset();
    std::string error;
    store = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    o.assets = KUCHEH_ASSETS_DIR;
    o.settings = store.get();
    world = std::make_unique<platform::World>(o);
  }
  void Close() {
    world.reset();
    store.reset();
    core::Scenes::Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->RunFrame(kFrame);
    }
    return done();
  }
  platform::Object* Find(const std::string& path) const { return world->FindByPath(path); }
  bool Active(const std::string& path) const {
    platform::Object* o = Find(path);
    return o && o->activeInHierarchy();
  }
  bool PageGone() const { return !Active("Core/BlackPage/Black"); }
  std::string Scene() const { return core::Scenes::GetSceneName(core::Scenes::CurrentScene()); }
  platform::Json State(const std::string& name) const { return world->states().Read(name); }

  // The position an earlier run left, before the menu reads it.
  void SavePosition(int32_t episode, int32_t checkpoint) {
    core::UserData::SetInt("Kucheh_Story_CurrentEpisode", episode);
    core::UserData::SetInt("Kucheh_Story_CurrentCheckPoint", checkpoint);
  }

  void BootMenu() {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("Menu", platform::LoadMode::Replace, &error)) << error;
    ASSERT_TRUE(RunUntil([&] { return world->loadHistory().size() == 3 && PageGone(); })) << "the boot did not finish";
  }

  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;

 private:
  testsupport::TempFolder folder_{"kucheh-menu"};
};

}  // namespace menutest
