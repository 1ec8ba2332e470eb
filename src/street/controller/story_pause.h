#pragma once

// The pause page of the story: continue, or back to the menu. Opening and closing go through
// Story_GamePlay (Pause, UnPause), which holds game time while the page is open.

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"

namespace street {

class Story_Pause : public platform::Component {
 public:
  platform::ObjectRef _object;

  void Active();
  void Deactive();
  bool IsOpen() const;
  void OnContinueClick();
  void OnMenuClick();

  static void Describe(platform::TypeBuilder<Story_Pause>& t) {
    t.Field("_object", &Story_Pause::_object);
    t.Operation("Active", &Story_Pause::Active);
    t.Operation("Deactive", &Story_Pause::Deactive);
    t.Operation("OnContinueClick", &Story_Pause::OnContinueClick);
    t.Operation("OnMenuClick", &Story_Pause::OnMenuClick);
  }
};

}  // namespace street
