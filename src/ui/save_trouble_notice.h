#pragma once

// Tells the player, on screen, when the save refused a change (a full disk, a save file that can
// only be read): whatever the action was (a purchase, a gift, a level's pay, a checkpoint), it
// was not kept and nothing of it was changed. One notice for a burst of refusals; it waits while
// the message box is busy with something else, so it never takes another caller's place.

#include <string>

#include "platform/component.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace ui {

class SaveTroubleNotice : public platform::Component, public platform::Singleton<SaveTroubleNotice> {
 public:
  // Ready for display.
  std::string Line1;
  std::string Line2;

  void OnCreated() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<SaveTroubleNotice>& t) {
    t.Field("Line1", &SaveTroubleNotice::Line1);
    t.Field("Line2", &SaveTroubleNotice::Line2);
  }

 private:
  void Refused();

  int refusals_ = 0;
  bool pending_ = false;
  bool showing_ = false;
};

}  // namespace ui
