#pragma once

// The scene loader every scene change goes through. With the black page, the page fades in, the
// scene is replaced when the fade-in ends, and the new scene's controller fades it out again once
// it has started. Without a core (the first scene of a run) there is no page, so loads happen at
// once.
//
// The state is static and lives for the whole run, like the scene list itself; `Reset` puts it
// back to how a run begins (tools and tests that make several worlds).

#include <string>

#include "core/multicast.h"
#include "core/scene_enum.h"

namespace core {

class Scenes {
 public:
  Scenes() = delete;

  static SceneEnum CurrentScene() { return _currentScene; }
  static SceneEnum LastScene() { return _lastScene; }

  // The enumerator's name for values 0 to 8, otherwise "".
  static std::string GetSceneName(SceneEnum scene);

  static void SetCatchScene(SceneEnum scene);
  static void LoadStartScene();
  static void Load(SceneEnum scene, bool withBlackPage);
  // Called by a scene controller once its scene has started.
  static void SceneLoaded(SceneEnum scene);
  static void HideBlackPage();

  static void LoadAdditive(const std::string& name);
  static void LoadMap(const std::string& name) { LoadAdditive(name); }
  static void LoadLevel(const std::string& name) { LoadAdditive(name); }
  // Replaces the current scene at once, without the black page.
  static void LoadScene(const std::string& name);
  // Kept for the callers that still name rooms and levels by number; they load nothing.
  static void LoadRoom(int) {}
  static void LoadLevel(int) {}

  // Raised with the current scene when a scene has fully appeared (the page is gone).
  static Multicast<SceneEnum> OnLoadSceneEvent;
  // Raised by SceneLoaded with the scene a controller has just reported, once it is recorded as
  // the current scene (the page may still be up). The menu music listens here to fade in on the
  // core and the menu and out everywhere else.
  static Multicast<SceneEnum> OnSceneStarted;

  static std::string CatchScene;
  static SceneEnum CatchSceneEnum;

  static void Reset();

 private:
  static void RaiseLoaded();

  static SceneEnum _currentScene;
  static SceneEnum _lastScene;
};

}  // namespace core
