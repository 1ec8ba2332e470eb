#pragma once

// The controller of the workplace-level scenes (GamePlay_1 to GamePlay_5). Its menu and back
// buttons return to the story: a level is always entered from the story.

#include <cstdint>

#include "core/scene_controller.h"

namespace core {

class Gameplay : public SceneController {
 public:
  void Start() override;

  void LoadMainMenu();
  void LoadPrisonScene();
  void LoadCurrentScene();
  void LoadLevel(int32_t levelIndex);

  static void Describe(platform::TypeBuilder<Gameplay>& t) {
    DescribeBase(t);
    t.Operation("LoadMainMenu", &Gameplay::LoadMainMenu);
    t.Operation("LoadPrisonScene", &Gameplay::LoadPrisonScene);
    t.Operation("LoadCurrentScene", &Gameplay::LoadCurrentScene);
    t.Operation("LoadLevel", &Gameplay::LoadLevel);
  }
};

}  // namespace core
