#include "platform/camera/visibility_system.h"

#include <algorithm>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/visual_interfaces.h"

namespace platform {

KUCHEH_ENGINE_SYSTEM(VisibilitySystem, 30);

namespace {

}  // namespace

bool VisibilitySystem::IsVisible(ObjectId id) const {
  auto it = visible_.find(id);
  return it != visible_.end() && it->second;
}

void VisibilitySystem::Present(World& world) {
  std::vector<Rect> views;
  for (Camera* camera : Camera::Active(world)) views.push_back(camera->WorldView());

  // Objects with an active picture, in the order of their first picture, and whether any of
  // their pictures is in view.
  std::vector<std::pair<ObjectId, bool>> seen;
  for (VisibleBounds* bounds : world.FindComponents<VisibleBounds>()) {
    auto* component = dynamic_cast<Component*>(bounds);
    if (!component || !component->activeAndEnabled()) continue;
    const ObjectId id = component->object().id();
    auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == id; });
    if (it == seen.end()) {
      seen.push_back({id, false});
      it = seen.end() - 1;
    }
    Rect box;
    if (!it->second && bounds->GetWorldBounds(box)) {
      it->second = std::any_of(views.begin(), views.end(), [&](const Rect& v) { return v.Overlaps(box); });
    }
  }

  std::vector<std::pair<ObjectId, bool>> changes;
  std::map<ObjectId, bool> next;
  for (const auto& [id, inView] : seen) {
    if (inView != IsVisible(id)) changes.push_back({id, inView});
    next[id] = inView;
  }
  // Pictures that stopped drawing on an object that is still about.
  for (const auto& [id, wasVisible] : visible_) {
    if (wasVisible && !next.count(id)) changes.push_back({id, false});
  }
  visible_ = std::move(next);

  for (const auto& [id, inView] : changes) {
    Object* object = world.FindObject(id);
    if (!object || !object->activeInHierarchy() || object->destroying()) continue;
    if (inView) {
      ForEachActiveComponent(*object, [](Component& c) { c.OnBecameVisible(); });
    } else {
      ForEachActiveComponent(*object, [](Component& c) { c.OnBecameInvisible(); });
    }
  }
}

}  // namespace platform
