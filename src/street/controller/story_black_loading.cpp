#include "street/controller/story_black_loading.h"

#include <utility>

#include "platform/object.h"

namespace street {

KUCHEH_COMPONENT(Story_BlackLoading);
KUCHEH_COMPONENT(Story_BlackPage);

void Story_BlackLoading::Show(const std::string& customText, std::function<void()> end, float delayToAction) {
  _delayToAction = delayToAction;
  if (platform::Text* t = LoadingText.Get()) t->SetText(customText.empty() ? DefaultTextLoading : customText);
  _showEnd = std::move(end);
  if (platform::Object* o = MyObject.Get()) o->SetActive(true);
  if (!MyAnimator.Get()) OnEndShow();  // a page without animations is black at once
}

bool Story_BlackLoading::IsShown() const {
  const platform::Object* o = MyObject.Get();
  return o && o->activeSelf();
}

void Story_BlackLoading::OnEndShow() {
  // The step is taken as it runs: a page shown again by other means (or a second notice) does
  // not play a caller's step twice.
  auto run = [this] {
    if (auto end = std::exchange(_showEnd, nullptr)) end();
  };
  if (_delayToAction > 0) {
    After(_delayToAction, run);
  } else {
    run();
  }
}

void Story_BlackLoading::Hide(std::function<void()> end) {
  _hideEnd = std::move(end);
  if (platform::Animator* a = MyAnimator.Get(); a && IsShown()) {
    a->SetTrigger("Hide");
  } else {
    OnEndHide();
  }
}

void Story_BlackLoading::OnEndHide() {
  // The page is off before the caller's step runs, so a step that shows it again (a zone that
  // refreshes the street after a scene on top) plays the show from its start and hears its end.
  auto end = std::exchange(_hideEnd, nullptr);
  if (platform::Object* o = MyObject.Get()) o->SetActive(false);
  if (end) end();
}

void Story_BlackPage::OnEnd() { object().SetActive(false); }

}  // namespace street
