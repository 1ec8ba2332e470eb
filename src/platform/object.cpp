/*
 * Keeps the object tree and its cached activity consistent. Parent and child links are ids looked
 * up in the world on each use, so a link to an object that is gone reads as null. Switching or
 * moving a registered object changes its state first, then refreshes the cache downwards, and
 * tells the world only if the object's own activity changed. World position and scale are not
 * cached: each call walks up the parents.
 */
#include "platform/object.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/world.h"

namespace platform {

ObjectRef::ObjectRef(const Object* object) : id_(object ? object->id() : kNoObject) {}

// Also null while no world is current.
Object* FindObjectById(ObjectId id) {
  if (id == kNoObject) return nullptr;
  World* world = World::Current();
  return world ? world->FindObject(id) : nullptr;
}

std::weak_ptr<const Object> Object::Watch() const {
  // Owns nothing: only its control block, which dies with this object, matters.
  if (!watch_) watch_ = std::shared_ptr<const Object>(this, [](const Object*) {});
  return watch_;
}

// Only the root's field counts: SetParent leaves the field of an object that gains a parent as it
// was, so it may be out of date there.
int Object::sceneHandle() const {
  const Object* o = this;
  while (Object* p = o->parent()) o = p;
  return o->sceneHandle_;
}

bool Object::ActiveUpTheParents() const {
  for (const Object* o = this; o; o = o->parent()) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

// Reads the parent's activity, so this object's flag must be set before the recursion reaches its
// children. Unregistered children are skipped because they work out their activity by walking up
// the parents.
void Object::RefreshActivity() {
  const Object* p = parent();
  const bool active = activeSelf_ && (!p || p->activeInHierarchy());
  if (active == activeInHierarchy_) return;  // nothing below can change either
  activeInHierarchy_ = active;
  for (Object* child : children()) {
    if (child->registered_) child->RefreshActivity();
  }
}

// Activity is compared before and after because the object's own flag does not decide it alone:
// switching on an object below an inactive parent activates nothing yet. Before registration only
// the flag is stored.
void Object::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (!registered_) return;
  RefreshActivity();
  const bool isActive = activeInHierarchy();
  if (!wasActive && isActive) world_.Activate(*this);
  if (wasActive && !isActive) world_.Deactivate(*this);
}

Object* Object::parent() const { return parent_ == kNoObject ? nullptr : world_.FindObject(parent_); }

// Returns a separate list without ids that no longer resolve, so links may change while a caller
// walks it.
std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (ObjectId id : children_) {
    if (Object* c = world_.FindObject(id)) out.push_back(c);
  }
  return out;
}

void Object::SetParent(Object* newParent) {
  if (newParent == parent()) return;
  if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) return;  // no cycles
  const bool wasActive = activeInHierarchy();
  // Taken before the links change: an object that becomes a root stays in the scene of its former
  // root, which could not be found once parent_ is cleared.
  const int scene = sceneHandle();
  if (Object* old = parent()) {
    std::erase(old->children_, id_);
  } else {
    world_.scenes_.RemoveRoot(scene, id_);
  }
  parent_ = newParent ? newParent->id() : kNoObject;
  if (newParent) {
    newParent->children_.push_back(id_);
  } else {
    sceneHandle_ = scene;
    world_.scenes_.AddRoot(scene, id_);
  }
  if (!registered_) return;
  RefreshActivity();
  const bool isActive = activeInHierarchy();
  if (!wasActive && isActive) world_.Activate(*this);
  if (wasActive && !isActive) world_.Deactivate(*this);
}

// Takes one step per piece between slashes. Empty pieces and "." stay put, so "" gives this object
// and "A//B" equals "A/B". A missing child, or ".." at a root, gives null. Among children of the
// same name the first one wins.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (step == "..") {
      at = at->parent();
    } else if (!step.empty() && step != ".") {
      const Object* next = nullptr;
      for (ObjectId id : at->children_) {
        Object* c = world_.FindObject(id);
        if (c && c->name_ == step) {
          next = c;
          break;
        }
      }
      at = next;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(at);
}

std::string Object::Path() const {
  std::string path = name_;
  for (const Object* p = parent(); p; p = p->parent()) path = p->name_ + "/" + path;
  return path;
}

bool Object::IsDescendantOf(const Object& other) const {
  for (const Object* p = parent(); p; p = p->parent()) {
    if (p == &other) return true;
  }
  return false;
}

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}
}  // namespace

// Applies scale, rotation and position of each parent, nearest first. Local (1, 0) below a parent
// at (10, 0), scaled by 2 and turned 90 degrees, becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Object::WorldPosition() const {
  Vec3 p = transform_.position;
  for (const Object* o = parent(); o; o = o->parent()) {
    const Transform& t = o->transform_;
    p = Rotate({p.x * t.scale.x, p.y * t.scale.y, p.z * t.scale.z}, t.rotation.z) + t.position;
  }
  return p;
}

void Object::SetWorldPosition(Vec3 position) {
  // Undo each ancestor's placement from the root down to the parent.
  std::vector<const Object*> chain;
  for (const Object* o = parent(); o; o = o->parent()) chain.push_back(o);
  Vec3 v = position;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& t = (*it)->transform_;
    // The reverse of WorldPosition, in reverse order: (10, 2) minus (10, 0) is (0, 2), turned by
    // -90 degrees is (2, 0), divided by 2 is (1, 0). An axis scaled by zero cannot be undone and
    // gets local 0.
    v = Rotate(v - t.position, -t.rotation.z);
    v = {t.scale.x != 0 ? v.x / t.scale.x : 0, t.scale.y != 0 ? v.y / t.scale.y : 0,
         t.scale.z != 0 ? v.z / t.scale.z : 0};
  }
  transform_.position = v;
}

// A plain product per axis; rotation plays no part.
Vec3 Object::WorldScale() const {
  Vec3 s = transform_.scale;
  for (const Object* o = parent(); o; o = o->parent()) {
    s = {s.x * o->transform_.scale.x, s.y * o->transform_.scale.y, s.z * o->transform_.scale.z};
  }
  return s;
}

// An unknown type name gives null, just like a known type that no component here matches.
Component* Object::GetComponent(std::string_view typeName) const {
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type) return nullptr;
  for (const auto& c : components_) {
    if (type->isInstance(*c)) return c.get();
  }
  return nullptr;
}

Component* Object::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || !type->create) return nullptr;
  return world_.AddComponent(*this, *type);
}

}  // namespace platform
