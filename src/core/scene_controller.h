#pragma once

// The main component of every scene. When it starts it makes sure the core exists: the first
// scene of a run finds none, remembers itself as the scene to come back to and loads the core,
// which then loads it again behind the black page. Otherwise it reports its scene to the loader
// and, unless the scene hides the page itself later, fades the black page out.

#include "core/scene_enum.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace core {

class SceneController : public platform::Component {
 public:
  SceneEnum MyScene = SceneEnum::Menu;
  bool ManualBlackPageHiding = false;

  // The base start step; derived controllers that replace Start call it first.
  virtual void Start();
  virtual void HideBlackPage();

  void OnStarted() override { Start(); }

  // Derived controllers list the base fields with their own: DescribeBase(t) in their Describe.
  template <typename T>
  static void DescribeBase(platform::TypeBuilder<T>& t) {
    t.Field("MyScene", &SceneController::MyScene);
    t.Field("ManualBlackPageHiding", &SceneController::ManualBlackPageHiding);
    t.Operation("HideBlackPage", &SceneController::HideBlackPage);
  }
  static void Describe(platform::TypeBuilder<SceneController>& t) { DescribeBase(t); }

 protected:
  // False when the core was missing and has been asked for; the scene goes away again then.
  bool RunBaseStart();
};

}  // namespace core
