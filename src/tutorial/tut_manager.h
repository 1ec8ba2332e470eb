#pragma once

// The tutorial of a workplace level, shown the first time the level is played. A panel types
// the level's instructions one at a time (0.1 s a character; a tap shows the rest at once); the
// level's components move it on when the worker has done what was asked (TutIsDone with the
// step to continue at) and reopen it (ShowNextText). While it runs the countdown stands still,
// and while its panel is open the worker stands still. Reopening the last step stores 1 under
// the scene's name, and the tutorial never runs again for that level.
//
// The instructions are the level's table of steps (`texts`), in scene data: each step says its
// index, its text (logical order, "$" between lines) and what completes it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_mover.h"

namespace tutorial {

class TutManager : public platform::Component, public platform::Singleton<TutManager> {
 public:
  struct TutText {
    int32_t index = 0;           // its place in the table, written out for the writers
    std::string completedBy;     // what moves the tutorial past it, for the writers
    bool shouldCloseTutPanel = false;
    std::string tutText;
    bool leftGuide = false;
    bool rightGuide = false;
    bool shouldActivateNextButton = false;

    static void Describe(platform::FieldList<TutText>& f) {
      f.Field("index", &TutText::index);
      f.Field("completedBy", &TutText::completedBy);
      f.Field("shouldCloseTutPanel", &TutText::shouldCloseTutPanel);
      f.Field("tutText", &TutText::tutText);
      f.Field("leftGuide", &TutText::leftGuide);
      f.Field("rightGuide", &TutText::rightGuide);
      f.Field("shouldActivateNextButton", &TutText::shouldActivateNextButton);
    }
  };

  platform::ObjectRef tutCanvas;
  platform::ObjectRef mover;  // the worker, whose movement the tutorial holds (a TutorialMover)
  platform::ObjectRef arrow;
  platform::ComponentRef<platform::Button> pauseButton;
  platform::ObjectRef smallGuidePanelLeft;
  platform::ObjectRef smallGuidePanelRight;
  std::vector<TutText> texts;
  platform::ComponentRef<platform::Text> tutText;
  std::string sceneName;
  bool isInTutorial = false;
  int32_t currentTextIndex = 0;
  bool DontPlay = false;
  platform::ObjectRef nextButton;
  bool hasStartedRoutine = false;

  // Reopens the panel with the current instruction.
  void ShowNextText();
  // The player did what was asked: continue at `nextTutIndex` (at least 1).
  void TutIsDone(int32_t nextTutIndex);
  // The next button: continue with the following instruction.
  void TextEnded();
  // Shows the instruction being typed whole at once (a tap, or a key on the desktop); only while
  // the panel is shown: a step that closed it types on unseen, and the tap or key is the level's.
  void SkipTyping();
  bool panelShown() const;

  void OnCreated() override;
  void OnStarted() override;
  void OnLateFrame() override;

  static void Describe(platform::TypeBuilder<TutManager>& t) {
    t.Field("tutCanvas", &TutManager::tutCanvas);
    t.Field("mover", &TutManager::mover);
    t.Field("arrow", &TutManager::arrow);
    t.Field("pauseButton", &TutManager::pauseButton);
    t.Field("smallGuidePanelLeft", &TutManager::smallGuidePanelLeft);
    t.Field("smallGuidePanelRight", &TutManager::smallGuidePanelRight);
    t.Field("texts", &TutManager::texts);
    t.Field("tutText", &TutManager::tutText);
    t.Field("sceneName", &TutManager::sceneName);
    t.Field("currentTextIndex", &TutManager::currentTextIndex);
    t.Field("DontPlay", &TutManager::DontPlay);
    t.Field("nextButton", &TutManager::nextButton);
    t.Operation("ShowNextText", &TutManager::ShowNextText);
    t.Operation("TutIsDone", &TutManager::TutIsDone);
    t.Operation("TextEnded", &TutManager::TextEnded);
  }

 private:
  bool Inside(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(texts.size()); }
  void DoTutActions();
  void StartTyping();
  platform::Routine TypeText(std::string text, bool activateNext);
  void Display(const std::string& partial);
  void SetPanelOpen(bool open);
  void HoldWorker(bool held);
  platform::RoutineHandle typing_;
  bool duplicate_ = false;
};

}  // namespace tutorial
