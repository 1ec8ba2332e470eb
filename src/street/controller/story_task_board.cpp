/*
 * Keeps the wanted task in nextText and copies it to the label in ChangeText, either at once or
 * when the animation calls for it. The label's current text can also be read as a registered world
 * state.
 */
#include "street/controller/story_task_board.h"

#include "platform/object.h"
#include "platform/world.h"
#include "street/controller/story_link.h"

namespace street {

KUCHEH_COMPONENT(Story_TaskBoard);

void Story_TaskBoard::OnCreated() {
  world().states().Register("taskBoard.text", [this] {
    const platform::Text* t = _taskText.Get();
    return platform::Json(t ? t->text : std::string());
  }, this);
}

void Story_TaskBoard::OnDestroyed() { world().states().Unregister("taskBoard.text", this); }

void Story_TaskBoard::OnStarted() {
  OnCheckpointReached(*this, [this] { Refresh(); });
  Refresh();
}

void Story_TaskBoard::Refresh() {
  const std::optional<CheckpointView> checkpoint = CurrentCheckpoint();
  SetTask(checkpoint ? checkpoint->InGameTask : std::string());
}

void Story_TaskBoard::SetTask(const std::string& task) {
  // Compares with the wanted text, not the shown one, so repeating a task in mid-dance does not
  // trigger a second dance.
  if (task == nextText) return;
  nextText = task;
  // A disabled animator would never reach the ChangeText call, leaving the old task on the label.
  if (platform::Animator* a = _baseAnimator.Get(); a && a->activeAndEnabled()) {
    a->SetTrigger("Dance");
  } else {
    ChangeText();  // nothing to dance with: the text changes at once
  }
}

void Story_TaskBoard::ChangeText() {
  if (platform::Object* o = _gradiantObj.Get()) o->SetActive(!nextText.empty());
  if (platform::Text* t = _taskText.Get()) t->SetText(nextText);
}

}  // namespace street
