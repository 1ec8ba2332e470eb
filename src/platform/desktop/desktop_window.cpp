/*
 * Opens the game's SDL window and renderer, turns SDL's events into calls on the world's input and
 * focus, and shows or saves each drawn frame. One size calculation decides where the picture sits
 * between the bars. The renderer's viewport, the Screen size and the conversion of pointer
 * positions all come from it, so it runs again after each change of size. A frame is drawn between
 * pumping events and showing it, and saving belongs before showing, while the picture can still be
 * read back.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/camera/screen.h"
#include "platform/desktop/frames_in_flight.h"
#include "platform/desktop/key_names.h"
#include "platform/desktop/picture_file.h"
#include "platform/world.h"

namespace platform {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, const std::filesystem::path& icon,
                                                   std::string* error, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open the game window: ") + SDL_GetError() +
             " (without a display, set SDL_VIDEODRIVER=offscreen)";
    return nullptr;
  }
  // SDL falls back to a window nobody sees when it finds no display; playing into that would
  // look like a hang, so it is used only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // The driver in use is compared with the one asked for: with SDL_VIDEODRIVER unset and "dummy"
  // chosen by SDL the window is refused, with it set to "offscreen" and "offscreen" in use it
  // opens.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
    // No window object exists yet to undo the video start, so it is undone by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "cannot open the game window: no display found (without a display, set SDL_VIDEODRIVER=offscreen)";
    return nullptr;
  }
  // From here on a plain return is enough on failure: the destructor releases whatever has been
  // made so far and balances the video start above.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    *error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(width, kMinimumWidth), std::max(height, kMinimumHeight), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    *error = std::string("cannot open the game window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, kMinimumWidth, kMinimumHeight);
  if (!icon.empty()) {
    if (SDL_Surface* picture = IMG_Load(icon.string().c_str())) {
      SDL_SetWindowIcon(w->window_, picture);
      SDL_FreeSurface(picture);
    }
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // A machine without accelerated drawing still gets a window, drawn in software.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    *error = std::string("cannot draw into the game window: ") + SDL_GetError();
    return nullptr;
  }
  w->framesInFlight_ = std::make_unique<FramesInFlight>(w->renderer_);
  // Needs both the window and the renderer, since it asks each for its size.
  w->UpdateScreenSize();
  return w;
}

// Takes things down in reverse order of need: the frame tracker uses the renderer, and the
// renderer draws into the window. It also runs for a half-opened window, hence the null checks.
DesktopWindow::~DesktopWindow() {
  framesInFlight_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Screen::Reset();
}

// Fits the picture into the window's pixels and centres it. An output of 3000 x 1000 is wider than
// 21:9, so the picture is 2333 x 1000 and starts at x 333; one of 1000 x 1000 is narrower than
// 4:3, so it is 1000 x 750 and starts at y 125.
void DesktopWindow::UpdateScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // At least one pixel each way, so that the aspect never divides by zero.
  pw = std::max(pw, 1);
  ph = std::max(ph, 1);
  // The picture follows the window's shape between 4:3 and 21:9; beyond, bars keep it inside.
  int gw = pw, gh = ph;
  const float aspect = static_cast<float>(pw) / static_cast<float>(ph);
  if (aspect > kWidestAspect) gw = static_cast<int>(std::lround(static_cast<float>(ph) * kWidestAspect));
  if (aspect < kNarrowestAspect) gh = static_cast<int>(std::lround(static_cast<float>(pw) / kNarrowestAspect));
  pictureX_ = (pw - gw) / 2;
  pictureY_ = (ph - gh) / 2;
  const SDL_Rect picture{pictureX_, pictureY_, gw, gh};
  SDL_RenderSetViewport(renderer_, &picture);
  Screen::SetSize(gw, gh);
  // SDL reports the pointer in window points, while the picture is measured in pixels; on a
  // high-density display the two differ.
  pointerScaleX_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
  pointerScaleY_ = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1;
}

void DesktopWindow::SetFocused(World& world, bool focused) {
  // Minimising may bring both a minimised and a focus-lost event; the world hears of the change
  // once.
  if (focused == focused_) return;
  focused_ = focused;
  world.SetFocus(focused);
}

void DesktopWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateScreenSize();
}

bool DesktopWindow::fullscreen() const {
  // The desktop full-screen flag is made of more than one bit, so the whole mask is compared; a
  // plain non-zero test would also accept the other kind of full screen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  // The renderer hears of the new size through the window's events.
  SDL_PumpEvents();
  // The pumped events stay queued, so PumpEvents may work out the same size once more later.
  UpdateScreenSize();
}

bool DesktopWindow::PumpEvents(World& world) {
  bool open = true;
  Input& input = world.input();
  // From window points to picture pixels: at two pixels a point with the picture starting at x
  // 333, a pointer at x 400 lands at 800 - 333 = 467. Over the left or top bar the result is
  // negative.
  const auto at = [this](int x, int y) {
    return Vec2{static_cast<float>(x) * pointerScaleX_ - static_cast<float>(pictureX_),
                static_cast<float>(y) * pointerScaleY_ - static_cast<float>(pictureY_)};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The loop goes on after a close, so events queued behind it still reach the world.
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocused(world, true);
        // A minimised window may keep the keyboard focus; the player has left it all the same.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          SetFocused(world, false);
        }
        // A restored window counts as focused only if it really holds the keyboard.
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) {
          SetFocused(world, true);
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        break;
      case SDL_MOUSEMOTION: input.PointerMove(at(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // The press may come with no motion before it, so the pointer is moved to its place
          // first.
          input.PointerMove(at(e.button.x, e.button.y));
          input.PointerDown(at(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(at(e.button.x, e.button.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key reaches the game as one press, not as a stream of them.
        if (e.key.repeat) break;
        // The window's own keys: full screen, not for the game.
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.key.keysym.sym == SDLK_F11 || (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
          if (e.type == SDL_KEYDOWN) ToggleFullscreen();
          // The release is swallowed as well as the press.
          break;
        }
        const std::string name = KeyNameForSdlKey(e.key.keysym.sym);
        if (name.empty()) break;
        if (e.type == SDL_KEYDOWN) {
          input.KeyDown(name);
        } else {
          input.KeyUp(name);
        }
        break;
      }
      default: break;
    }
  }
  return open;
}

bool DesktopWindow::SaveFrame(const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    *error = std::string("cannot save the frame: ") + SDL_GetError();
    return false;
  }
  // The whole window, bars included.
  SDL_Rect picture;
  // Without a rectangle SDL reads only the current viewport, so it is lifted for the read and put
  // back for whatever is drawn next.
  SDL_RenderGetViewport(renderer_, &picture);
  SDL_RenderSetViewport(renderer_, nullptr);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
  SDL_RenderSetViewport(renderer_, &picture);
  if (!ok) *error = std::string("cannot read the frame: ") + SDL_GetError();
  // Skipped when the read failed, which keeps that error; the surface is freed either way.
  ok = ok && WritePictureFile(
                 file,
                 [&](const std::filesystem::path& temporary, std::string* why) {
                   if (IMG_SavePNG(surface, temporary.string().c_str()) == 0) return true;
                   *why = "cannot write " + file.string() + ": " + IMG_GetError();
                   return false;
                 },
                 error);
  SDL_FreeSurface(surface);
  return ok;
}

void DesktopWindow::Show() {
  SDL_RenderPresent(renderer_);
  framesInFlight_->FrameShown();
}

void DesktopWindow::WaitUntilDrawn() { framesInFlight_->DrainAll(); }

}  // namespace platform
