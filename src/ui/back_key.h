#pragma once

// What the back key (Escape on the desktop, the back button on a phone) does, first match wins:
//   a question in the message box is answered No, a notice OK (so whatever waits for the answer
//   goes on);
//   the page opened last (ui::BackPage) is closed;
//   the scene's own use of it (SceneBackHandler: the story opens its pause page);
//   on the menu, the player is asked whether to quit, and a yes quits.
// Lives in the core scene. The question's lines are authored, ready for display.

#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace ui {

// A scene that gives the back key a meaning of its own when nothing is open to close. The
// scene's controller registers itself while it lives; the newest one is asked.
class SceneBackHandler {
 public:
  virtual ~SceneBackHandler() { if (current_ == this) current_ = nullptr; }
  // True when the press was used.
  virtual bool OnBackKey() = 0;
  static SceneBackHandler* Current() { return current_; }
  void RegisterBackHandler() { current_ = this; }
  void UnregisterBackHandler() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline SceneBackHandler* current_ = nullptr;
};

class BackKey : public platform::Component {
 public:
  std::string QuitLine1;
  std::string QuitLine2;

  // What one press does (also callable from scene data and scripts).
  void Back();

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<BackKey>& t) {
    t.Field("QuitLine1", &BackKey::QuitLine1);
    t.Field("QuitLine2", &BackKey::QuitLine2);
    t.Operation("Back", &BackKey::Back);
  }
};

}  // namespace ui
