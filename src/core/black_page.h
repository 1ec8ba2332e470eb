#pragma once

// The black page that covers every scene change the player sees. Its animator has one bool,
// "Show": setting it fades the page in, clearing it fades it out, and the fades' end events call
// the handler on the animated object, which reports back here. The callbacks are kept after
// they have run; the next Show or Hide replaces them.

#include <functional>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace core {

class BlackPage : public platform::Component {
 public:
  using Action = std::function<void()>;

  platform::ComponentRef<platform::Animator> MyAnimator;
  platform::ObjectRef BlackObject;
  int LoadCount = 0;

  // `quick` is accepted for the callers that pass it; every fade has the authored length.
  void Show(Action end, bool quick);
  void Hide(Action end);
  bool IsBlack();

  void OnAnimationShowEnd();
  void OnAnimationHideEnd();
  // The action the fade-in ends with (run by the handler on the animated object).
  const Action& showAnimation() const { return _showAnimation; }
  void RunShowAnimation();

  void OnStarted() override;

  static void Describe(platform::TypeBuilder<BlackPage>& t) {
    t.Field("MyAnimator", &BlackPage::MyAnimator);
    t.Field("BlackObject", &BlackPage::BlackObject);
    t.Field("LoadCount", &BlackPage::LoadCount);
    t.Operation("OnAnimationShowEnd", &BlackPage::OnAnimationShowEnd);
    t.Operation("OnAnimationHideEnd", &BlackPage::OnAnimationHideEnd);
  }

 private:
  Action _showAnimation;
  Action _hideAnimation;
  // The fade-in has reported its end and no Hide came since: a Show now would wait for an end
  // notice that the held animation never sends again.
  bool _fullyShown = false;
};

class BlackPageAnimatorHandler : public platform::Component {
 public:
  platform::ComponentRef<BlackPage> BlackParent;

  void OnShowAnimationEnd();
  void OnHideAnimationEnd();

  static void Describe(platform::TypeBuilder<BlackPageAnimatorHandler>& t) {
    t.Field("BlackParent", &BlackPageAnimatorHandler::BlackParent);
    t.Operation("OnShowAnimationEnd", &BlackPageAnimatorHandler::OnShowAnimationEnd);
    t.Operation("OnHideAnimationEnd", &BlackPageAnimatorHandler::OnHideAnimationEnd);
  }
};

}  // namespace core
