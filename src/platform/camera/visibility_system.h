#pragma once

// Tells objects when their picture comes into or goes out of the view of the cameras, once a
// frame while the systems present, before the picture is drawn (so a handler that shows a marker
// gets it drawn that frame, and the cameras have already followed their targets).
//
// - An object is visible when any of its active components that implement VisibleBounds draws
//   something overlapping the view of any active camera (touching edges do not count).
// - On a change every active component of the object hears OnBecameVisible or
//   OnBecameInvisible, objects in the order their first picture joined the world.
// - Everything starts out of view: a picture that first appears inside a view hears
//   OnBecameVisible on its first frame, one that starts outside hears nothing until it first
//   comes into view. So a machine placed off screen does not break before it has been seen.
// - A visible picture that stops drawing (switched off, no sprite) while its object stays active
//   hears OnBecameInvisible. An object that is switched off or destroyed hears nothing (its
//   components are inactive) and starts out of view again when switched back on.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/world.h"

namespace platform {

class VisibilitySystem : public EngineSystem {
 public:
  void Present(World& world) override;
  // What the last frame decided; false for objects never seen.
  bool IsVisible(ObjectId id) const;

 private:
  // Objects with an active picture: what the last frame told them, and this frame's finding.
  struct Picture {
    bool visible = false;
    bool inView = false;
    uint64_t pass = 0;  // the last pass that saw it
  };
  std::unordered_map<ObjectId, Picture> pictures_;
  uint64_t pass_ = 0;
  std::vector<std::pair<ObjectId, Picture*>> seen_;  // this pass, in the order first seen
  std::vector<ObjectId> visibleIds_;                  // visible after the last pass
};

}  // namespace platform
