#pragma once

// The world: every object, the loaded scenes, time, routines, input and the services the game
// reaches (save, content, state probes). One world exists at a time and is reachable through
// World::Current(), because the game's singletons are static.
//
// A frame, in order:
//   1. the clock advances (frame time = real time capped, times the time scale)
//   2. work posted from other threads runs (web answers and the like)
//   3. `started` for components that have not started yet
//   4. physics steps, each: `physics step` of every component, then the engine systems' step
//      (trigger contacts)
//   5. input: key state for the frame, pointer press/release/click delivered to their targets
//   6. `frame` of every component
//   7. routines and timers that are due
//   8. engine systems animate (animators and their events)
//   9. `late frame` of every component
//  10. engine systems present (render, audio)
//  11. destroyed objects are removed (`disabled`, then `destroyed`)
//  12. requested scene loads run, in the order they were asked for
// Objects and components created during a frame take part from the next frame on.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/component_lists.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene_list.h"
#include "platform/scene_loader.h"
#include "platform/scheduler.h"
#include "platform/state_registry.h"
#include "platform/template_library.h"
#include "platform/type_registry.h"

namespace platform {

class SettingsStore;

// A part of the engine that runs at fixed points of every frame (physics contacts, animators,
// rendering, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void AfterPhysicsStep(World&) {}
  virtual void Animate(World&) {}
  virtual void Present(World&) {}
  // Finds what the pointer is over at a screen position; null when nothing.
  virtual Object* HitTest(World&, Vec2 /*screen*/) { return nullptr; }
  // Still making what the screen will show once it is uncovered (a window's pictures made off
  // the game thread behind the black page); the cover waits for it.
  virtual bool Preparing(const World&) const { return false; }
};

// Engine systems register themselves once (like components) and every world makes its own:
//   KUCHEH_ENGINE_SYSTEM(AnimatorSystem, 20);   // in the .cpp; lower priorities run first
using EngineSystemFactory = std::function<std::unique_ptr<EngineSystem>()>;
bool RegisterEngineSystem(std::string name, int priority, EngineSystemFactory factory);

class World {
 public:
  struct Options {
    std::filesystem::path assets = KUCHEH_ASSETS_DIR;
    uint64_t seed = 1;
    SettingsStore* settings = nullptr;  // not owned
    bool installSystems = true;         // make every registered engine system
  };

  explicit World(Options options);
  World() : World(Options{}) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // Services.
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  // Exceptions that escaped game code the engine called (see faults.h).
  Faults& faults() { return faults_; }
  const Faults& faults() const { return faults_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Resources& resources() { return resources_; }
  StateRegistry& states() { return states_; }
  SettingsStore* settings() const { return settings_; }
  void AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }
  template <typename T>
  T* FindSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // Runs `task` on the game thread at the start of the next frame; callable from any thread.
  void Post(std::function<void()> task);

  // The screen is covered (the black page over a scene change): what is drawn now is not seen,
  // so systems may make what they draw off the game thread instead of stalling a frame.
  void SetScreenCovered(bool covered) { screenCovered_ = covered; }
  bool screenCovered() const { return screenCovered_; }
  // Some system is still making what the screen will show once uncovered.
  bool Preparing() const {
    return std::any_of(systems_.begin(), systems_.end(), [this](const auto& s) { return s->Preparing(*this); });
  }

  // ---- Objects ----
  // A new empty object, child of `parent` or a root of the active scene.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Adds a component of a registered type; `created`/`enabled` run at once when the object is
  // active in the hierarchy.
  Component* AddComponent(Object& object, const TypeInfo& type);
  // Marks the object and everything below it, or one component, for removal at the end of the
  // frame.
  void Destroy(Object* object);
  void Destroy(Component* component);
  // Removes what was marked now instead of at the end of the frame.
  void CommitDestroys();

  Object* FindObject(ObjectId id) const;
  // "Root/Child/..." searched through the roots of every loaded scene (kept objects included);
  // "Scene:Root/Child" limits the search to one scene, whose kept objects stay found by its name
  // after it has been replaced. Inactive objects are found too.
  Object* FindByPath(std::string_view path) const;
  std::vector<Object*> Roots(int sceneHandle) const;
  std::vector<Object*> AllRoots() const;
  // Keeps the root of `object` alive across scene replacements.
  void KeepAcrossLoads(Object* object);
  // Every component of type T in the world (on active objects unless `includeInactive`), in call
  // order. The world keeps a list per type asked for, so this costs the components found.
  template <typename T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  // Calls `f(T&, Component&)` on each component FindComponents would give, without the copy.
  // `f` must not add or remove components.
  template <typename T, typename F>
  void ForEachComponent(F&& f, bool includeInactive = false) const;
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    auto all = FindComponents<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Calls a named operation of a component on `object` (the first component that has it when
  // `component` is empty). False with `error` set when it cannot.
  bool Invoke(Object& object, std::string_view component, std::string_view operation, const Json& argument,
              std::string* error);

  // ---- Scenes ----
  // Asks for a scene load at the end of this frame. False (and the reason logged) when no such
  // scene exists.
  bool LoadScene(const std::string& name, LoadMode mode = LoadMode::Replace);
  bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Replace);
  // Loads at once (before the first frame, tools, tests). False with `error` set on failure.
  bool LoadSceneNow(const std::string& name, LoadMode mode, std::string* error);
  // Builds a scene file and its templates without running anything, then throws the result
  // away: the content check. Every problem goes into `ctx`, each naming the file and object path,
  // and so do the references into other scenes it meets. `inspect`, when given, sees the built
  // roots of a scene that builds, before they go (to look its objects up).
  bool CheckScene(const std::filesystem::path& file, LoadContext& ctx,
                  const std::function<void(const std::vector<Object*>&)>& inspect = {});
  bool CheckTemplateFile(const std::filesystem::path& file, LoadContext& ctx);
  // Destroys every root of an additive scene and forgets the scene.
  void UnloadScene(int handle);
  bool UnloadScene(const std::string& name);
  std::string activeSceneName() const;
  std::vector<LoadedScene> loadedScenes() const { return scenes_.loaded(); }
  const std::vector<LoadRecord>& loadHistory() const { return scenes_.history(); }
  // Scene names in build order, from assets/scenes/build.json.
  const std::vector<std::string>& buildList();
  std::filesystem::path ScenePath(const std::string& name) const;

  // ---- Templates ----
  // Clones the template named `name` (from a loaded scene's "templates" or assets/templates/).
  Object* Instantiate(std::string_view name, Object* parent = nullptr);
  // Clones a live object with its current field values; references inside it point at the copy.
  Object* Clone(const Object& original, Object* parent = nullptr);
  bool HasTemplate(std::string_view name);

  // ---- Frames ----
  void RunFrame(double realSeconds);
  // The first broken content met at run time (a scene that failed to load); "" when none.
  const std::string& contentError() const { return contentError_; }
  void SetFocus(bool focused);

  // Used by the scene loader.
  ObjectId NewObjectId() { return nextId_++; }
  // Takes a built object into the world without making it part of it yet.
  void Adopt(std::unique_ptr<Object> object, Object* parent);
  // Removes built objects that never became part of the world (no hooks run).
  void Discard(const std::vector<ObjectId>& ids);
  // Makes built roots part of the world (as roots of a scene, or below `parent`) and activates them.
  void Attach(const std::vector<Object*>& roots, int sceneHandle, Object* parent);
  void AddTemplates(const std::string& file, const Json& templates, int sceneHandle);
  const Json* FindTemplateJson(std::string_view name, std::string* file);
  // Runs `created`/`enabled` below `object` for components that are due them.
  void Activate(Object& object) { Activate(std::vector<Object*>{&object}); }
  void Activate(const std::vector<Object*>& objects);

 private:
  friend class Object;
  friend class Component;

  void Deactivate(Object& object);
  void Enable(Component& c);
  void Disable(Component& c);
  void DispatchPointer(const std::vector<Input::PointerEvent>& events);
  void RunScheduledLoads();
  void DestroyNow(Object& object);
  template <typename F>
  void ForEachLive(const std::vector<Component*>& list, F&& f);
  void Join(Component& component);
  Object* FindInScene(int handle, std::string_view path) const;
  Object* PlaceBuilt(const SceneLoader::Built& built, Object* parent);
  void Register(Object& object);

  Options options_;
  World* previous_ = nullptr;
  Clock clock_;
  Faults faults_;
  Scheduler scheduler_;
  Random random_;
  Input input_;
  Resources resources_;
  StateRegistry states_;
  SettingsStore* settings_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  bool screenCovered_ = false;

  std::unordered_map<ObjectId, std::unique_ptr<Object>> objects_;
  ComponentLists components_;
  std::vector<Component*> unstarted_;  // enabled and not started yet, in the order enabled
  uint64_t nextComponentOrder_ = 1;
  ObjectId nextId_ = 1;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;

  SceneList scenes_;
  TemplateLibrary templates_;
  std::string contentError_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  ObjectId pressedTarget_ = kNoObject;
};

template <typename T, typename F>
void World::ForEachComponent(F&& f, bool includeInactive) const {
  for (const ComponentLists::Entry& e : components_.Of<T>()) {
    if (e.component->destroying()) continue;
    if (!includeInactive && !e.component->object().activeInHierarchy()) continue;
    f(*static_cast<T*>(e.asType), *e.component);
  }
}

template <typename T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  ForEachComponent<T>([&](T& t, Component&) { out.push_back(&t); }, includeInactive);
  return out;
}

template <typename T>
T* Object::AddComponent() {
  return static_cast<T*>(world_.AddComponent(*this, TypeOf<T>()));
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Object* child : children()) {
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
ComponentRef<T>::ComponentRef(const T* component) : object_(component ? &component->object() : nullptr) {}

template <typename T>
T* ComponentRef<T>::Get() const {
  Object* o = object_.Get();
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace platform

#define KUCHEH_ENGINE_SYSTEM(Type, Priority)                                      \
  [[maybe_unused]] static const bool kucheh_system_##Type = ::platform::RegisterEngineSystem( \
      #Type, Priority, [] { return std::unique_ptr<::platform::EngineSystem>(std::make_unique<Type>()); })
