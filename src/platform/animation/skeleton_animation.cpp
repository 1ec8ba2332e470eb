/*
 * Plays named runs of sprite frames by turning elapsed time into a frame index. SetAnimation takes
 * a clip only if it has frames and a positive rate, then rewinds and shows the first frame;
 * Advance and ShowFrame rely on that check for their division and modulo. The current clip is kept
 * by name and looked up at each step.
 */
#include "platform/animation/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/visual_interfaces.h"

namespace platform {

KUCHEH_COMPONENT(SkeletonAnimation);

const SkeletonClip* SkeletonAnimation::FindClip(std::string_view name) const {
  for (const auto& clip : animations) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
  if (track != 0) {
    Log("skeleton animation on \"" + object().Path() + "\": only track 0 exists, asked for track " +
        std::to_string(track));
    return false;
  }
  const SkeletonClip* clip = FindClip(name);
  if (!clip || clip->frames.empty() || !(clip->frameRate > 0)) {
    Log("skeleton animation on \"" + object().Path() + "\": no playable animation \"" + std::string(name) + "\"");
    return false;
  }
  current_ = clip->name;
  currentLoop_ = loopIt;
  complete_ = false;
  time_ = 0;
  ShowFrame();
  return true;
}

void SkeletonAnimation::ShowFrame() {
  const SkeletonClip* clip = FindClip(current_);
  if (!clip) return;
  const auto count = static_cast<int64_t>(clip->frames.size());
  // At 12 frames per second, 0.5 s gives index 6. A run of 4 frames then shows its frame 2 when
  // looping, and otherwise 3, the last.
  auto index = static_cast<int64_t>(std::floor(time_ * clip->frameRate));
  index = currentLoop_ ? index % count : std::min(index, count - 1);
  if (auto* visual = object().GetComponent<AnimatedVisual>()) visual->SetFrame(clip->frames[index]);
}

void SkeletonAnimation::Advance(double seconds) {
  const SkeletonClip* clip = FindClip(current_);
  if (!clip || complete_) return;
  const double length = clip->frames.size() / static_cast<double>(clip->frameRate);
  time_ += std::max(0.0, seconds);
  if (currentLoop_) {
    // Wrapping keeps the overshoot: 4 frames at 8 per second last 0.5 s, so 0.75 s goes on from
    // 0.25 s.
    time_ = std::fmod(time_, length);
    ShowFrame();
    return;
  }
  ShowFrame();
  if (time_ < length) return;
  // Set before the signal is raised, because a listener's SetAnimation clears it and the new
  // animation must stay unfinished.
  complete_ = true;
  // Copied: a listener may set the next animation.
  const std::string finished = current_;
  completed.Raise(finished);
}

void SkeletonAnimation::OnCreated() {
  if (!animation.empty()) SetAnimation(0, animation, loop);
}

}  // namespace platform
