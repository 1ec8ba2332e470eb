#pragma once

// The game's window on the desktop: a landscape 1280 x 720 window the player may resize down to
// the size at which every panel fits (the picture and the UI canvas scale with it), with the
// mouse as the primary pointer, the keyboard, focus changes (minimising counts as losing it) and
// closing. F11 and Alt+Enter toggle full screen. Works without a display through SDL's offscreen
// video driver (SDL_VIDEODRIVER=offscreen).

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class World;
class FramesInFlight;

class DesktopWindow {
 public:
  // Null with `error` set to one line when no window can be opened (no display, no driver).
  // `icon`: a picture file (an SVG) for the window; none when empty or unreadable.
  // `width` x `height`: the window's size in points (raised to the minimum).
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, const std::filesystem::path& icon,
                                             std::string* error, int width = 1280, int height = 720);
  // The smallest window in points. Panels are laid out on a canvas 720 units tall that scales
  // with the picture, and the picture is never narrower than 4:3, so every panel fits at any
  // size; below this one the smallest texts would no longer read.
  static constexpr int kMinimumWidth = 640;
  static constexpr int kMinimumHeight = 480;
  // The shapes the canvas follows, width over height; a window beyond them gets bars.
  static constexpr float kNarrowestAspect = 4.0f / 3.0f;
  static constexpr float kWidestAspect = 21.0f / 9.0f;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  // Feeds the window's pending events to the world (pointer, keys, focus) and keeps the screen
  // size current; false once the player has closed the window.
  bool PumpEvents(World& world);
  // Writes the picture drawn so far this frame as a PNG.
  bool SaveFrame(const std::filesystem::path& file, std::string* error);
  // Shows the picture drawn this frame; waits while the renderer is more than a couple of frames
  // behind (see frames_in_flight.h).
  void Show();
  // Waits until every frame shown so far is drawn (benchmarks, before reading a clock).
  void WaitUntilDrawn();
  // Full screen on the desktop's own resolution, or back to the window.
  void ToggleFullscreen();
  bool fullscreen() const;
  // Resizes the window (tests and screenshots of other shapes).
  void Resize(int width, int height);

 private:
  DesktopWindow() = default;
  void UpdateScreenSize();
  void SetFocused(World& world, bool focused);
  float pointerScaleX_ = 1, pointerScaleY_ = 1;  // window points to window pixels
  int pictureX_ = 0, pictureY_ = 0;              // where the game's picture starts inside the bars
  bool focused_ = true;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FramesInFlight> framesInFlight_;
};

}  // namespace platform
