#include "core/black_page.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace core {

KUCHEH_COMPONENT(BlackPage);
KUCHEH_COMPONENT(BlackPageAnimatorHandler);

namespace {
constexpr const char* kShowParameter = "Show";
}

void BlackPage::OnStarted() { LoadCount = 0; }

void BlackPage::Show(Action end, bool /*quick*/) {
  LoadCount += 1;
  if (platform::Object* black = BlackObject.Get()) black->SetActive(true);
  _showAnimation = std::move(end);
  platform::Animator* animator = MyAnimator.Get();
  if (!animator) {
    // Without the fade nothing would ever report its end and the scene would never change.
    platform::Log("BlackPage: no animator on \"" + object().Path() + "\"; the page shows at once");
    RunShowAnimation();
    return;
  }
  animator->SetBool(kShowParameter, true);
  // Already black and the fade-in over: its end notice will not come again.
  if (_fullyShown) RunShowAnimation();
}

void BlackPage::Hide(Action end) {
  _fullyShown = false;
  world().SetScreenCovered(false);
  _hideAnimation = std::move(end);
  platform::Animator* animator = MyAnimator.Get();
  if (!animator) {
    OnAnimationHideEnd();
    return;
  }
  animator->SetBool(kShowParameter, false);
}

bool BlackPage::IsBlack() {
  platform::Animator* animator = MyAnimator.Get();
  return animator && animator->GetBool(kShowParameter);
}

void BlackPage::RunShowAnimation() {
  _fullyShown = true;
  // Nothing behind the page is seen until it starts to go (see World::SetScreenCovered).
  world().SetScreenCovered(true);
  if (_showAnimation) {
    // A copy: the action may start another fade and replace the stored one.
    Action action = _showAnimation;
    action();
  }
}

void BlackPage::OnAnimationShowEnd() { RunShowAnimation(); }

void BlackPage::OnAnimationHideEnd() {
  if (_hideAnimation) {
    Action action = _hideAnimation;
    action();
  }
  // The action may have shown the page again; it stays on then.
  if (IsBlack()) return;
  if (platform::Object* black = BlackObject.Get()) black->SetActive(false);
}

void BlackPageAnimatorHandler::OnShowAnimationEnd() {
  if (BlackPage* page = BlackParent.Get()) page->RunShowAnimation();
}

void BlackPageAnimatorHandler::OnHideAnimationEnd() {
  if (BlackPage* page = BlackParent.Get()) page->OnAnimationHideEnd();
}

}  // namespace core
