#pragma once

// Builds objects from authored JSON: a scene file's "objects", a template, or the written form
// of a live object being cloned. The objects it builds sit in the world but take no part in it
// (no hooks, not found by path) until the world attaches them.
//
// An object entry:
//   {"name": "Button", "id": "play", "active": true, "tag": "Player", "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "Button", "enabled": true, ...fields...}],
//    "children": [ ...object entries... ]}
// or {"template": "Name", ...overrides...} to place a copy of a template, where the entry's own
// keys replace the template's and its components and children are added to the template's.

#include <memory>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/load_context.h"

namespace platform {

class Object;
class World;

class SceneLoader {
 public:
  struct Built {
    std::vector<Object*> roots;
    std::vector<ObjectId> all;  // every object built, for discarding
    size_t made = 0;            // objects made, kept even when the build fails
  };

  // The most objects one build makes: templates that place templates can multiply without end.
  static constexpr size_t kMaxObjects = 20000;

  // Builds every entry of `entries` (an array) as a root. On failure the built objects are
  // removed again and `ctx` holds the first error. `runtime` lets references fall back to the
  // live world (templates placed at run time, clones).
  static bool Build(World& world, const Json& entries, LoadContext& ctx, Built& out, bool runtime);

  // Checks that every key of a scene file is known and its parts have the right shape.
  static bool CheckSceneFile(const Json& scene, LoadContext& ctx);

  // The written form of a live object and everything below it (for cloning).
  static Json Write(const Object& root);
};

}  // namespace platform
