// A picture nobody can see (a sprite or an image at no alpha: a sky of another hour, a panel
// waiting to fade in) costs the window nothing: it is made only once it begins to show.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_painter.h"
#include "platform/desktop/texture_cache.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include "../support/temp_folder.h"
#include "../support/window_leaks.h"

namespace {

// Draws one world sprite and one UI image, both at alpha 0, and reads the painter's count of
// rasterised pictures after each of three frames. The count must go 0, 1, 2: nothing is made while
// both are at zero, then one picture is made for each object as its alpha rises to 0.01. The world
// owns the painter, and the test keeps a plain pointer to it for reading the count.
TEST(SeeThroughPictures, AreMadeOnlyOnceTheyBeginToShow) {
  // The last argument, 0, keeps a video driver already set in the environment. It has to come
  // before the window opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  [[maybe_unused]] testsupport::WindowAllocationsNotLeaks drivers;
  testsupport::TempFolder folder("kucheh-see-through");
  // Each object gets a file of its own, so each can add one to the count.
  for (const char* name : {"sky.svg", "panel.svg"}) {
    std::ofstream(folder / name) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                 << R"(<rect width="100" height="100" fill="#2E5266"/></svg>)";
  }
  std::string error;
  auto window = platform::DesktopWindow::Open("see-through pictures", {}, &error);
  ASSERT_TRUE(window) << error;
  platform::World::Options o;
  o.installSystems = false;
  o.assets = folder.path();
  platform::World world(o);
  auto owned = std::make_unique<platform::FramePainter>(window->renderer(), world.resources());
  // Taken before the move below empties owned. It stays good while the world lives, and the world,
  // declared after the window, goes before the renderer does.
  const platform::FramePainter* painter = owned.get();
  world.AddSystem(std::move(owned));

  auto* sky = world.CreateObject("Sky")->AddComponent<platform::SpriteRenderer>();
  sky->sprite = "sky.svg";
  sky->size = {4, 3};
  sky->color = {1, 1, 1, 0};
  platform::Object* panelObject = world.CreateObject("Panel");
  auto* rect = panelObject->AddComponent<platform::UiRect>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = {300, 200};
  auto* panel = panelObject->AddComponent<platform::Image>();
  panel->sprite = "panel.svg";
  panel->color = {1, 1, 1, 0};

  world.RunFrame(1.0 / 30);
  EXPECT_EQ(painter->textures().counts().rasterised, 0) << "neither is seen";
  sky->color.a = 0.01f;
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(painter->textures().counts().rasterised, 1) << "the sky begins to show";
  panel->color.a = 0.01f;
  world.RunFrame(1.0 / 30);
  // The count is a running total: 2 also shows that the sky, still visible, was not made a second
  // time.
  EXPECT_EQ(painter->textures().counts().rasterised, 2) << "and the panel";
}

}  // namespace
