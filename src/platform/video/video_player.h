#pragma once

// A video player: shows a video clip (video_clip.h) frame by frame on a visual and plays the
// clip's sound through an AudioPlayer. Like sound, a video runs on real time, so a pause of the
// game does not hold it, unless `pausesWithGame` is set: then it and its sound stand while game
// time is held (a pause page, the window in the background) and go on from there afterwards.
//
// Preparing takes at least one frame: Prepare() asks, and the prepared notice (the
// `prepareCompleted` signal, then the `onPrepared` actions) arrives in a later frame, after
// `preparationTime` real seconds. Play() on an unprepared player prepares first and starts
// when ready. Playback starts advancing in the frame after it began; when the playhead reaches
// the clip's length the end notice (`loopPointReached`, then `onLoopPointReached`) arrives: a
// looping video carries on from its start, any other holds its last frame and stops.
// Stop() (and switching the player off) ends playback, stops its sound and drops the
// preparation.
//
// In a scene:
//   {"type": "VideoPlayer", "clip": "video/Intro", "target": "Screen", "audioOutput": "Sound",
//    "onLoopPointReached": [ ... ]}

#include <string>

#include "platform/action_list.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/video/video_clip.h"

namespace platform {

class VideoPlayer : public Component {
 public:
  std::string clip;
  ObjectRef target;                      // the object whose visual shows the frames (this one when unset)
  ComponentRef<AudioPlayer> audioOutput; // receives the clip's first audio track
  bool isLooping = false;
  bool playOnStart = false;
  bool pausesWithGame = false;
  float preparationTime = 0;             // real seconds a preparation takes, beyond one frame
  ActionList onPrepared;
  ActionList onLoopPointReached;

  Signal<VideoPlayer&> prepareCompleted;
  Signal<VideoPlayer&> loopPointReached;

  // Replaces the clip; whatever played stops.
  void SetClip(const std::string& clipPath);
  // Routes the clip's sound (its first track) to `player`.
  void SetTargetAudioPlayer(AudioPlayer* player) { audioOutput = ComponentRef<AudioPlayer>(player); }
  void Prepare();
  void Play();
  void Pause();
  void Stop();

  bool isPrepared() const { return state_ == State::Prepared; }
  bool isPlaying() const { return isPrepared() && playing_; }
  // Seconds into the clip.
  double time() const { return time_; }
  // The clip frame on screen.
  int frame() const { return shownFrame_; }
  // The clip's length in seconds (read from the clip, prepared or not; 0 when it is broken).
  double length();
  int frameCount();

  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;

  static void Describe(TypeBuilder<VideoPlayer>& t);

 private:
  enum class State { Idle, Preparing, Prepared };
  bool LoadClip();
  void ShowFrame(int frame);
  void StartSound();
  void FinishPreparation();

  State state_ = State::Idle;
  bool playing_ = false;
  bool standing_ = false;  // held by a pause of the game, its sound paused
  bool playWhenPrepared_ = false;
  double time_ = 0;
  int shownFrame_ = -1;
  int64_t prepareFrame_ = 0;
  double prepareDoneAt_ = 0;   // real time
  int64_t playFrame_ = 0;
  bool clipLoaded_ = false;
  std::string loadedPath_;
  VideoClip data_;
};

}  // namespace platform
