#pragma once

// Advances every active animator and skeletal animation once a frame, in the animate phase,
// after routines and before `late frame`. It also keeps the parsed controllers, so that the many
// animators sharing a file read it once.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animator_controller.h"
#include "platform/world.h"

namespace platform {

class AnimatorSystem : public EngineSystem {
 public:
  void Animate(World& world) override;

  // The controller at data asset `path`; null with `error` set when it is missing or broken.
  std::shared_ptr<const AnimatorController> Controller(World& world, std::string_view path, std::string* error);

 private:
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> controllers_;
};

// Loads a controller through the world's animator system when it has one, else directly.
std::shared_ptr<const AnimatorController> LoadAnimatorController(World& world, std::string_view path,
                                                                 std::string* error);

}  // namespace platform
