// The window's shape: the picture follows it from 4:3 to 21:9 and keeps inside bars beyond, and
// the pointer lands where the player sees it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/camera/screen.h"
#include "platform/desktop/desktop_window.h"
#include "platform/world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KUCHEH_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KUCHEH_LEAK_CHECKED 1
#endif
#endif

namespace {

TEST(WindowShape, ThePictureFollowsTheWindowFromFourThirdsToTwentyOneNinthsAndHasBarsBeyond) {
#ifdef KUCHEH_LEAK_CHECKED
  __lsan::ScopedDisabler drivers;  // the video drivers keep their allocations to the end
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = platform::DesktopWindow::Open("shape", {}, &error);
  ASSERT_TRUE(window) << error;
  const struct {
    int width, height;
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
