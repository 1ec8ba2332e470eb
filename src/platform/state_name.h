#pragma once

// How a state names the thing it refers to ("repair.machine", "level.station", ...): by its
// object's name, and null when there is nothing, so a script can wait for either.

#include "platform/component.h"
#include "platform/json.h"
#include "platform/object.h"

namespace platform {

inline Json NameOrNull(const Object* object) { return object ? Json(object->name()) : Json(); }
inline Json NameOrNull(const Component* component) { return component ? NameOrNull(&component->object()) : Json(); }

}  // namespace platform
