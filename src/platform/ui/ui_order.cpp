/*
 * Collects the UI objects by walking every root's tree depth first, handing each rect's order down
 * to its children, then sorts the result from bottom to top.
 */
#include "platform/ui/ui_order.h"

#include <algorithm>

#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace platform {
namespace {

struct Entry {
  int order;
  Object* object;
};

void Walk(Object& object, int order, std::vector<Entry>& out) {
  // This drops the whole subtree, whereas an object without an enabled rect is only left out
  // itself and its children are still walked.
  if (!object.activeSelf() || object.destroying()) return;
  if (const auto* rect = object.GetComponent<UiRect>(); rect && rect->enabled()) {
    if (rect->sortingOrder != 0) order = rect->sortingOrder;
    out.push_back({order, &object});
  }
  for (Object* child : object.children()) Walk(*child, order, out);
}

}  // namespace

std::vector<Object*> UiDrawOrder(const World& world) {
  std::vector<Entry> entries;
  for (Object* root : world.AllRoots()) Walk(*root, 0, entries);
  // The sort must be stable: among equal orders the walk's sequence is what keeps a parent below
  // its children.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<Object*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.object);
  return out;
}

}  // namespace platform
