/*
 * Looks up TutManager and the saved value afresh on each call and caches nothing here, so the
 * answer follows a scene change or newly saved progress.
 */
#include "tutorial/tutorial_pending.h"

#include "core/settings_access.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"

namespace tutorial {

bool IsTutorialDone(const std::string& sceneName) { return core::settings::GetInt(sceneName, 0) != 0; }

bool IsTutorialPending(platform::World& world) {
  const TutManager* tut = TutManager::Instance();
  if (!tut || tut->sceneName.empty()) return false;
  return world.activeSceneName() == tut->sceneName && !IsTutorialDone(tut->sceneName);
}

}  // namespace tutorial
