#pragma once

// The scene loader every scene change goes through. With the black page, a change is one
// routine, owned by the page: the page fades in, the scene is replaced, the new scene's controller
// reports that it has started and asks for the page to go (at once, or later when the scene hides
// it itself), the page waits while the window still makes what the scene shows (its pictures,
// off the game thread; a few seconds at most), fades out, and the scene has appeared. Load, SceneLoaded and
// HideBlackPage are the callers' side of that routine. Anything else that must happen unseen (an
// additive scene, a camera clip, a refresh of the street) runs behind the page the same way,
// through BehindBlackPage. Without a core (the first scene of a run) there is no page, so loads
// happen at once.
//
// The state is static and lives for the whole run, like the scene list itself; `Reset` puts it
// back to how a run begins (tools and tests that make several worlds).

#include <functional>
#include <string>

#include "core/scene_enum.h"
#include "platform/routine.h"
#include "platform/signal.h"

namespace core {

class BlackPage;

class Scenes {
 public:
  Scenes() = delete;

  static SceneEnum CurrentScene() { return _currentScene; }
  static SceneEnum LastScene() { return _lastScene; }

  // The enumerator's name for values 0 to kSceneCount - 1, otherwise "".
  static std::string GetSceneName(SceneEnum scene);

  static void SetCatchScene(SceneEnum scene);
  static void LoadStartScene();
  static void Load(SceneEnum scene, bool withBlackPage);
  // Called by a scene controller once its scene has started.
  static void SceneLoaded(SceneEnum scene);
  static void HideBlackPage();

  // Runs `behind` while the black page covers the screen: the page fades in, `behind` runs to
  // its end, the page fades out and OnLoadSceneEvent is raised. A change asked for while another
  // runs replaces it (the page stays up). Without a core's page `behind` runs at once, uncovered.
  static platform::RoutineHandle BehindBlackPage(std::function<platform::Routine()> behind);
  // A step for BehindBlackPage: replaces the scenes with `name` and ends once the new scene's
  // controller has started and asked for the page to go.
  static platform::Routine ReplaceAndAwaitStart(std::string name);

  static void LoadAdditive(const std::string& name);
  static void LoadMap(const std::string& name) { LoadAdditive(name); }
  static void LoadLevel(const std::string& name) { LoadAdditive(name); }
  // Replaces the current scene at once, without the black page.
  static void LoadScene(const std::string& name);
  // Kept for the callers that still name rooms and levels by number; they load nothing.
  static void LoadRoom(int) {}
  static void LoadLevel(int) {}

  // Raised with the current scene when a scene has fully appeared (the page is gone).
  static platform::Signal<SceneEnum> OnLoadSceneEvent;
  // Raised by SceneLoaded with the scene a controller has just reported, once it is recorded as
  // the current scene (the page may still be up). The menu music listens here to fade in on the
  // core and the menu and out everywhere else.
  static platform::Signal<SceneEnum> OnSceneStarted;

  static std::string CatchScene;
  static SceneEnum CatchSceneEnum;

  static void Reset();

 private:
  static void RaiseLoaded();
  static platform::Routine Transition(BlackPage& page, std::function<platform::Routine()> behind);

  // Where the change behind the page stands, as the new scene's controller reports it.
  enum class Arrival { None, Covering, Loading, Started, PageDownAsked, GoingDown };
  static Arrival _arrival;
  static platform::RoutineHandle _transition;

  static SceneEnum _currentScene;
  static SceneEnum _lastScene;
};

}  // namespace core
