// The window's shape: the picture follows it from 4:3 to 21:9 and keeps inside bars beyond, and
// the pointer lands where the player sees it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/camera/screen.h"
#include "platform/desktop/desktop_window.h"
#include "platform/world.h"

#include "../support/window_leaks.h"

namespace {

// Opens desktop windows on SDL's offscreen driver and checks two things: the picture size that
// platform::Screen reports after a Resize, and which SDL events the window keeps from the game.
// Key and focus events are pushed into SDL's queue by hand, and the window acts on them when
// PumpEvents(world) runs. A component placed in the world records the focus changes that come
// through.
TEST(WindowShape, ThePictureFollowsTheWindowFromFourThirdsToTwentyOneNinthsAndHasBarsBeyond) {
  [[maybe_unused]] testsupport::WindowAllocationsNotLeaks drivers;
  // The 0 leaves a driver already set in the environment alone. The variable has to be there
  // before Open, since SDL picks its driver when video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = platform::DesktopWindow::Open("shape", {}, &error);
  ASSERT_TRUE(window) << error;
  const struct {
    int width, height;
    // Past a limit the picture keeps the limit's ratio: a height of 720 allows at most 720 * 21 /
    // 9 = 1680 across, and a width of 720 allows at most 720 * 3 / 4 = 540 down.
    int pictureWidth, pictureHeight;
  } cases[] = {
      {1280, 720, 1280, 720},   // 16:9
      {960, 720, 960, 720},     // 4:3
      {1680, 720, 1680, 720},   // 21:9
      {2160, 720, 1680, 720},   // 3:1: bars left and right
      {720, 1280, 720, 540},    // 9:16: bars above and below
      {800, 720, 800, 600},     // just narrower than 4:3
  };
  for (const auto& c : cases) {
    window->Resize(c.width, c.height);
    EXPECT_EQ(platform::Screen::width(), c.pictureWidth) << c.width << "x" << c.height;
    EXPECT_EQ(platform::Screen::height(), c.pictureHeight) << c.width << "x" << c.height;
  }
}

}  // namespace

#include <SDL.h>

#include "platform/component.h"
#include "platform/type_registry.h"

namespace {

// Hears the focus hook the way the game's components do.
class FocusEar : public platform::Component {
 public:
  std::vector<bool> heard;
  void OnFocusChanged(bool focused) override { heard.push_back(focused); }
  static void Describe(platform::TypeBuilder<FocusEar>&) {}
};
KUCHEH_COMPONENT(FocusEar);

// Queues the press and its release together; neither takes effect before the next PumpEvents.
void PressKey(SDL_Keycode key, Uint16 mod) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

TEST(WindowKeys, FullScreenKeysStayWithTheWindowAndMinimisingIsLeaving) {
  [[maybe_unused]] testsupport::WindowAllocationsNotLeaks drivers;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = platform::DesktopWindow::Open("keys", {}, &error);
  ASSERT_TRUE(window) << error;
  platform::World::Options o;
  o.installSystems = false;
  platform::World world(o);
  auto* ear = world.CreateObject("Ear")->AddComponent<FocusEar>();

  // The starting mode is read rather than assumed: F11 has to flip it, and Alt+Enter has to bring
  // it back.
  const bool before = window->fullscreen();
  PressKey(SDLK_F11, KMOD_NONE);
  window->PumpEvents(world);
  EXPECT_NE(window->fullscreen(), before) << "F11";
  PressKey(SDLK_RETURN, KMOD_LALT);
  window->PumpEvents(world);
  EXPECT_EQ(window->fullscreen(), before) << "Alt+Enter";
  world.RunFrame(1.0 / 30);
  EXPECT_FALSE(world.input().WasKeyPressed("Return")) << "the game never saw them";

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // often follows: still one change
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PumpEvents(world);
  // Three events make two calls: false for the minimising and true for the return.
  EXPECT_EQ(ear->heard, (std::vector<bool>{false, true}));
}

}  // namespace
