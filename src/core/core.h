#pragma once

// The persistent core. Its object outlives every scene change, so whatever sits below it (the
// black page, the main manager, the message box, the menu music) is there for every scene. It
// is loaded once per run, by the first scene's controller, and then loads that scene again.

#include "core/black_page.h"
#include "core/scene_controller.h"
#include "platform/singleton.h"

namespace core {

class Core : public SceneController, public platform::Singleton<Core> {
 public:
  platform::ComponentRef<BlackPage> BlackPageRefrence;

  static constexpr int kFrameRate = 30;

  // Replaces the base start: the core is where the start scene comes back from.
  void Start() override;

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<Core>& t) {
    DescribeBase(t);
    t.Field("BlackPageRefrence", &Core::BlackPageRefrence);
  }
};

}  // namespace core
