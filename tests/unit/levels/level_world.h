#pragma once

// A run of the real game booted straight into a workplace level (the real core and the real
// level scene from assets/), over a real save in a fresh folder. `tutorialDone` decides whether
// the save already holds the level's tutorial as finished. Tests drive the level's components
// directly and step frames; the scene loader's state is static, so each test starts it afresh.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/scenes.h"
#include "levels/game_item.h"
#include "levels/player.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

#include "../support/refusing_store.h"
#include "../support/temp_folder.h"

namespace leveltest {

class LevelWorld {
 public:
  static constexpr double kFrame = 1.0 / 30;

  LevelWorld(const std::string& scene, bool tutorialDone) : scene_(scene) {
    core::Scenes::Reset();
    std::string error;
    store = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    if (tutorialDone) store->SetInt(scene, 1);
    disk = std::make_unique<testsupport::RefusingStore>(*store);
    platform::World::Options o;
    o.settings = disk.get();
    world = std::make_unique<platform::World>(o);
    if (!world->LoadSceneNow(scene, platform::LoadMode::Replace, &error)) throw std::runtime_error(error);
    // The level first brings up the core, which loads it again behind the black page.
    auto booted = [&] {
      platform::Object* black = Find("Core/BlackPage/Black");
      return world->loadHistory().size() == 3 && black && !black->activeSelf();
    };
    if (!RunUntil(booted, 300)) {
      throw std::runtime_error("the level did not come up");
    }
  }
  ~LevelWorld() {
    world.reset();
    disk.reset();
    store.reset();
    core::Scenes::Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->RunFrame(kFrame);
    }
    return done();
  }

  platform::Object* Find(const std::string& path) const { return world->FindByPath(path); }
  template <typename T>
  T* Get(const std::string& path) const {
    platform::Object* o = Find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    T* c = o->GetComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + path);
    return c;
  }
  bool Active(const std::string& path) const {
    platform::Object* o = Find(path);
    return o && o->activeInHierarchy();
  }

  levels::Player& player() const { return *Get<levels::Player>("Worker"); }
  levels::GameItem& package() const { return *Get<levels::GameItem>("Package"); }
  // Puts the counter's package in the worker's hands as a package of `type` paying `coins`.
  void Carry(levels::ItemType type, int32_t coins) {
    package().object().SetActive(true);
    package().SetType(type);
    package().SetCoinAmount(coins);
    player().SetupItem(&package());
  }

  std::unique_ptr<platform::SettingsStore> store;
  // The save as the game sees it: `disk->full` refuses every write from then on.
  std::unique_ptr<testsupport::RefusingStore> disk;
  std::unique_ptr<platform::World> world;

 private:
  testsupport::TempFolder folder_{"kucheh-level"};
  std::string scene_;
};

}  // namespace leveltest
