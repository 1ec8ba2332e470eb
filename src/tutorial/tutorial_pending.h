#pragma once

// "Tutorial pending": the level's tutorial has not been finished yet. It holds while the active
// scene is the one the level's tutorial belongs to (TutManager::sceneName) and the save holds 0,
// or nothing, under that scene's name. A level without a tutorial is never pending.

#include <string>

namespace platform {
class World;
}

namespace tutorial {

bool IsTutorialPending(platform::World& world);
// Finished: the save holds something other than 0 under the scene's name.
bool IsTutorialDone(const std::string& sceneName);

}  // namespace tutorial
