/*
 * Failed writes only set flags here; the per-frame step turns them into one notice, and its
 * closing callback lets a later failure raise another.
 */
#include "ui/save_trouble_notice.h"

#include "platform/log.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"
#include "ui/message_box.h"

namespace ui {

KUCHEH_COMPONENT(SaveTroubleNotice);

void SaveTroubleNotice::OnCreated() {
  Claim();
  if (platform::SettingsStore* store = world().settings()) {
    store->OnWriteFailed.Connect(*this, [this](const std::string&) { Refused(); });
  }
  Probe("save.refusals", [this] { return platform::Json(static_cast<int64_t>(refusals_)); });
}

void SaveTroubleNotice::Refused() {
  ++refusals_;
  // Refusals while the notice is up are counted but queue no second one.
  if (!showing_) pending_ = true;
}

void SaveTroubleNotice::OnFrame() {
  if (!pending_) return;
  MessageBox* box = MessageBox::Instance();
  if (!box) {
    platform::Log("SaveTroubleNotice: no message box; the player is not told that progress was not saved");
    pending_ = false;
    return;
  }
  // pending_ stays set, so the next frame tries again.
  if (box->IsOpen()) return;
  pending_ = false;
  showing_ = true;
  // The box may still hold this callback after the component is gone, so the watch is tested
  // before showing_ is touched.
  box->ShowMessage(Line1, Line2, [alive = Watch(), this] {
    if (!alive.expired()) showing_ = false;
  });
}

}  // namespace ui
