#pragma once

// The fixture of the conversation tests: a world with the conversation and question panels over
// a save of its own, closed and opened again on the same save as a restart of the game would,
// stepped by the game's frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frames.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"
#include "temp_folder.h"
#include "text/persian_lang.h"

namespace testsupport {

class ConversationWorld : public ::testing::Test {
 public:
  // A test's own Open() calls this first and goes on only without a fatal failure.
  void OpenWorld() {
    std::string error;
    store = platform::SettingsStore::Open(folder / "save.db", &error);
    ASSERT_TRUE(store) << error;
    platform::World::Options o;
    o.settings = store.get();
    world = std::make_unique<platform::World>(o);
    world->CreateObject("Persian")->AddComponent<text::PersianLang>();
    world->Instantiate("ConversationUI");
    world->Instantiate("MultiQuestionUI");
    Frames(1);
  }
  void CloseWorld() {
    world.reset();
    store.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  void Press(const std::string& key) {
    world->input().KeyDown(key);
    Frames(1);
    world->input().KeyUp(key);
    Frames(1);
  }

  TempFolder folder;
  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;
};

}  // namespace testsupport
