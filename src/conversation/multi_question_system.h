#pragma once

// Question dialogues: a column of buttons, one per question the player may ask a character
// (a question set, multi_question_data.h). Choosing one plays its conversation; once that has
// run to its end the question is marked asked (in the save, for good) and the column comes back
// with that button disabled. A set may add a close button ("..."), which ends the dialogue at
// once. When every question has been asked, or the close button is chosen, the buttons go and
// the caller hears whether every question of the set has now been asked.
//
// The story character stays frozen from the start to the close; the conversations inside freeze
// and release it again on the same stack. Keys as well as taps: Up and Down move the highlight
// over the enabled buttons, Return or Space chooses it, and the digits 1 to 9
// choose a button by its place in the column.
//
// Where the dialogue's first form left the player stuck, it does not here: a question whose
// conversation is refused (another one is playing) brings the buttons back with nothing marked.
// A set whose questions are all asked still shows, every question disabled; without a close
// button it ends at once and reports true, since nothing could be chosen.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversation/multi_question_data.h"
#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace conversation {

class MultiQuestionSystem;

// One button of the column, cloned from the template for each question and the close button.
// Its animator has the state "Hidden" and the triggers "Reset", "Start", "Click" and "Hide".
class UI_MultiQuestion_Button : public platform::Component {
 public:
  static constexpr float kHeight = 64;
  static constexpr float kGap = 14;

  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::UiRect> MyRectTransform;
  platform::ComponentRef<platform::Text> MyText;
  platform::ComponentRef<platform::Text> MyNumber;  // the digit that chooses it from a keyboard
  platform::ObjectRef Highlight;                      // shown while the keyboard's choice is here
  platform::ObjectRef Asked;                          // shown on a question already asked
  int32_t Index = 0;
  bool IsEnabled = true;
  platform::ComponentRef<platform::Button> MyButton;
  platform::ComponentRef<platform::Animator> MyAnimator;

  void Init(int32_t index, const std::string& text, float delay, bool isEnabled, platform::UiRect* RectParent);
  void PlayGoneAnimation(bool isClicked);
  void OnClick();
  void SetHighlighted(bool on);
  // Shown and choosable: its start animation has begun and it has not gone.
  bool Choosable() const { return IsEnabled && !gone_; }

  static void Describe(platform::TypeBuilder<UI_MultiQuestion_Button>& t) {
    t.Field("MyObject", &UI_MultiQuestion_Button::MyObject);
    t.Field("MyRectTransform", &UI_MultiQuestion_Button::MyRectTransform);
    t.Field("MyText", &UI_MultiQuestion_Button::MyText);
    t.Field("MyNumber", &UI_MultiQuestion_Button::MyNumber);
    t.Field("Highlight", &UI_MultiQuestion_Button::Highlight);
    t.Field("Asked", &UI_MultiQuestion_Button::Asked);
    t.Field("MyButton", &UI_MultiQuestion_Button::MyButton);
    t.Field("MyAnimator", &UI_MultiQuestion_Button::MyAnimator);
    t.Operation("OnClick", &UI_MultiQuestion_Button::OnClick);
  }

 private:
  platform::TimerHandle start_;
  bool gone_ = false;
};

class MultiQuestionSystem : public platform::Component, public platform::Singleton<MultiQuestionSystem> {
 public:
  platform::Signal<> OnStartMultiQuestion;
  platform::Signal<> OnEndMultiQuestion;

  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::UiRect> ParentOfButtonsRect;
  float PcScale = 1;  // kept with the panel; nothing reads it
  std::string ButtonTemplate = "QuestionButton";
  std::vector<platform::ComponentRef<UI_MultiQuestion_Button>> Buttons;
  float EachButtomDelay = 0.2f;

  void PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, platform::Vec3 targetPos,
                         std::function<void(bool)> OnEnd);
  void PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, std::function<void(bool)> OnEnd);
  // The set at `path` ("questions/Ep3_Ekhtiar"); a missing or broken one is logged and the
  // callback hears false.
  void PlayMultiQuestionAsset(const std::string& path, std::function<void(bool)> OnEnd = nullptr);
  void OnClick(int32_t index);
  void OnEndQuestion(int32_t index);
  void DeactiveSystem();
  std::string GetText(const std::string& id) const;

  // What scripts and tests read.
  const MultiQuestionData* current() const { return _data.get(); }
  // The buttons are up and a choice can be made.
  bool open() const;
  // The place in the column the keyboard's choice is at, -1 when none.
  int32_t highlighted() const { return highlighted_; }

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<MultiQuestionSystem>& t) {
    t.Field("MyObject", &MultiQuestionSystem::MyObject);
    t.Field("ParentOfButtonsRect", &MultiQuestionSystem::ParentOfButtonsRect);
    t.Field("PcScale", &MultiQuestionSystem::PcScale);
    t.Field("ButtonTemplate", &MultiQuestionSystem::ButtonTemplate);
    t.Field("EachButtomDelay", &MultiQuestionSystem::EachButtomDelay);
    t.Operation("PlayMultiQuestion", [](MultiQuestionSystem& s, const platform::Json& j) {
      s.PlayMultiQuestionAsset(j.IsString() ? j.AsString() : std::string());
    });
    t.Operation("OnClick", &MultiQuestionSystem::OnClick);
    t.Operation("DeactiveSystem", &MultiQuestionSystem::DeactiveSystem);
  }

 private:
  int32_t QuestionCount() const;
  // Builds (or, when `rebuild` is false, re-inits) the column for the current set.
  void ShowButtons(bool rebuild);
  void MoveHighlight(int step);
  void Highlight(int32_t place);
  UI_MultiQuestion_Button* ButtonAt(int32_t place) const;

  std::shared_ptr<const MultiQuestionData> _data;
  std::function<void(bool)> questionOnEndCall;
  bool frozen_ = false;
  bool asking_ = false;  // a chosen question's conversation plays
  int32_t highlighted_ = -1;
};

}  // namespace conversation
