#pragma once

// The order the screen-space UI is drawn in, which is also the order it is stacked in for the
// pointer: the objects with a UiRect that are active, in rising sorting order, and among equal
// orders through the roots of every loaded scene in load order (objects kept across loads last),
// each object before its children, children in order. Later entries lie on top. An object's
// order is the sortingOrder of its own rect, or when that is 0 the order of its parent (0 at a
// root): a page that must cover whatever a later scene shows (the pause page over a full-screen
// video) sets one, and so do the pages that must cover it in turn.

#include <vector>

namespace platform {

class Object;
class World;

std::vector<Object*> UiDrawOrder(const World& world);

}  // namespace platform
