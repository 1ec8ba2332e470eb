#pragma once

// Showing and hiding what a reference names: its object is switched on or off while it is still
// there, and a reference to nothing is left alone, since a level's lesser pieces (an arrow, a
// fill bar, a bubble) may be left unset in a scene.

#include "platform/object.h"
#include "platform/object_ref.h"

namespace platform {

inline void SetShown(const ObjectRef& ref, bool shown) {
  if (Object* o = ref.Get()) o->SetActive(shown);
}

// Switched on itself; a parent switched off may still hide it.
inline bool Shown(const ObjectRef& ref) {
  const Object* o = ref.Get();
  return o && o->activeSelf();
}

}  // namespace platform
