#include "core/scene_controller.h"

#include "core/core.h"
#include "core/scenes.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(SceneController);

bool SceneController::RunBaseStart() {
  if (!Core::Instance()) {
    // This scene only brings up the core, which brings it back behind the black page: it is
    // not drawn on the way.
    for (platform::Object* root : world().Roots(object().sceneHandle())) root->SetActive(false);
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
