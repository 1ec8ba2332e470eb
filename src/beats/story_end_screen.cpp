#include "beats/story_end_screen.h"

#include "core/main_manager.h"
#include "platform/shown.h"

namespace beats {


KUCHEH_COMPONENT(Story_EndScreen);

void Story_EndScreen::Describe(platform::TypeBuilder<Story_EndScreen>& t) {
  t.Field("_root", &Story_EndScreen::_root);
  t.Field("_card", &Story_EndScreen::_card);
  t.Field("_credits", &Story_EndScreen::_credits);
  t.Field("CardSeconds", &Story_EndScreen::CardSeconds);
  t.Operation("Show", &Story_EndScreen::Show);
  t.Operation("OnClickEpisodes", &Story_EndScreen::OnClickEpisodes);
}

void Story_EndScreen::OnCreated() {
  Claim();
  Probe("endScreen.shown", [this] { return platform::Json(shown_); });
  Probe("endScreen.credits", [this] { return platform::Json(creditsShown_); });
}

void Story_EndScreen::OnStarted() {
  if (!shown_) platform::SetShown(_root, false);
}

void Story_EndScreen::Show() {
  if (shown_) return;
  shown_ = true;
  platform::SetShown(_root, true);
  platform::SetShown(_card, true);
  // The credits come in real time: the notice before may have left game time as it was, and
  // the card must give way to them even so.
  After(CardSeconds, [this] {
    creditsShown_ = true;
    platform::SetShown(_card, false);
    if (menu::CreditsWindow* credits = _credits.Get()) credits->Activate();
  }, platform::TimeKind::Real);
}

void Story_EndScreen::OnClickEpisodes() {
  if (leaving_) return;
  leaving_ = true;
  if (core::MainManager* main = core::MainManager::Instance()) main->GoToMenu_SelectEpisode();
}

}  // namespace beats
