// The workplace levels' top bar at every window shape the picture takes (4:3 to 21:9): the
// level's title keeps one place in every level, clear of the pause button, the clock and the
// coin counter, however wide the canvas is.

#include <gtest/gtest.h>

#include "level_world.h"
#include "platform/camera/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace {

using leveltest::LevelWorld;

struct ScreenSize {
  ~ScreenSize() { platform::Screen::Reset(); }
};

TEST(LevelTopBar, TheTitleSitsInOnePlaceInEveryLevelClearOfThePauseTheClockAndTheCoinsAtEveryShape) {
  ScreenSize restore;
  const int widths[] = {960, 1280, 1680};  // 4:3, 16:9 and 21:9 at the canvas's 720 units of height
  std::vector<platform::Rect> firstLevelTitles;
  for (const char* scene : {"GamePlay_1", "GamePlay_2", "GamePlay_3", "GamePlay_4", "GamePlay_5"}) {
    LevelWorld level(scene, true);
    auto box = [&](const std::string& path) { return level.Get<platform::UiRect>("Canvas/Top/" + path)->CanvasRect(); };
    const float fontSize = level.Get<platform::Text>("Canvas/Top/Title")->fontSize;
    for (size_t i = 0; i < std::size(widths); ++i) {
      platform::Screen::SetSize(widths[i], 720);
      const platform::Rect title = box("Title");
      const std::string where = std::string(scene) + " at " + std::to_string(widths[i]) + " wide";
      EXPECT_GE(title.x, 0) << where;
      EXPECT_LE(title.x + title.width, static_cast<float>(widths[i])) << where;
      for (const char* other : {"Pause", "Clock", "Time", "Coins/Value", "Coins/Icon"}) {
        EXPECT_FALSE(title.Overlaps(box(other))) << where << ": the title touches " << other;
      }
      if (firstLevelTitles.size() < std::size(widths)) {
        firstLevelTitles.push_back(title);
      } else {
        const platform::Rect& first = firstLevelTitles[i];
        EXPECT_EQ(title.x, first.x) << where;
        EXPECT_EQ(title.width, first.width) << where;
      }
    }
    EXPECT_EQ(fontSize, 28) << scene;
  }
}

}  // namespace
