#include "platform/desktop/frames_in_flight.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace platform {
namespace {

// From the OpenGL headers (ARB_sync, core since 3.2), which the game does not otherwise need.
constexpr unsigned kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned kSyncFlushCommandsBit = 0x00000001;
// A frame that takes longer than this is drawn by a renderer that is stuck; the game goes on.
constexpr unsigned long long kLongestWaitNs = 2'000'000'000ULL;

template <typename Function>
Function Lookup(const char* name) {
  return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

FramesInFlight::FramesInFlight(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return;
  const std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2") return;
  if (!SDL_GL_GetCurrentContext()) return;
  const bool fences = name == "opengl" ? SDL_GL_ExtensionSupported("GL_ARB_sync") == SDL_TRUE
                                       : SDL_GL_ExtensionSupported("GL_APPLE_sync") == SDL_TRUE;
  finish_ = Lookup<void (*)()>("glFinish");
  if (!fences) return;
  const char* suffix = name == "opengl" ? "" : "APPLE";
  const auto named = [&](const char* base) { return std::string(base) + suffix; };
  fenceSync_ = Lookup<decltype(fenceSync_)>(named("glFenceSync").c_str());
  clientWaitSync_ = Lookup<decltype(clientWaitSync_)>(named("glClientWaitSync").c_str());
  deleteSync_ = Lookup<decltype(deleteSync_)>(named("glDeleteSync").c_str());
  if (!fenceSync_ || !clientWaitSync_ || !deleteSync_) fenceSync_ = nullptr;
}

FramesInFlight::~FramesInFlight() {
  if (!fenceSync_) return;
  for (Sync& fence : fences_) {
    if (fence) deleteSync_(fence);
    fence = nullptr;
  }
}

void FramesInFlight::Wait(Sync fence) {
  // A failed or timed-out wait lets the game go on: the next fences bound the queue again.
  clientWaitSync_(fence, kSyncFlushCommandsBit, kLongestWaitNs);
  deleteSync_(fence);
}

void FramesInFlight::FrameShown() {
  if (!fenceSync_) return;
  // The renderer queues its own drawing commands; they are all handed to OpenGL by now (showing
  // a frame flushes them), so the fence comes after the whole frame.
  SDL_RenderFlush(renderer_);
  Sync& slot = fences_[static_cast<size_t>(next_)];
  if (slot) Wait(slot);
  slot = fenceSync_(kSyncGpuCommandsComplete, 0);
  next_ = (next_ + 1) % kFramesInFlight;
}

void FramesInFlight::DrainAll() {
  SDL_RenderFlush(renderer_);
  if (fenceSync_) {
    for (Sync& fence : fences_) {
      if (fence) Wait(fence);
      fence = nullptr;
    }
  }
  if (finish_) finish_();
}

}  // namespace platform
