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
  std::vector<ObjectId> nowVisible;
  for (auto& [id, picture] : seen_) {
    if (picture->inView != picture->visible) changes.push_back({id, picture->inView});
    picture->visible = picture->inView;
    if (picture->visible) nowVisible.push_back(id);
  }
  // Pictures that were visible and stopped drawing on an object that is still about, in id
  // order. Only the visible ones need a notice, so only they are looked at every frame.
  std::vector<std::pair<ObjectId, bool>> stopped;
  for (ObjectId id : visibleIds_) {
    auto it = pictures_.find(id);
    if (it == pictures_.end() || it->second.pass == pass_) continue;
    stopped.push_back({id, false});
    pictures_.erase(it);
  }
  std::sort(stopped.begin(), stopped.end());
  changes.insert(changes.end(), stopped.begin(), stopped.end());
  visibleIds_ = std::move(nowVisible);
  // Pictures gone unseen are forgotten now and then, in one sweep, so that the record does
  // not grow with every object that ever had a picture.
  if (pictures_.size() > 2 * seen_.size() + 64) {
    std::erase_if(pictures_, [&](const auto& entry) { return entry.second.pass != pass_; });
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
