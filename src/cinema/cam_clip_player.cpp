#include "cinema/cam_clip_player.h"

#include "core/math_helper.h"
#include "core/story_hooks.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/world.h"

namespace cinema {

KUCHEH_COMPONENT(CamClipPlayer);

void CamClipPlayer::Describe(platform::TypeBuilder<CamClipPlayer>& t) {
  t.Field("_blackPageObj", &CamClipPlayer::_blackPageObj);
  t.Field("_blackPageImg", &CamClipPlayer::_blackPageImg);
}

// Without the street's controller (a fixture scene, a test) there is no character to freeze.
void CamClipPlayer::OnCreated() {
  Claim();
  ShowBlack(false);
  Probe("clip.playing", [this] { return platform::Json(_busy); });
}

void CamClipPlayer::ShowBlack(bool shown) {
  if (platform::Object* page = _blackPageObj.Get()) page->SetActive(shown);
}

void CamClipPlayer::Play(CamClip* cam, std::function<void()> onEnd) {
  if (!cam) return;
  // A clip that replaces one still playing keeps the first one's freeze: one finish, one thaw.
  if (!_busy) {
    if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->FreezeCharacter();
  }
  if (CamClip* previous = _currentClip.Get(); previous && previous != cam) previous->Deactive();
  _step.Cancel();
  _blackOff.Cancel();
  _busy = true;
  _isPlaying = false;
  _currentClip = platform::ComponentRef<CamClip>(cam);
  _onEnd = std::move(onEnd);
  _t = 0;
  _flow = 0;
  if (!cam->StartWithBlack) {
    // The black of a clip that has just left through it would stay: its timer is cancelled.
    ShowBlack(false);
    StartFlight();
    return;
  }
  ShowBlack(true);
  _step = After(kBlackLead, [this] { StartFlight(); });
  _blackOff = After(kBlackHold, [this] { ShowBlack(false); });
}

void CamClipPlayer::StartFlight() {
  CamClip* clip = _currentClip.Get();
  if (!clip) {
    Finish();
    return;
  }
  _durationT = clip->GetFullDuration();
  _t = 0;
  _flow = 0;
  _isPlaying = true;
  clip->Active();
  clip->UpdateByTimeLine(0);
}

void CamClipPlayer::OnFrame() {
  if (!_isPlaying) return;
  CamClip* clip = _currentClip.Get();
  if (!clip) {
    // The clip went with its scene part: there is nothing left to fly through.
    _isPlaying = false;
    Finish();
    return;
  }
  _t += static_cast<float>(world().clock().frameTime());
  // A clip of no length (or a broken one) is over on its first frame.
  const float progress = _durationT > 0 ? _t / _durationT : 1.0f;
  _flow = core::MathHelper::GetEaseFlow(progress, core::NemoEaseMode::CubicInOut);
  if (_flow >= 1 || progress >= 1) {
    _flow = 1;
    clip->UpdateByTimeLine(1);
    EndFlight();
    return;
  }
  clip->UpdateByTimeLine(_flow);
}

void CamClipPlayer::EndFlight() {
  _isPlaying = false;
  CamClip* clip = _currentClip.Get();
  if (!clip || !clip->EndWithBlack) {
    Finish();
    return;
  }
  ShowBlack(true);
  _step = After(kBlackLead, [this] { Finish(); });
  _blackOff = After(kBlackHold, [this] { ShowBlack(false); });
}

void CamClipPlayer::Finish() {
  if (CamClip* clip = _currentClip.Get()) clip->Deactive();
  _busy = false;
  std::function<void()> onEnd = std::move(_onEnd);
  _onEnd = nullptr;
  if (onEnd) onEnd();
  if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->UnFreeze();
}

}  // namespace cinema
