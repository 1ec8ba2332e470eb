#pragma once

// The order the screen-space UI is drawn in, which is also the order it is stacked in for the
// pointer: the objects with a UiRect that are active, through the roots of every loaded scene in
// load order (objects kept across loads last), each object before its children, children in
// order. Later entries lie on top.

#include <vector>

namespace platform {

class Object;
class World;

std::vector<Object*> UiDrawOrder(const World& world);

}  // namespace platform
