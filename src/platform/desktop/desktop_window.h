#pragma once

// The game's window on the desktop: a landscape 1280 x 720 window the player may resize (the
// picture and the UI canvas scale with it), with the mouse as the primary pointer, the keyboard,
// focus changes and closing. Works without a display through SDL's offscreen video driver
// (SDL_VIDEODRIVER=offscreen).

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class World;

class DesktopWindow {
 public:
  // Null with `error` set to one line when no window can be opened (no display, no driver).
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }

  // Feeds the window's pending events to the world (pointer, keys, focus) and keeps the screen
  // size current; false once the player has closed the window.
  bool PumpEvents(World& world);
  // Writes the picture drawn so far this frame as a PNG.
  bool SaveFrame(const std::filesystem::path& file, std::string* error);
  // Shows the picture drawn this frame.
  void Show();

 private:
  DesktopWindow() = default;
  void UpdateScreenSize();
  float pointerScaleX_ = 1, pointerScaleY_ = 1;  // window points to picture pixels
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
