#pragma once

// The black loading page around scenes played on top of the story and changes of the street:
// Show switches it on (its show animation plays) and, once the animation has ended
// (OnEndShow) and `delayToAction` seconds more have passed, runs the caller's step once; Hide
// fades it out and runs the caller's step when it is gone (OnEndHide; the step may Show the page
// again). The notices come from
// its animator controller (assets/animators/BlackLoading.json).
// Story_BlackPage is a plain page whose animation ends by switching it off.

#include <functional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace street {

class Story_BlackLoading : public platform::Component {
 public:
  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::Animator> MyAnimator;  // trigger "Hide"
  platform::ComponentRef<platform::Text> LoadingText;
  std::string DefaultTextLoading;

  void Show(const std::string& customText, std::function<void()> end, float delayToAction);
  void Hide(std::function<void()> end);
  void OnEndShow();
  void OnEndHide();
  bool IsShown() const;

  static void Describe(platform::TypeBuilder<Story_BlackLoading>& t) {
    t.Field("MyObject", &Story_BlackLoading::MyObject);
    t.Field("MyAnimator", &Story_BlackLoading::MyAnimator);
    t.Field("LoadingText", &Story_BlackLoading::LoadingText);
    t.Field("DefaultTextLoading", &Story_BlackLoading::DefaultTextLoading);
    t.Operation("OnEndShow", &Story_BlackLoading::OnEndShow);
    t.Operation("OnEndHide", &Story_BlackLoading::OnEndHide);
  }

 private:
  std::function<void()> _showEnd;
  float _delayToAction = 0;
  std::function<void()> _hideEnd;
};

class Story_BlackPage : public platform::Component {
 public:
  void OnEnd();
  static void Describe(platform::TypeBuilder<Story_BlackPage>& t) { t.Operation("OnEnd", &Story_BlackPage::OnEnd); }
};

}  // namespace street
