/*
 * Collects the UI objects by a depth-first walk from the roots, parent first, so children land
 * later in the list and therefore on top.
 */
#include "platform/ui/ui_order.h"

#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace platform {
namespace {

void Walk(Object& object, std::vector<Object*>& out) {
  // Leaving here drops the whole subtree, whereas a missing or disabled UiRect skips just the
  // object itself.
  if (!object.activeSelf() || object.destroying()) return;
  if (const auto* rect = object.GetComponent<UiRect>(); rect && rect->enabled()) out.push_back(&object);
  for (Object* child : object.children()) Walk(*child, out);
}

}  // namespace

std::vector<Object*> UiDrawOrder(const World& world) {
  std::vector<Object*> out;
  for (Object* root : world.AllRoots()) Walk(*root, out);
  return out;
}

}  // namespace platform
