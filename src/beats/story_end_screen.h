#pragma once

// The screen after the story's last notice: the closing card («پایان» and a line on how it
// ended), then, after `CardSeconds`, the credits rising under it; its button (or Escape) leads
// to the episode list, whose play button now opens the alley after the release (a BackPage on
// the root gives Escape the same way).
// Scripts read "endScreen.shown" and "endScreen.credits".

#include "menu/credits_window.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace beats {

class Story_EndScreen : public platform::Component, public platform::Singleton<Story_EndScreen> {
 public:
  platform::ObjectRef _root;
  platform::ObjectRef _card;
  platform::ComponentRef<menu::CreditsWindow> _credits;
  float CardSeconds = 4;

  void Show();
  void OnClickEpisodes();
  bool shown() const { return shown_; }

  void OnCreated() override;
  void OnStarted() override;

  static void Describe(platform::TypeBuilder<Story_EndScreen>& t);

 private:
  bool shown_ = false;
  bool creditsShown_ = false;
  bool leaving_ = false;
};

}  // namespace beats
