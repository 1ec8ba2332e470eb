// A text that fades is one picture: where the joined letters of a Persian word overlap, the word
// is no brighter than anywhere else.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_painter.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include "../support/window_leaks.h"

namespace {

// The brightest red value of the picture drawn: white text on the black of a world without a
// camera.
int BrightestAfterDrawing(float alpha) {
  [[maybe_unused]] testsupport::WindowAllocationsNotLeaks drivers;
  std::string error;
  auto window = platform::DesktopWindow::Open("fading text", {}, &error);
  if (!window) ADD_FAILURE() << error;
  if (!window) return -1;
  platform::World::Options o;
  o.installSystems = false;
  platform::World world(o);
  world.AddSystem(std::make_unique<platform::FramePainter>(window->renderer(), world.resources()));
  platform::Object* title = world.CreateObject("Title");
  auto* rect = title->AddComponent<platform::UiRect>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = {900, 300};
  auto* text = title->AddComponent<platform::Text>();
  text->text = "ﻪﭼﻮﮐ";  // the game's name, joined
  text->font = "bold";
  text->fontSize = 200;
  text->color = {1, 1, 1, alpha};
  world.RunFrame(1.0 / 30);

  const int w = platform::Screen::width(), h = platform::Screen::height();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  int brightest = 0;
  for (uint32_t p : pixels) brightest = std::max(brightest, static_cast<int>((p >> 16) & 0xff));
  return brightest;
}

TEST(FadingText, HalfFadedWordIsEvenlyHalfBright) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  EXPECT_GE(BrightestAfterDrawing(1.0f), 250) << "the word is drawn";
  EXPECT_LE(BrightestAfterDrawing(0.5f), 129) << "overlapping letters add up where they join";
}

}  // namespace
