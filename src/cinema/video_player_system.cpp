/*
 * Plays one full-screen video at a time over the scene, with the character frozen and the listed
 * objects hidden. PlayVideo sets the state and asks the player to prepare; Prepared starts the
 * picture and a real-time safety timer. The clip's end, that timer, the skip button and a failed
 * start all lead to EndVideo, which undoes the setup and then calls the caller's callback.
 * IsActive guards the whole path, so late signals do nothing.
 */
#include "cinema/video_player_system.h"

#include <algorithm>

#include "core/story_hooks.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace cinema {

KUCHEH_COMPONENT(VideoPlayerSystem);

void VideoPlayerSystem::Describe(platform::TypeBuilder<VideoPlayerSystem>& t) {
  t.Field("MyPlayer", &VideoPlayerSystem::MyPlayer);
  t.Field("MyCameraObj", &VideoPlayerSystem::MyCameraObj);
  t.Field("MySoundSource", &VideoPlayerSystem::MySoundSource);
  t.Field("RenderImage", &VideoPlayerSystem::RenderImage);
  t.Field("SkipObject", &VideoPlayerSystem::SkipObject);
  t.Field("HiddenWhilePlaying", &VideoPlayerSystem::HiddenWhilePlaying);
  // From scripts and scene data: {"clip": "video/AlleyMorning", "skipable": true} or the path.
  t.Operation("PlayVideo", std::function<void(VideoPlayerSystem&, const platform::Json&)>(
                               [](VideoPlayerSystem& self, const platform::Json& arg) {
                                 // An argument of another kind, or an object without a string
                                 // clip, leaves this empty and ends in the log line below; a
                                 // missing skipable means the video cannot be skipped.
                                 std::string clip;
                                 bool skipable = false;
                                 if (arg.IsString()) {
                                   clip = arg.AsString();
                                 } else if (arg.IsObject()) {
                                   if (const auto* c = arg.Find("clip"); c && c->IsString()) clip = c->AsString();
                                   if (const auto* s = arg.Find("skipable"); s && s->IsBool()) skipable = s->AsBool();
                                 }
                                 if (clip.empty()) {
                                   platform::Log("VideoPlayerSystem.PlayVideo needs a clip path");
                                   return;
                                 }
                                 self.PlayVideo(clip, skipable, nullptr);
                               }));
  t.Operation("OnClickSkipScreen", &VideoPlayerSystem::OnClickSkipScreen);
  t.Operation("OnClickSkipButton", &VideoPlayerSystem::OnClickSkipButton);
}

void VideoPlayerSystem::OnCreated() {
  Claim();
  Probe("video.playing", [this] { return platform::Json(IsActive); });
  Probe("video.time", [this] {
    const platform::VideoPlayer* player = MyPlayer.Get();
    return platform::Json(IsActive && player ? player->time() : 0.0);
  });
  if (platform::VideoPlayer* player = MyPlayer.Get()) {
    player->SetEnabled(false);
    // Preparation and the clip's end arrive as signals, so PlayVideo returns before the picture is
    // there.
    player->prepareCompleted.Connect(*this, [this](platform::VideoPlayer&) { Prepared(); });
    player->loopPointReached.Connect(*this, [this](platform::VideoPlayer&) { EndVideo(); });
  }
  SetShown(MyCameraObj, false);
  SetShown(RenderImage, false);
  SetShown(SkipObject, false);
}

void VideoPlayerSystem::SetCovered(bool covered) {
  if (covered) {
    // A video replacing another gets here with objects still hidden. They are shown again first,
    // or the activeSelf test below would take them for hidden by someone else and they would never
    // come back.
    for (platform::ObjectRef& object : _hidden) SetShown(object, true);
    _hidden.clear();
    for (const std::string& path : HiddenWhilePlaying) {
      platform::Object* found = world().FindByPath(path);
      if (!found) {
        platform::Log("VideoPlayerSystem on \"" + object().Path() + "\": nothing at \"" + path + "\" to hide");
        continue;
      }
      // Only what was shown is brought back afterwards.
      if (!found->activeSelf()) continue;
      _hidden.emplace_back(found);
      found->SetActive(false);
    }
    return;
  }
  for (platform::ObjectRef& object : _hidden) SetShown(object, true);
  _hidden.clear();
}

void VideoPlayerSystem::PlayVideo(const std::string& clip, bool skipable, std::function<void()> end) {
  platform::VideoPlayer* player = MyPlayer.Get();
  // The character stays where the video found it: the walk keys would move it unseen. A video
  // that replaces one still playing keeps the first one's freeze.
  if (!IsActive) {
    core::CharacterFreeze* freeze = core::StoryHooks::Freeze();
    // Remembers whether a freeze was really taken, so that EndVideo releases exactly that one.
    _froze = freeze != nullptr;
    if (freeze) freeze->FreezeCharacter();
  }
  _skipable = skipable;
  IsActive = true;
  _standing = false;
  SetShown(RenderImage, false);
  SetShown(SkipObject, false);
  // Replaces the callback of a video still playing, which is then never called.
  onEnd = std::move(end);
  _waitRoutine.Cancel();
  if (!player) {
    platform::Log("VideoPlayerSystem on \"" + object().Path() + "\" has no video player");
    // IsActive and onEnd are already set, so this early way out still thaws the character and
    // calls the caller back.
    EndVideo();
    return;
  }
  player->Stop();
  player->SetClip(clip);
  player->isLooping = false;
  player->SetEnabled(true);
  SetShown(MyCameraObj, true);
  SetCovered(true);
  player->SetTargetAudioPlayer(MySoundSource.Get());
  if (player->length() <= 0) {
    // Logged by the player: there is nothing to show.
    EndVideo();
    return;
  }
  // Prepared carries on from here; until then the camera is on but RenderImage stays hidden.
  player->Prepare();
}

void VideoPlayerSystem::Prepared() {
  // Preparation may finish after the video was skipped or ended; it must not start playing then.
  if (!IsActive) return;
  platform::VideoPlayer* player = MyPlayer.Get();
  if (!player) return;
  player->Play();
  SetShown(RenderImage, true);
  StartSafetyNet();
}

// The net covers what is left of the clip from where it stands, with the second to spare.
void VideoPlayerSystem::StartSafetyNet() {
  _waitRoutine.Cancel();
  platform::VideoPlayer* player = MyPlayer.Get();
  if (!player) return;
  // For a 20 second clip standing at 5 this gives 15, and the timer fires kEndSpare after that, so
  // the player's own end signal normally comes first.
  const double left = std::max(0.0, player->length() - player->time());
  _waitRoutine = After(left + kEndSpare, [this] { EndVideo(); }, platform::TimeKind::Real);
}

// The player stands while the game is paused (it follows game time, see the template); the net
// must not end the video meanwhile, and covers what is left once the pause is over.
void VideoPlayerSystem::OnFrame() {
  if (!IsActive) return;
  // Acts only when the clock changes between held and running; _standing remembers which side was
  // seen last.
  const bool held = world().clock().held();
  if (held && !_standing) {
    _standing = true;
    _waitRoutine.Cancel();
  } else if (!held && _standing) {
    _standing = false;
    // A clip that is not playing yet gets no timer here, since Prepared starts one along with the
    // picture.
    if (platform::VideoPlayer* player = MyPlayer.Get(); player && player->isPlaying()) StartSafetyNet();
  }
}

void VideoPlayerSystem::OnClickSkipScreen() {
  // Skipping takes two steps: a click on the screen only brings up SkipObject, and its button ends
  // the video.
  if (IsActive && _skipable) SetShown(SkipObject, true);
}

void VideoPlayerSystem::OnClickSkipButton() {
  if (IsActive && _skipable) EndVideo();
}

void VideoPlayerSystem::EndVideo() {
  // Whichever ending comes first does the work; the others find IsActive false and return, so the
  // thaw and the callback happen once.
  if (!IsActive) return;
  IsActive = false;
  _standing = false;
  _waitRoutine.Cancel();
  if (platform::VideoPlayer* player = MyPlayer.Get()) {
    player->Stop();
    player->SetEnabled(false);
  }
  SetShown(MyCameraObj, false);
  SetShown(RenderImage, false);
  SetShown(SkipObject, false);
  SetCovered(false);
  if (_froze) {
    _froze = false;
    if (core::CharacterFreeze* freeze = core::StoryHooks::Freeze()) freeze->UnFreeze();
  }
  // Moved out and called last, when everything is restored: a callback that starts the next video
  // takes a fresh freeze, and the onEnd it stores is not wiped by this function.
  std::function<void()> end = std::move(onEnd);
  onEnd = nullptr;
  if (end) end();
}

}  // namespace cinema
