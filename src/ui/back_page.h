#pragma once

// A page that the back key (Escape, a phone's back button) closes: the shop, the options, a
// purchase page. While its object is on it is open; the page opened last is closed first. Its
// `onBack` actions close it the way its own close button does (so whatever that button tells
// goes on as well); without any the object is simply switched off.

#include <cstddef>
#include <vector>

#include "platform/action_list.h"
#include "platform/component.h"
#include "platform/type_registry.h"

namespace ui {

class BackPage : public platform::Component {
 public:
  platform::ActionList onBack;

  // The page opened last of those still open; null when none is.
  static BackPage* Top();
  // How many are open now.
  static size_t OpenCount() { return Open().size(); }
  // Those open now, in the order they were opened.
  static const std::vector<BackPage*>& OpenPages() { return Open(); }
  void Close();

  void OnEnabled() override;
  void OnDisabled() override;

  static void Describe(platform::TypeBuilder<BackPage>& t) { t.Field("onBack", &BackPage::onBack); }

 private:
  static std::vector<BackPage*>& Open();
};

}  // namespace ui
