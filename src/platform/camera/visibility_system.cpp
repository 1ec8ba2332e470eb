#include "platform/camera/visibility_system.h"

#include <algorithm>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/visual_interfaces.h"

namespace platform {

KUCHEH_ENGINE_SYSTEM(VisibilitySystem, 30);

bool VisibilitySystem::IsVisible(ObjectId id) const {
  auto it = pictures_.find(id);
  return it != pictures_.end() && it->second.visible;
}

void VisibilitySystem::Present(World& world) {
  std::vector<Rect> views;
  for (Camera* camera : Camera::Active(world)) views.push_back(camera->WorldView());

  // Objects with an active picture, in the order of their first picture, and whether any of
  // their pictures is in view.
  ++pass_;
  seen_.clear();
  world.ForEachComponent<VisibleBounds>([&](VisibleBounds& bounds, Component& component) {
    if (!component.enabled()) return;
    const ObjectId id = component.object().id();
    Picture& picture = pictures_[id];
    if (picture.pass != pass_) {
      picture.pass = pass_;
      picture.inView = false;
      seen_.push_back({id, &picture});
    }
    Rect box;
    if (!picture.inView && bounds.GetWorldBounds(box)) {
      picture.inView = std::any_of(views.begin(), views.end(), [&](const Rect& v) { return v.Overlaps(box); });
    }
  });

  std::vector<std::pair<ObjectId, bool>> changes;
  for (auto& [id, picture] : seen_) {
    if (picture->inView != picture->visible) changes.push_back({id, picture->inView});
    picture->visible = picture->inView;
  }
  // Pictures that stopped drawing on an object that is still about, in id order.
  if (seen_.size() != pictures_.size()) {
    std::vector<std::pair<ObjectId, bool>> stopped;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      if (it->second.pass == pass_) {
        ++it;
        continue;
      }
      if (it->second.visible) stopped.push_back({it->first, false});
      it = pictures_.erase(it);
    }
    std::sort(stopped.begin(), stopped.end());
    changes.insert(changes.end(), stopped.begin(), stopped.end());
  }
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
