#pragma once

// The size in pixels of the picture the game draws into. The desktop backend sets it from its
// window; headless runs and tests keep the phone-like default of 1280 x 720. Camera aspect and
// pointer positions are read against it.

namespace platform {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width() { return size().width; }
  static int height() { return size().height; }
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
  // Sizes below one pixel are taken as one, so the aspect stays finite.
  static void SetSize(int width, int height) {
    size().width = width < 1 ? 1 : width;
    size().height = height < 1 ? 1 : height;
  }
  static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

 private:
  struct Size {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
  };
  static Size& size() {
    static Size s;
    return s;
  }
};

}  // namespace platform
