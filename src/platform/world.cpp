/*
 * Owns the objects and components and drives them through frames. New objects are first adopted,
 * which only stores them, then attached, which registers the tree, joins its components to the
 * per-hook lists and runs the created and enabled hooks. Destroy only marks and queues;
 * CommitDestroys later runs the last hooks and frees the memory, so pointers taken during a phase
 * outlive a Destroy call. RunFrame ties these together in a fixed order, with the started, live
 * and destroying flags deciding which hooks a component may still get.
 */
#include "platform/world.h"

#include <algorithm>
#include <unordered_set>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace platform {
namespace {
World* g_current = nullptr;

// Lists an object before its children. With `activeOnly`, an object that is switched off ends its
// whole branch, even if children below it are switched on themselves.
void CollectSubtree(Object& o, std::vector<Object*>& out, bool activeOnly) {
  if (activeOnly && !o.activeSelf()) return;
  out.push_back(&o);
  for (Object* child : o.children()) CollectSubtree(*child, out, activeOnly);
}
}  // namespace

namespace {
struct SystemEntry {
  std::string name;
  int priority;
  EngineSystemFactory factory;
};
// A static inside the function is built on first use, so registrations made while other source
// files initialise their globals find a ready list.
std::vector<SystemEntry>& SystemEntries() {
  static std::vector<SystemEntry> entries;
  return entries;
}
}  // namespace

bool RegisterEngineSystem(std::string name, int priority, EngineSystemFactory factory) {
  auto& entries = SystemEntries();
  entries.push_back({std::move(name), priority, std::move(factory)});
  // Sorting on each registration keeps the list ready for the next world. The sort is stable, so
  // equal priorities keep their registration order: 20, 10, 20 becomes 10, then the first 20, then
  // the second.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.priority < b.priority; });
  return true;
}

// The scheduler takes the clock and the faults, so both must stay declared before it in the class,
// because members are initialised in declaration order.
World::World(Options options)
    : options_(std::move(options)),
      scheduler_(clock_, &faults_),
      random_(options_.seed),
      resources_(options_.assets),
      settings_(options_.settings) {
  // The new world becomes current before the systems are made, so their factories can already
  // reach it. The destructor puts the previous one back, which means nested worlds must end in
  // reverse order of creation.
  previous_ = g_current;
  g_current = this;
  if (options_.installSystems) {
    for (const auto& entry : SystemEntries()) systems_.push_back(entry.factory());
  }
  // The probes capture `this` and read the clock when asked, not when registered.
  states_.Register("time.held", [this] {
    Json reasons = Json::MakeArray();
    for (const auto& reason : clock_.holdReasons()) reasons.Push(reason);
    return reasons;
  });
  states_.Register("time.scale", [this] { return Json(clock_.timeScale()); });
}

World::~World() {
  // Everything still alive is destroyed with its hooks, as when the game quits.
  for (Object* root : AllRoots()) Destroy(root);
  CommitDestroys();
  // What is left here was not reached from a scene root, such as objects adopted but never
  // attached. It goes without hooks.
  for (auto& [id, object] : objects_) object->registered_ = false;
  objects_.clear();
  components_.Clear();
  unstarted_.clear();
  systems_.clear();
  g_current = previous_;
}

World* World::Current() { return g_current; }

void World::Post(std::function<void()> task) {
  // The lock covers only the queue; the task itself runs later in RunFrame, on the thread that
  // calls it.
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

// ---- Objects ----

Object* World::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, NewObjectId(), std::move(name));
  Object* object = owned.get();
  Adopt(std::move(owned), parent);
  Attach({object}, scenes_.activeOrKept(), parent);
  return object;
}

// Links parent and child by id and takes ownership. The object can be found by id from now on, but
// has no hooks and is in no component list until Register.
void World::Adopt(std::unique_ptr<Object> object, Object* parent) {
  Object* o = object.get();
  o->parent_ = parent ? parent->id() : kNoObject;
  if (parent) parent->children_.push_back(o->id());
  objects_[o->id()] = std::move(object);
}

void World::Discard(const std::vector<ObjectId>& ids) {
  for (ObjectId id : ids) {
    auto it = objects_.find(id);
    // Registered objects are skipped, because they have to leave through Destroy with their hooks.
    // Unknown ids are skipped too.
    if (it == objects_.end() || it->second->registered_) continue;
    if (Object* parent = it->second->parent(); parent && parent->registered_) std::erase(parent->children_, id);
    objects_.erase(it);
  }
}

// The growing number fixes a component's place in call order; RunFrame sorts the pending starts by
// it.
void World::Join(Component& component) {
  component.order_ = nextComponentOrder_++;
  components_.Add(&component);
}

void World::Register(Object& object) {
  object.registered_ = true;
  const Object* parent = object.parent();
  // The parent's flag must be settled before its children are visited: below an inactive parent, a
  // child that is switched on itself still comes out inactive.
  object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  for (const auto& c : object.components_) Join(*c);
  for (Object* child : object.children()) Register(*child);
}

void World::Attach(const std::vector<Object*>& roots, int sceneHandle, Object* parent) {
  for (Object* root : roots) {
    if (parent) {
      // CreateObject has already linked the object through Adopt, and adding the id again would
      // list the child twice.
      if (root->parent_ != parent->id()) {
        root->parent_ = parent->id();
        parent->children_.push_back(root->id());
      }
    } else {
      root->sceneHandle_ = sceneHandle;
      scenes_.AddRoot(sceneHandle, root->id());
    }
    Register(*root);
  }
  // Activation waits until every root is registered, so a hook in the first root can already find
  // the objects of the last.
  Activate(roots);
}

// Returns null for a type that has no create function. On an object that is not registered yet,
// the component only waits in the object's list, and Register and Activate pick it up later.
Component* World::AddComponent(Object& object, const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto owned = type.create();
  Component* c = owned.get();
  c->object_ = &object;
  c->type_ = &type;
  object.components_.push_back(std::move(owned));
  if (object.registered_) {
    Join(*c);
    // This walks the children as well, but the flags checked in Activate keep components that
    // already had their hooks from getting them again.
    Activate(object);
  }
  return c;
}

// Brings every component that is due up to created and enabled; calling it again does no harm.
// Both passes test the flags anew for each component, because an earlier hook may have switched an
// object off or destroyed something.
void World::Activate(const std::vector<Object*>& objects) {
  std::vector<Object*> subtree;
  for (Object* object : objects) {
    if (object->registered_ && object->activeInHierarchy() && !object->destroying_) CollectSubtree(*object, subtree, true);
  }
  std::vector<Component*> due;
  for (Object* o : subtree) {
    for (const auto& c : o->components_) due.push_back(c.get());
  }
  // Every component is created before any is enabled, so that enable hooks can rely on the
  // singletons that creation registers.
  for (Component* c : due) {
    if (!c->created_ && !c->destroying_ && c->object_->activeInHierarchy()) {
      // Set before the hook, so that a nested Activate started from inside it does not create the
      // component a second time.
      c->created_ = true;
      c->OnCreated();
    }
  }
  for (Component* c : due) {
    if (c->created_ && !c->live_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy()) Enable(*c);
  }
}

void World::Enable(Component& c) {
  c.live_ = true;
  // Only a component that has never started is queued; enabling it again after its start does not
  // repeat the started hook.
  if (!c.started_) unstarted_.push_back(&c);
  c.OnEnabled();
}

void World::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisabled();
}

void World::Deactivate(Object& object) {
  std::vector<Object*> subtree;
  // The walk has to include inactive objects: the object just switched off would otherwise end it
  // at once.
  CollectSubtree(object, subtree, false);
  for (Object* o : subtree) {
    // A hook of this pass may switch the object on again; what is active then stays enabled.
    if (o->activeInHierarchy()) continue;
    for (const auto& c : o->components_) {
      if (c->live_ && !o->activeInHierarchy()) {
        Disable(*c);
        // Routines and timers of a component stop when its object goes inactive.
        scheduler_.CancelOwnedBy(c.get());
      }
    }
  }
}

// Marks the whole subtree at once, so the rest of the frame skips it, but queues only the top. A
// child destroyed before its parent is queued as well, and CommitDestroys sorts out the overlap.
void World::Destroy(Object* object) {
  if (!object || object->destroying_ || !object->registered_) return;
  std::vector<Object*> subtree;
  CollectSubtree(*object, subtree, false);
  for (Object* o : subtree) {
    o->destroying_ = true;
    for (const auto& c : o->components_) c->destroying_ = true;
  }
  pendingDestroy_.push_back(object->id());
}

void World::Destroy(Component* component) {
  // The mark doubles as a guard against queueing twice, and also covers a component whose object
  // is already being destroyed.
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  pendingComponentDestroy_.push_back(component);
}

void World::CommitDestroys() {
  // Destroy hooks may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // The queue is moved out before any hook runs, so what hooks destroy lands in a fresh queue
    // for the next round of the loop.
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    std::unordered_set<Component*> dying;
    for (Component* c : components) {
      if (c->live_) Disable(*c);
      if (c->created_) c->OnDestroyed();
      scheduler_.CancelOwnedBy(c);
      clock_.ReleaseHoldsOf(c);
      dying.insert(c);
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<Object*> doomed;
    for (ObjectId id : objects) {
      // The subtree is collected afresh, so children added after the Destroy call go too.
      if (Object* o = FindObject(id)) CollectSubtree(*o, doomed, false);
    }
    // A child destroyed before its parent in the same frame is in both subtrees: once is enough.
    std::unordered_set<Object*> seen;
    std::erase_if(doomed, [&](Object* o) { return !seen.insert(o).second; });
    // All doomed objects are disabled before any of them gets its destroyed hook, so those hooks
    // see the whole group already switched off.
    for (Object* o : doomed) {
      for (const auto& c : o->components_) {
        if (c->live_) Disable(*c);
      }
    }
    for (Object* o : doomed) {
      for (const auto& c : o->components_) {
        // Components in `dying` had their destroyed hook in the first loop. Without the test, one
        // destroyed on its own together with its object would get it twice.
        if (c->created_ && !dying.count(c.get())) c->OnDestroyed();
        scheduler_.CancelOwnedBy(c.get());
        clock_.ReleaseHoldsOf(c.get());
        dying.insert(c.get());
      }
    }
    // The lists hold plain pointers, so they must let go before the components are freed below.
    components_.Remove(dying);
    std::erase_if(unstarted_, [&](Component* c) { return dying.count(c) > 0; });
    // Components destroyed on their own leave their objects.
    for (Component* c : components) {
      // Erasing the owning pointer frees the component. This comes before the objects go, because
      // the owner is reached through the component.
      auto& list = c->object_->components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // The destroyed tops leave their parents' children and their scenes' roots, one pass over
    // each list however many leave it.
    std::unordered_map<Object*, std::vector<ObjectId>> leavingChildren;
    std::vector<std::pair<int, ObjectId>> goneRoots;
    for (ObjectId id : objects) {
      Object* o = FindObject(id);
      if (!o) continue;
      if (Object* parent = o->parent()) {
        leavingChildren[parent].push_back(id);
      } else {
        goneRoots.push_back({o->sceneHandle_, id});
      }
    }
    for (auto& [parent, ids] : leavingChildren) RemoveIds(parent->children_, ids);
    scenes_.RemoveRoots(goneRoots);
    for (Object* o : doomed) {
      // Forgetting the pressed object means a later release reaches nothing.
      if (pressedTarget_ == o->id()) pressedTarget_ = kNoObject;
      objects_.erase(o->id());
    }
    // An additive scene whose last root is gone is unloaded: destroying the root of a scene
    // loaded on top is how it is taken away.
    for (int handle : scenes_.EmptyAdditiveScenes()) {
      scenes_.Remove(handle);
      templates_.ForgetScene(handle);
    }
  }
}

Object* World::FindObject(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<Object*> World::Roots(int sceneHandle) const {
  std::vector<Object*> out;
  for (ObjectId id : scenes_.Roots(sceneHandle)) {
    if (Object* o = FindObject(id)) out.push_back(o);
  }
  return out;
}

std::vector<Object*> World::AllRoots() const {
  std::vector<Object*> out;
  for (const auto& scene : scenes_.loaded()) {
    auto roots = Roots(scene.handle);
    out.insert(out.end(), roots.begin(), roots.end());
  }
  auto kept = Roots(SceneList::kKeptScene);
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

Object* World::FindInScene(int handle, std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // Roots may share a name, so a root without the rest of the path does not end the search. For
  // "Room/Door/Knob", each root called "Room" is asked for "Door/Knob" in turn.
  for (Object* root : Roots(handle)) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    if (Object* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Object* World::FindByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (const auto colon = path.find(':'); colon != std::string_view::npos) {
    const std::string_view scene = path.substr(0, colon);
    for (const auto& s : scenes_.loaded()) {
      if (s.name == scene) {
        if (Object* found = FindInScene(s.handle, path.substr(colon + 1))) return found;
      }
    }
    const std::string_view rest = path.substr(colon + 1);
    const std::string_view first = rest.substr(0, rest.find('/'));
    for (Object* root : Roots(SceneList::kKeptScene)) {
      if (root->name() != first || scenes_.KeptFrom(root->id()) != scene) continue;
      // Equal sizes mean there is no slash, so the root itself is wanted. Otherwise "Hero/Hand"
      // has a first part of 4 characters, and the rest starts at 5.
      if (first.size() == rest.size()) return root;
      if (Object* found = root->Find(rest.substr(first.size() + 1))) return found;
    }
    return nullptr;
  }
  for (const auto& s : scenes_.loaded()) {
    if (Object* found = FindInScene(s.handle, path)) return found;
  }
  return FindInScene(SceneList::kKeptScene, path);
}

void World::KeepAcrossLoads(Object* object) {
  if (!object) return;
  Object* root = object;
  while (Object* p = root->parent()) root = p;
  // An object already kept returns here, so the scene recorded as its origin is not overwritten.
  if (root->sceneHandle_ == SceneList::kKeptScene) return;
  // The origin must be recorded while the root still carries its old scene handle; FindByPath uses
  // it to find kept objects by scene name.
  scenes_.RecordKept(root->id(), root->sceneHandle_);
  scenes_.RemoveRoot(root->sceneHandle_, root->id());
  root->sceneHandle_ = SceneList::kKeptScene;
  scenes_.AddRoot(SceneList::kKeptScene, root->id());
}

// The first component that matches and has the operation decides the result. If its argument does
// not fit or the call throws, no later component is tried.
bool World::Invoke(Object& object, std::string_view component, std::string_view operation, const Json& argument,
                   std::string* error) {
  const TypeInfo* filter = nullptr;
  if (!component.empty()) {
    filter = TypeRegistry::Get().Find(component);
    if (!filter) {
      if (error) *error = "unknown component type \"" + std::string(component) + "\"";
      return false;
    }
  }
  for (const auto& c : object.components_) {
    if (filter && !filter->isInstance(*c)) continue;
    const OperationInfo* op = c->type().FindOperation(operation);
    if (!op) continue;
    LoadContext ctx("operation " + std::string(operation));
    ctx.ResolveImmediatelyIn(this);
    ctx.SetHolder(&object);
    bool fits = true;
    const bool returned = faults_.Guard([&] { fits = op->invoke(*c, argument, ctx); }, [&] {
      return "the operation " + c->type().name + "." + std::string(operation) + " on \"" + object.Path() + "\"";
    });
    if (!returned) {
      if (error) *error = faults_.all().back();
      return false;
    }
    if (!fits) {
      if (error) *error = ctx.firstError();
      return false;
    }
    return true;
  }
  if (error) {
    *error = "object \"" + object.Path() + "\" has no " + (component.empty() ? "component" : std::string(component)) +
             " with the operation \"" + std::string(operation) + "\"";
  }
  return false;
}

// ---- Frames ----

template <typename F>
void World::ForEachLive(const std::vector<Component*>& list, F&& f) {
  const auto snapshot = list;  // hooks may add or remove components
  for (Component* c : snapshot) {
    // Tested just before each call, since an earlier hook in the same phase may have disabled or
    // destroyed this component.
    if (c->started_ && c->live_ && !c->destroying_) {
      faults_.Guard([&] { f(*c); }, [&] { return "a frame hook of " + c->Describe(); });
    }
  }
}

void World::DispatchPointer(const std::vector<Input::PointerEvent>& events) {
  for (const auto& e : events) {
    Object* target = nullptr;
    if (e.target != kNoObject) {
      target = FindObject(e.target);
    } else if (e.screen) {
      // Systems are asked in reverse, so the one that presents last, on top of the others, gets
      // the first say.
      for (auto it = systems_.rbegin(); it != systems_.rend() && !target; ++it) target = (*it)->HitTest(*this, *e.screen);
    }
    if (target && (!target->activeInHierarchy() || target->destroying_)) target = nullptr;
    auto deliver = [&](Object* o, auto&& call) {
      if (!o) return;
      ForEachActiveComponent(*o, [&](Component& c) {
        if (auto* p = dynamic_cast<PointerTarget*>(&c); p && p->AcceptsPointer()) {
          faults_.Guard([&] { call(*p); }, [&] { return "the pointer handler of " + c.Describe(); });
        }
      });
    };
    if (e.kind == Input::PointerEvent::Kind::Down) {
      pressedTarget_ = target ? target->id() : kNoObject;
      deliver(target, [](PointerTarget& p) { p.OnPointerPressed(); });
    } else {
      Object* pressed = FindObject(pressedTarget_);
      // Cleared before the handlers run, so one press gives at most one release.
      pressedTarget_ = kNoObject;
      deliver(pressed, [](PointerTarget& p) { p.OnPointerReleased(); });
      // A click needs press and release on the same object: pressed on A and released over B, A
      // gets only the release.
      if (pressed && pressed == target) deliver(pressed, [](PointerTarget& p) { p.OnPointerClicked(); });
    }
  }
}

void World::RunFrame(double realSeconds) {
  // Makes this world current for the frame, then hands back whichever was current before.
  World* outer = g_current;
  g_current = this;
  const int steps = clock_.BeginFrame(realSeconds);

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postedMutex_);
    // Swapping the queue out lets tasks run without the lock, so a task may call Post itself; that
    // work waits for the next frame.
    posted.swap(posted_);
  }
  for (auto& task : posted) faults_.Guard(task, [] { return "work posted to the game thread"; });

  {
    // In call order, as every phase; one enabled, disabled and enabled again is listed twice.
    auto due = std::move(unstarted_);
    unstarted_.clear();
    std::sort(due.begin(), due.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    // Removes neighbours only, so it relies on the sort having put repeats side by side.
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (Component* c : due) {
      if (!c->started_ && c->live_ && !c->destroying_) {
        // Set before the call, so a start that throws still counts and is not tried again.
        c->started_ = true;
        faults_.Guard([&] { c->OnStarted(); }, [&] { return "the start of " + c->Describe(); });
      }
    }
  }
  for (int i = 0; i < steps; ++i) {
    clock_.EnterPhysicsStep();
    ForEachLive(components_.withHook(kPhysicsStepHook), [](Component& c) { c.OnPhysicsStep(); });
    for (auto& s : systems_) s->AfterPhysicsStep(*this);
    clock_.LeavePhysicsStep();
  }
  DispatchPointer(input_.BeginFrame());
  ForEachLive(components_.withHook(kFrameHook), [](Component& c) { c.OnFrame(); });
  scheduler_.RunDue();
  for (auto& s : systems_) s->Animate(*this);
  ForEachLive(components_.withHook(kLateFrameHook), [](Component& c) { c.OnLateFrame(); });
  for (auto& s : systems_) s->Present(*this);
  // Removal comes before the loads, so objects destroyed this frame are gone before a new scene's
  // hooks run.
  CommitDestroys();
  RunScheduledLoads();
  g_current = outer;
}

void World::SetFocus(bool focused) {
  ForEachLive(components_.all(), [focused](Component& c) { c.OnFocusChanged(focused); });
}

}  // namespace platform
