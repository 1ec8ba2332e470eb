#pragma once

// The keyboard as a finger on the level's on-screen buttons: the arrow keys (and A/D) hold the
// arrows, Space or E holds the use button, Q the pick-up button (and Space or E too while the use
// button is not there), each only while that button is on screen, so a key does exactly what a
// tap would, held where the button is held. Escape opens
// the pause panel when nothing else is open and the pause button could be pressed (the back key
// closes it again). While the tutorial types in its shown panel, Space, E or Return shows the
// whole instruction, and presses the next button when it is shown; while the panel is closed
// they do what a tap on their button does.

#include <string>
#include <vector>

#include "levels/ui_manager.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"

namespace levels {

class LevelKeys : public platform::Component {
 public:
  platform::ComponentRef<platform::Button> leftButton;
  platform::ComponentRef<platform::Button> rightButton;
  platform::ComponentRef<platform::Button> useButton;
  platform::ComponentRef<platform::Button> pickButton;
  platform::ComponentRef<platform::Button> nextButton;
  platform::ComponentRef<platform::Button> pauseButton;
  platform::ComponentRef<UIManager> uiManager;
  platform::ObjectRef gameOverPanel;

  void OnFrame() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<LevelKeys>& t) {
    t.Field("leftButton", &LevelKeys::leftButton);
    t.Field("rightButton", &LevelKeys::rightButton);
    t.Field("useButton", &LevelKeys::useButton);
    t.Field("pickButton", &LevelKeys::pickButton);
    t.Field("nextButton", &LevelKeys::nextButton);
    t.Field("pauseButton", &LevelKeys::pauseButton);
    t.Field("uiManager", &LevelKeys::uiManager);
    t.Field("gameOverPanel", &LevelKeys::gameOverPanel);
  }

 private:
  void Drive(platform::Button* button, const std::vector<std::string>& keys, bool& held);
  bool leftHeld_ = false, rightHeld_ = false, useHeld_ = false, pickHeld_ = false, nextHeld_ = false;
  bool pausedAtFrameEnd_ = false;
};

}  // namespace levels
