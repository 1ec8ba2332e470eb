/*
 * Plays a clip by the world's clock, choosing the frame from the elapsed time and driving an audio
 * player alongside. The state goes from Idle through Preparing to Prepared, and `OnFrame` moves
 * both the preparation and the playback forward. `Play` may come before the clip is prepared: the
 * wish is remembered and carried out when preparation ends. `Stop` leads back to Idle, after which
 * the clip has to be prepared again.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/framed_picture.h"
#include "platform/visual_interfaces.h"
#include "platform/world.h"

namespace platform {

KUCHEH_COMPONENT(VideoPlayer);

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
  t.AssetField("clip", &VideoPlayer::clip, {".json"});
  t.Field("target", &VideoPlayer::target);
  t.Field("audioOutput", &VideoPlayer::audioOutput);
  t.Field("isLooping", &VideoPlayer::isLooping);
  t.Field("playOnStart", &VideoPlayer::playOnStart);
  t.Field("pausesWithGame", &VideoPlayer::pausesWithGame);
  t.Field("preparationTime", &VideoPlayer::preparationTime);
  t.Field("onPrepared", &VideoPlayer::onPrepared);
  t.Field("onLoopPointReached", &VideoPlayer::onLoopPointReached);
  t.Operation("Prepare", &VideoPlayer::Prepare);
  t.Operation("Play", &VideoPlayer::Play);
  t.Operation("Pause", &VideoPlayer::Pause);
  t.Operation("Stop", &VideoPlayer::Stop);
  t.Operation("SetClip", [](VideoPlayer& v, const Json& path) {
    if (path.IsString()) {
      v.SetClip(path.AsString());
    } else {
      Log("VideoPlayer.SetClip on \"" + v.object().Path() + "\" needs a clip path");
    }
  });
}

// Comparing with the path last read means that a direct change of the `clip` field is noticed too.
// A failed load is not remembered as done, so the next call tries, and logs, again.
bool VideoPlayer::LoadClip() {
  if (clipLoaded_ && loadedPath_ == clip) return true;
  clipLoaded_ = false;
  loadedPath_ = clip;
  std::string why;
  if (!LoadVideoClip(world().resources(), clip, &data_, &why)) {
    Log("VideoPlayer on \"" + object().Path() + "\" cannot use its clip: " + why);
    data_ = VideoClip{};
    return false;
  }
  clipLoaded_ = true;
  return true;
}

double VideoPlayer::length() { return LoadClip() ? data_.length() : 0; }
int VideoPlayer::frameCount() { return LoadClip() ? data_.frameCount : 0; }

void VideoPlayer::SetClip(const std::string& clipPath) {
  if (clipPath == clip) return;
  // Playback ends here, and the new clip is not read until something needs its data.
  Stop();
  clip = clipPath;
}

void VideoPlayer::Prepare() {
  if (state_ != State::Idle) return;
  if (!LoadClip()) return;
  state_ = State::Preparing;
  prepareFrame_ = world().clock().frameCount();
  // A negative or non-finite time counts as 0; an infinite one would keep the player preparing for
  // ever.
  prepareDoneAt_ = world().clock().realTime() + std::max(0.0f, std::isfinite(preparationTime) ? preparationTime : 0.0f);
}

void VideoPlayer::Play() {
  if (state_ == State::Prepared) {
    if (playing_) return;
    playing_ = true;
    playFrame_ = world().clock().frameCount();
    // A paused sound goes on from where it was instead of starting over.
    if (AudioPlayer* sound = audioOutput.Get(); sound && sound->isPaused()) {
      sound->UnPause();
    } else {
      StartSound();
    }
    return;
  }
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  if (!isPlaying()) return;
  playing_ = false;
  // Cleared so that a `Play` during the same hold of the game is handled afresh: `OnFrame` pauses
  // the resumed sound only while this is false.
  standing_ = false;
  if (AudioPlayer* sound = audioOutput.Get()) sound->Pause();
}

void VideoPlayer::Stop() {
  // Read before the state is reset. Sound is started only from Prepared and only for a clip that
  // has some, so in other cases the audio player is left alone.
  const bool hadSound = state_ == State::Prepared && !data_.sound.empty();
  state_ = State::Idle;
  playing_ = false;
  standing_ = false;
  playWhenPrepared_ = false;
  time_ = 0;
  // Matches no frame, so that the next `ShowFrame(0)` is not skipped as already shown.
  shownFrame_ = -1;
  if (hadSound) {
    if (AudioPlayer* sound = audioOutput.Get()) sound->Stop();
  }
}

void VideoPlayer::StartSound() {
  if (data_.sound.empty()) return;
  AudioPlayer* sound = audioOutput.Get();
  if (!sound) return;
  sound->SetClip(data_.sound);
  sound->loop = isLooping;
  sound->Play();
}

void VideoPlayer::ShowFrame(int frame) {
  // At 12 frames a second on a 60 Hz screen, about four calls in five end here.
  if (frame == shownFrame_) return;
  shownFrame_ = frame;
  Object* screen = target ? target.Get() : &object();
  if (!screen) return;
  auto* visual = screen->GetComponent<AnimatedVisual>();
  if (!visual) return;
  // A clip that lists its pictures brings them to the screen: the screen's frames become the
  // clip's, so what the painter draws is the clip's picture of the moment.
  if (!data_.framePictures.empty()) {
    if (auto* picture = dynamic_cast<FramedPicture*>(visual)) {
      if (picture->frames != data_.framePictures) picture->frames = data_.framePictures;
      picture->SetFrame(frame);
      return;
    }
  }
  visual->SetFrame(data_.firstFrame + frame);
}

void VideoPlayer::FinishPreparation() {
  state_ = State::Prepared;
  time_ = 0;
  ShowFrame(0);
  prepareCompleted.Raise(*this);
  // The notice may have stopped the player or switched it off.
  if (state_ != State::Prepared) return;
  RunActions(onPrepared);
  // The actions may have stopped the player as well, so the state is checked again. If they called
  // `Play` themselves, the call below returns at once.
  if (state_ == State::Prepared && playWhenPrepared_) {
    playWhenPrepared_ = false;
    Play();
  }
}

void VideoPlayer::OnFrame() {
  const Clock& clock = world().clock();
  if (state_ == State::Preparing) {
    // Even with no preparation time the clip is ready on a later frame at the earliest, never
    // inside the call to `Prepare`.
    if (clock.frameCount() > prepareFrame_ && clock.realTime() >= prepareDoneAt_) FinishPreparation();
    return;
  }
  // The frame in which playback began is skipped, so its time is not counted.
  if (!isPlaying() || clock.frameCount() == playFrame_) return;
  // While the game is held `time_` stands still. The sound is paused once, on the first held
  // frame, and resumed on the first free one.
  if (pausesWithGame && clock.held()) {
    if (!standing_) {
      standing_ = true;
      if (AudioPlayer* sound = audioOutput.Get(); sound && sound->isPlaying()) sound->Pause();
    }
    return;
  }
  if (standing_) {
    standing_ = false;
    if (AudioPlayer* sound = audioOutput.Get(); sound && sound->isPaused()) sound->UnPause();
  }
  const double length = data_.length();
  time_ += clock.unscaledFrameTime();
  if (time_ < length) {
    // At 12 frames a second, 0.3 s gives 3.6 and so frame 3. The clamp catches a product that
    // rounds up to the frame count just before the end.
    ShowFrame(std::clamp(static_cast<int>(std::floor(time_ * data_.fps)), 0, data_.frameCount - 1));
    return;
  }
  if (isLooping) {
    // The overshoot is kept, so loops do not drift: a 3 s clip that reaches 3.02 goes on at 0.02.
    // A step spanning several loops still gives one notice.
    time_ = length > 0 ? std::fmod(time_, length) : 0;
    ShowFrame(std::clamp(static_cast<int>(std::floor(time_ * data_.fps)), 0, data_.frameCount - 1));
  } else {
    time_ = length;
    playing_ = false;
    ShowFrame(data_.frameCount - 1);
  }
  // Comes after time and frame are settled, so a listener that stops the player or changes its
  // clip is not overwritten here.
  loopPointReached.Raise(*this);
  RunActions(onLoopPointReached);
}

void VideoPlayer::OnStarted() {
  if (playOnStart) Play();
}

// Switching off also loses the position and any `Play` still waiting for preparation.
void VideoPlayer::OnDisabled() { Stop(); }

}  // namespace platform
