#include "core/scene_controller.h"

#include "core/core.h"
#include "core/scenes.h"

namespace core {

KUCHEH_COMPONENT(SceneController);

bool SceneController::RunBaseStart() {
  if (!Core::Instance()) {
    Scenes::SetCatchScene(MyScene);
    // There is no page without a core, so this load does not wait for a fade.
    Scenes::Load(SceneEnum::Core, true);
    return false;
  }
  Scenes::SceneLoaded(MyScene);
  if (!ManualBlackPageHiding) HideBlackPage();
  return true;
}

void SceneController::Start() { RunBaseStart(); }

void SceneController::HideBlackPage() { Scenes::HideBlackPage(); }

}  // namespace core
