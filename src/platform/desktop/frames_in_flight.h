#pragma once

// Keeps the frames the game has handed to the renderer but the renderer has not drawn yet to a
// few. A renderer that draws on threads of its own (Mesa's software driver does) takes each
// shown frame at once and queues its drawing: a scripted run, which never waits for the clock,
// would hand over frames faster than they are drawn, and the queue, with every picture each
// frame holds, would grow to gigabytes. After each shown frame a fence marks its end; once
// `kFramesInFlight` frames are queued, the oldest fence is waited for, so the game runs as fast
// as the renderer draws and never faster.

#include <array>

struct SDL_Renderer;

namespace platform {

class FramesInFlight {
 public:
  static constexpr int kFramesInFlight = 2;

  explicit FramesInFlight(SDL_Renderer* renderer);
  ~FramesInFlight();
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;

  // Right after a frame was shown: marks its end and waits while too many are queued.
  void FrameShown();
  // Waits until every frame shown so far is drawn.
  void DrainAll();
  // Whether the renderer can be waited for frame by frame (an OpenGL one with fences).
  bool bounded() const { return fenceSync_ != nullptr; }

 private:
  using Sync = struct __GLsync*;
  void Wait(Sync fence);

  SDL_Renderer* renderer_;
  Sync (*fenceSync_)(unsigned condition, unsigned flags) = nullptr;
  unsigned (*clientWaitSync_)(Sync fence, unsigned flags, unsigned long long timeout) = nullptr;
  void (*deleteSync_)(Sync fence) = nullptr;
  void (*finish_)() = nullptr;
  std::array<Sync, kFramesInFlight> fences_{};
  int next_ = 0;
};

}  // namespace platform
