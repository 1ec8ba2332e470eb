#pragma once

// The label with the player's current task (the checkpoint's one-line task). A new task makes
// the label dance: its animation hides the old text, calls ChangeText at its lowest point and
// shows the new one; the background shows only when there is a task.

#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace street {

class Story_TaskBoard : public platform::Component {
 public:
  platform::ObjectRef _gradiantObj;
  platform::ComponentRef<platform::Animator> _baseAnimator;  // trigger "Dance"
  platform::ComponentRef<platform::Text> _taskText;
  std::string nextText;

  // Takes the task of the current checkpoint.
  void Refresh();
  // Shows `task` (what Refresh does with the checkpoint's task).
  void SetTask(const std::string& task);
  void ChangeText();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_TaskBoard>& t) {
    t.Field("_gradiantObj", &Story_TaskBoard::_gradiantObj);
    t.Field("_baseAnimator", &Story_TaskBoard::_baseAnimator);
    t.Field("_taskText", &Story_TaskBoard::_taskText);
    t.Operation("ChangeText", &Story_TaskBoard::ChangeText);
    t.Operation("Refresh", &Story_TaskBoard::Refresh);
  }
};

}  // namespace street
