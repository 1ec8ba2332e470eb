#pragma once

// The two arrows of a workplace level at the middle of the screen's left and right edges, which
// point the worker to the side where something waiting for him (a dirty place, a broken machine)
// lies out of view. The worker's component keeps the authored arrows and the list of what is out
// of view, and lends them to this for the arrows' one behaviour:
//
// - the arrows ride on the camera, hidden until something is listed;
// - every physics step shows the arrow of each side where a listed thing lies;
// - a thing taken off the list (back in view, or done with) hides the arrow of its side unless
//   another thing still listed lies there;
// - the list holds a thing once, and forgets things that are gone.

#include <algorithm>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/object_ref.h"
#include "platform/shown.h"

namespace levels {

template <class Thing>
class EdgeArrows {
 public:
  using List = std::vector<platform::ComponentRef<Thing>>;
  // Where the arrows stand, in viewport coordinates.
  static constexpr float kLeftX = 0.03f, kRightX = 0.97f, kY = 0.5f;

  EdgeArrows(const platform::ObjectRef& left, const platform::ObjectRef& right, List& outOfView)
      : left_(left), right_(right), outOfView_(outOfView) {}

  void RideOn(platform::Camera* cam) const {
    if (!cam) return;
    Place(left_, *cam, kLeftX);
    Place(right_, *cam, kRightX);
  }

  // False when the thing was listed already.
  bool Add(Thing* thing) const {
    if (!thing) return false;
    const bool listed = std::any_of(outOfView_.begin(), outOfView_.end(), [thing](const auto& r) { return r.Get() == thing; });
    if (listed) return false;
    outOfView_.emplace_back(thing);
    return true;
  }

  void Remove(Thing* thing, float workerX) const {
    if (!thing) return;
    platform::SetShown(X(*thing) < workerX ? left_ : right_, false);
    std::erase_if(outOfView_, [thing](const auto& r) { return !r.Get() || r.Get() == thing; });
    // What is still listed keeps its arrow up, with no frame where it is gone.
    Point(workerX);
  }

  void Point(float workerX) const {
    for (const auto& ref : outOfView_) {
      const Thing* thing = ref.Get();
      if (!thing) continue;
      if (X(*thing) < workerX) platform::SetShown(left_, true);
      if (X(*thing) > workerX) platform::SetShown(right_, true);
    }
  }

  // The sides whose arrow is up, "left" before "right", as the levels' states show them.
  platform::Json Sides() const {
    platform::Json sides = platform::Json::MakeArray();
    if (platform::Shown(left_)) sides.Push(platform::Json("left"));
    if (platform::Shown(right_)) sides.Push(platform::Json("right"));
    return sides;
  }

 private:
  static float X(const Thing& thing) { return thing.object().WorldPosition().x; }
  static void Place(const platform::ObjectRef& ref, platform::Camera& cam, float viewportX) {
    platform::Object* arrow = ref.Get();
    if (!arrow) return;
    platform::Vec3 at = cam.ViewportToWorld({viewportX, kY, 0});
    at.z = 0;
    arrow->SetParent(&cam.object());
    arrow->SetWorldPosition(at);
    arrow->SetActive(false);
  }

  const platform::ObjectRef& left_;
  const platform::ObjectRef& right_;
  List& outOfView_;
};

}  // namespace levels
