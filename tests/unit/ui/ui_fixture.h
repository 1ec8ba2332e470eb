#pragma once

// A world with UI widgets placed by canvas boxes, and a pointer that taps screen positions.

#include <string>

#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace kucheh_test {

class UiWorld {
 public:
  UiWorld() { platform::Screen::Reset(); }
  ~UiWorld() { platform::Screen::Reset(); }

  // A widget whose box is `size` canvas units centred at `centre` (from the canvas's lower left).
  platform::Object* Widget(const std::string& name, platform::Vec2 centre, platform::Vec2 size,
                           platform::Object* parent = nullptr) {
    platform::Object* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<platform::UiRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};  // inside a parent: from the parent's lower left
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return o;
  }
  // Screen pixels of a canvas point (the 1280 x 720 screen is the canvas, y flipped).
  static platform::Vec2 At(float x, float y) { return {x, 720 - y}; }

  void Down(platform::Vec2 screen) {
    world.input().PointerDown(screen);
    world.RunFrame(1.0 / 30);
  }
  void Up(platform::Vec2 screen) {
    world.input().PointerUp(screen);
    world.RunFrame(1.0 / 30);
  }
  void Tap(platform::Vec2 screen) {
    Down(screen);
    Up(screen);
  }

  platform::World world{Options()};

 private:
  static platform::World::Options Options() {
    platform::World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/render/assets";
    return o;
  }
};

}  // namespace kucheh_test
