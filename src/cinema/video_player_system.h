#pragma once

// Plays a video full screen and reports its end. The screen picture is shown once the video is
// prepared, so the player never sees a stale picture while it prepares. A skippable video shows
// its skip button after a first tap on the screen; the button ends the video.
//
// The video ends when its last frame has shown (the player's end notice), however long its
// preparation took, so no part of it is cut. A timer of the clip's length, started when
// playback starts, with a second to spare, is only a safety net for a player that never reports
// its end; a clip that cannot be read ends at once. Ending twice (the net after a skip) has no
// second effect.
//
// While the game is paused (game time held: the pause page, the window in the background) the
// video and its sound stand (its player follows game time) and go on from where they stood when
// the pause ends; the safety net waits with them.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "platform/video/video_player.h"

namespace cinema {

class VideoPlayerSystem : public platform::Component, public platform::Singleton<VideoPlayerSystem> {
 public:
  static constexpr double kEndSpare = 1.0;

  platform::ComponentRef<platform::VideoPlayer> MyPlayer;
  platform::ObjectRef MyCameraObj;
  platform::ComponentRef<platform::AudioPlayer> MySoundSource;
  platform::ObjectRef RenderImage;
  platform::ObjectRef SkipObject;
  // Paths of objects of the loaded scenes, switched off while a video plays and back on after:
  // what the street lays over every screen (the coin boards) must not cover the video. Looked
  // up when a video starts, since they lie outside the video's own part of the street; one
  // that is missing is logged and skipped.
  std::vector<std::string> HiddenWhilePlaying;
  bool IsActive = false;

  void PlayVideo(const std::string& clip, bool skipable, std::function<void()> end);
  void OnClickSkipScreen();
  void OnClickSkipButton();

  void OnCreated() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<VideoPlayerSystem>& t);

 private:
  void Prepared();
  void EndVideo();
  void SetCovered(bool covered);
  void StartSafetyNet();
  std::vector<platform::ObjectRef> _hidden;

  std::function<void()> onEnd;
  bool _skipable = false;
  bool _froze = false;  // this video took a freeze of the street's character
  bool _standing = false;  // the game is paused: the safety net waits
  platform::TimerHandle _waitRoutine;
};

}  // namespace cinema
