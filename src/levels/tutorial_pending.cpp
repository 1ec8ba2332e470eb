/*
 * Answers whether the active scene still has its tutorial ahead: the manager must name this scene,
 * and the integer setting stored under that name must be 0 or absent.
 */
#include "levels/tutorial_pending.h"

#include "core/settings_access.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"

namespace levels {

bool IsTutorialDone(const std::string& sceneName) { return core::settings::GetInt(sceneName, 0) != 0; }

bool IsTutorialPending(platform::World& world) {
  const tutorial::TutManager* tut = tutorial::TutManager::Instance();
  if (!tut || tut->sceneName.empty()) return false;
  return world.activeSceneName() == tut->sceneName && !IsTutorialDone(tut->sceneName);
}

}  // namespace levels
