#include "platform/world.h"

#include <algorithm>
#include <set>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace platform {
namespace {
World* g_current = nullptr;

bool IsPlainSceneName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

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
std::vector<SystemEntry>& SystemEntries() {
  static std::vector<SystemEntry> entries;
  return entries;
}
}  // namespace

bool RegisterEngineSystem(std::string name, int priority, EngineSystemFactory factory) {
  auto& entries = SystemEntries();
  entries.push_back({std::move(name), priority, std::move(factory)});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.priority < b.priority; });
  return true;
}

World::World(Options options)
    : options_(std::move(options)),
      scheduler_(clock_),
      random_(options_.seed),
      resources_(options_.assets),
      settings_(options_.settings) {
  previous_ = g_current;
  g_current = this;
  if (options_.installSystems) {
    for (const auto& entry : SystemEntries()) systems_.push_back(entry.factory());
  }
}

World::~World() {
  // Everything still alive is destroyed with its hooks, as when the game quits.
  for (Object* root : AllRoots()) Destroy(root);
  CommitDestroys();
  for (auto& [id, object] : objects_) object->registered_ = false;
  objects_.clear();
  systems_.clear();
  g_current = previous_;
}

World* World::Current() { return g_current; }

void World::Post(std::function<void()> task) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

// ---- Objects ----

Object* World::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, NewObjectId(), std::move(name));
  Object* object = owned.get();
  Adopt(std::move(owned), parent);
  int scene = activeScene_ >= 0 ? activeScene_ : kKeptScene;
  Attach({object}, scene, parent);
  return object;
}

void World::Adopt(std::unique_ptr<Object> object, Object* parent) {
  Object* o = object.get();
  o->parent_ = parent ? parent->id() : kNoObject;
  if (parent) parent->children_.push_back(o->id());
  objects_[o->id()] = std::move(object);
}

void World::Discard(const std::vector<ObjectId>& ids) {
  for (ObjectId id : ids) {
    auto it = objects_.find(id);
    if (it == objects_.end() || it->second->registered_) continue;
    if (Object* parent = it->second->parent(); parent && parent->registered_) std::erase(parent->children_, id);
    objects_.erase(it);
  }
}

void World::Register(Object& object) {
  object.registered_ = true;
  for (const auto& c : object.components_) {
    c->order_ = nextComponentOrder_++;
    components_.push_back(c.get());
  }
  for (Object* child : object.children()) Register(*child);
}

void World::Attach(const std::vector<Object*>& roots, int sceneHandle, Object* parent) {
  for (Object* root : roots) {
    if (parent) {
      if (root->parent_ != parent->id()) {
        root->parent_ = parent->id();
        parent->children_.push_back(root->id());
      }
    } else {
      root->sceneHandle_ = sceneHandle;
      roots_[sceneHandle].push_back(root->id());
    }
    Register(*root);
  }
  Activate(roots);
}

Component* World::AddComponent(Object& object, const TypeInfo& type) {
  if (!type.create) return nullptr;
  auto owned = type.create();
  Component* c = owned.get();
  c->object_ = &object;
  c->type_ = &type;
  object.components_.push_back(std::move(owned));
  if (object.registered_) {
    c->order_ = nextComponentOrder_++;
    components_.push_back(c);
    Activate(object);
  }
  return c;
}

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
  c.OnEnabled();
}

void World::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisabled();
}

void World::Deactivate(Object& object) {
  std::vector<Object*> subtree;
  CollectSubtree(object, subtree, false);
  for (Object* o : subtree) {
    for (const auto& c : o->components_) {
      if (c->live_) {
        Disable(*c);
        scheduler_.CancelOwnedBy(c.get());
      }
    }
  }
}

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
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  pendingComponentDestroy_.push_back(component);
}

void World::CommitDestroys() {
  // Destroy hooks may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    std::set<Component*> dying;
    for (Component* c : components) {
      if (c->live_) Disable(*c);
      if (c->created_) c->OnDestroyed();
      scheduler_.CancelOwnedBy(c);
      dying.insert(c);
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    std::vector<Object*> doomed;
    for (ObjectId id : objects) {
      if (Object* o = FindObject(id)) CollectSubtree(*o, doomed, false);
    }
    for (Object* o : doomed) {
      for (const auto& c : o->components_) {
        if (c->live_) Disable(*c);
      }
    }
    for (Object* o : doomed) {
      for (const auto& c : o->components_) {
        if (c->created_ && !dying.count(c.get())) c->OnDestroyed();
        scheduler_.CancelOwnedBy(c.get());
        dying.insert(c.get());
      }
    }
    std::erase_if(components_, [&](Component* c) { return dying.count(c) > 0; });
    // Components destroyed on their own leave their objects.
    for (Component* c : components) {
      auto& list = c->object_->components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (ObjectId id : objects) {
      Object* o = FindObject(id);
      if (!o) continue;
      if (Object* parent = o->parent()) {
        std::erase(parent->children_, id);
      } else {
        std::erase(roots_[o->sceneHandle_], id);
      }
    }
    for (Object* o : doomed) {
      if (pressedTarget_ == o->id()) pressedTarget_ = kNoObject;
      objects_.erase(o->id());
    }
    // An additive scene whose last root is gone is unloaded: destroying the root of a scene
    // loaded on top is how it is taken away.
    for (auto it = scenes_.begin(); it != scenes_.end();) {
      const auto roots = roots_.find(it->handle);
      if (it->mode == LoadMode::Additive && (roots == roots_.end() || roots->second.empty())) {
        const int handle = it->handle;
        roots_.erase(handle);
        std::erase_if(templates_, [&](const auto& t) { return t.second.sceneHandle == handle; });
        if (activeScene_ == handle) activeScene_ = -1;
        it = scenes_.erase(it);
      } else {
        ++it;
      }
    }
    if (activeScene_ < 0 && !scenes_.empty()) activeScene_ = scenes_.front().handle;
  }
}

Object* World::FindObject(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<Object*> World::Roots(int sceneHandle) const {
  std::vector<Object*> out;
  auto it = roots_.find(sceneHandle);
  if (it == roots_.end()) return out;
  for (ObjectId id : it->second) {
    if (Object* o = FindObject(id)) out.push_back(o);
  }
  return out;
}

std::vector<Object*> World::AllRoots() const {
  std::vector<Object*> out;
  for (const auto& scene : scenes_) {
    auto roots = Roots(scene.handle);
    out.insert(out.end(), roots.begin(), roots.end());
  }
  auto kept = Roots(kKeptScene);
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

Object* World::FindInScene(int handle, std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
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
    for (const auto& s : scenes_) {
      if (s.name == scene) {
        if (Object* found = FindInScene(s.handle, path.substr(colon + 1))) return found;
      }
    }
    return nullptr;
  }
  for (const auto& s : scenes_) {
    if (Object* found = FindInScene(s.handle, path)) return found;
  }
  return FindInScene(kKeptScene, path);
}

void World::KeepAcrossLoads(Object* object) {
  if (!object) return;
  Object* root = object;
  while (Object* p = root->parent()) root = p;
  if (root->sceneHandle_ == kKeptScene) return;
  std::erase(roots_[root->sceneHandle_], root->id());
  root->sceneHandle_ = kKeptScene;
  roots_[kKeptScene].push_back(root->id());
}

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
    if (!op->invoke(*c, argument, ctx)) {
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

// ---- Scenes ----

std::filesystem::path World::ScenePath(const std::string& name) const {
  return resources_.root() / "scenes" / (name + ".json");
}

const std::vector<std::string>& World::buildList() {
  if (buildListRead_) return buildList_;
  buildListRead_ = true;
  std::string error;
  auto json = Resources::ReadJsonFile(resources_.root() / "scenes" / "build.json", &error);
  const Json* scenes = json ? json->Find("scenes") : nullptr;
  if (!scenes || !scenes->IsArray()) {
    Log("build list: " + (error.empty() ? std::string("assets/scenes/build.json has no \"scenes\" list") : error));
    return buildList_;
  }
  for (const Json& s : scenes->AsArray()) {
    if (s.IsString()) buildList_.push_back(s.AsString());
  }
  return buildList_;
}

bool World::LoadScene(const std::string& name, LoadMode mode) {
  if (!IsPlainSceneName(name) || !std::filesystem::exists(ScenePath(name))) {
    Log("no scene named \"" + name + "\"");
    return false;
  }
  requestedLoads_.push_back({name, mode});
  return true;
}

bool World::LoadScene(int buildIndex, LoadMode mode) {
  const auto& list = buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(list[buildIndex], mode);
}

bool World::LoadSceneNow(const std::string& name, LoadMode mode, std::string* error) {
  if (!IsPlainSceneName(name)) {
    if (error) *error = "\"" + name + "\" is not a scene name";
    return false;
  }
  const auto path = ScenePath(name);
  if (!std::filesystem::exists(path)) {
    if (error) *error = "no scene named \"" + name + "\" (" + path.string() + ")";
    return false;
  }
  auto json = Resources::ReadJsonFile(path, error);
  if (!json) return false;
  LoadContext ctx(path.string());
  if (!SceneLoader::CheckSceneFile(*json, ctx)) {
    if (error) *error = ctx.firstError();
    return false;
  }

  const int handle = nextSceneHandle_++;
  if (const Json* templates = json->Find("templates")) AddTemplates(path.string(), *templates, handle);
  SceneLoader::Built built;
  const Json* objects = json->Find("objects");
  const Json empty = Json::MakeArray();
  if (!SceneLoader::Build(*this, objects ? *objects : empty, ctx, built, false)) {
    std::erase_if(templates_, [&](const auto& t) { return t.second.sceneHandle == handle; });
    if (error) *error = ctx.firstError();
    return false;
  }

  if (mode == LoadMode::Replace) {
    for (const auto& scene : scenes_) {
      for (Object* root : Roots(scene.handle)) Destroy(root);
    }
    CommitDestroys();
    for (const auto& scene : scenes_) {
      roots_.erase(scene.handle);
      std::erase_if(templates_, [&](const auto& t) { return t.second.sceneHandle == scene.handle; });
    }
    scenes_.clear();
  }
  scenes_.push_back({handle, name, mode});
  if (mode == LoadMode::Replace || activeScene_ < 0 ||
      std::none_of(scenes_.begin(), scenes_.end(), [&](const LoadedScene& s) { return s.handle == activeScene_; })) {
    activeScene_ = handle;
  }
  loadHistory_.push_back({name, mode});
  Attach(built.roots, handle, nullptr);
  return true;
}

bool World::CheckScene(const std::filesystem::path& file, std::string* error) {
  auto json = Resources::ReadJsonFile(file, error);
  if (!json) return false;
  LoadContext ctx(file.string());
  if (!SceneLoader::CheckSceneFile(*json, ctx)) {
    if (error) *error = ctx.firstError();
    return false;
  }
  const int handle = nextSceneHandle_++;
  const Json* templates = json->Find("templates");
  if (templates) AddTemplates(file.string(), *templates, handle);
  bool ok = true;
  std::string why;
  SceneLoader::Built built;
  const Json* objects = json->Find("objects");
  if (objects) {
    ok = SceneLoader::Build(*this, *objects, ctx, built, false);
    Discard(built.all);
    if (!ok) why = ctx.firstError();
  }
  if (ok && templates) {
    for (const Json& t : templates->AsArray()) {
      LoadContext tctx(file.string() + " (template " + t.Find("name")->AsString() + ")");
      SceneLoader::Built tb;
      if (!SceneLoader::Build(*this, Json(Json::Items{t}), tctx, tb, false)) {
        why = tctx.firstError();
        ok = false;
        break;
      }
      Discard(tb.all);
    }
  }
  std::erase_if(templates_, [&](const auto& t) { return t.second.sceneHandle == handle; });
  if (!ok && error) *error = why;
  return ok;
}

bool World::CheckTemplateFile(const std::filesystem::path& file, std::string* error) {
  auto json = Resources::ReadJsonFile(file, error);
  if (!json) return false;
  LoadContext ctx(file.string());
  SceneLoader::Built built;
  const bool ok = SceneLoader::Build(*this, Json(Json::Items{*json}), ctx, built, false);
  Discard(built.all);
  if (!ok && error) *error = ctx.firstError();
  return ok;
}

void World::UnloadScene(int handle) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const LoadedScene& s) { return s.handle == handle; });
  if (it == scenes_.end()) return;
  for (Object* root : Roots(handle)) Destroy(root);
  scenes_.erase(it);
  std::erase_if(templates_, [&](const auto& t) { return t.second.sceneHandle == handle; });
  if (activeScene_ == handle) activeScene_ = scenes_.empty() ? -1 : scenes_.front().handle;
}

bool World::UnloadScene(const std::string& name) {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    if (it->name == name) {
      UnloadScene(it->handle);
      return true;
    }
  }
  return false;
}

std::string World::activeSceneName() const {
  for (const auto& s : scenes_) {
    if (s.handle == activeScene_) return s.name;
  }
  return "";
}

std::vector<LoadedScene> World::loadedScenes() const { return scenes_; }

void World::RunScheduledLoads() {
  auto loads = std::move(requestedLoads_);
  requestedLoads_.clear();
  for (const auto& load : loads) {
    std::string error;
    if (!LoadSceneNow(load.name, load.mode, &error)) {
      Log("scene load failed: " + error);
      if (contentError_.empty()) contentError_ = error;
    }
  }
}

// ---- Templates ----

void World::AddTemplates(const std::string& file, const Json& templates, int sceneHandle) {
  if (!templates.IsArray()) return;
  for (const Json& t : templates.AsArray()) {
    const Json* name = t.Find("name");
    if (name && name->IsString()) templates_[name->AsString()] = TemplateSource{file, t, sceneHandle};
  }
}

const Json* World::FindTemplateJson(std::string_view name, std::string* file) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    if (file) *file = it->second.file;
    return &it->second.json;
  }
  const std::string relative = "templates/" + std::string(name) + ".json";
  auto path = resources_.Resolve(relative);
  if (!path || !std::filesystem::exists(*path)) return nullptr;
  std::string error;
  auto json = Resources::ReadJsonFile(*path, &error);
  if (!json) {
    Log("template: " + error);
    return nullptr;
  }
  auto& slot = templates_[std::string(name)];
  slot = TemplateSource{path->string(), std::move(*json), -1};
  if (file) *file = slot.file;
  return &slot.json;
}

bool World::HasTemplate(std::string_view name) { return FindTemplateJson(name, nullptr) != nullptr; }

Object* World::PlaceBuilt(const SceneLoader::Built& built, Object* parent) {
  if (built.roots.empty()) return nullptr;
  int scene = activeScene_ >= 0 ? activeScene_ : kKeptScene;
  if (parent) scene = parent->sceneHandle();
  Attach(built.roots, scene, parent);
  return built.roots.front();
}

Object* World::Instantiate(std::string_view name, Object* parent) {
  std::string file;
  const Json* source = FindTemplateJson(name, &file);
  if (!source) {
    Log("no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  LoadContext ctx(file.empty() ? "template " + std::string(name) : file);
  SceneLoader::Built built;
  if (!SceneLoader::Build(*this, Json(Json::Items{*source}), ctx, built, true)) {
    Log("template failed: " + ctx.firstError());
    return nullptr;
  }
  return PlaceBuilt(built, parent);
}

Object* World::Clone(const Object& original, Object* parent) {
  LoadContext ctx("clone of " + original.Path());
  SceneLoader::Built built;
  if (!SceneLoader::Build(*this, Json(Json::Items{SceneLoader::Write(original)}), ctx, built, true)) {
    Log("clone failed: " + ctx.firstError());
    return nullptr;
  }
  return PlaceBuilt(built, parent);
}

// ---- Frames ----

template <typename F>
void World::ForEachLive(F&& f) {
  const auto snapshot = components_;  // hooks may add or remove components
  for (Component* c : snapshot) {
    if (c->started_ && c->live_ && !c->destroying_) f(*c);
  }
}

void World::DispatchPointer(const std::vector<Input::PointerEvent>& events) {
  for (const auto& e : events) {
    Object* target = nullptr;
    if (e.target != kNoObject) {
      target = FindObject(e.target);
    } else if (e.screen) {
      for (auto it = systems_.rbegin(); it != systems_.rend() && !target; ++it) target = (*it)->HitTest(*this, *e.screen);
    }
    if (target && (!target->activeInHierarchy() || target->destroying_)) target = nullptr;
    auto deliver = [&](Object* o, auto&& call) {
      if (!o) return;
      ForEachActiveComponent(*o, [&](Component& c) {
        if (auto* p = dynamic_cast<PointerTarget*>(&c); p && p->AcceptsPointer()) call(*p);
      });
    };
    if (e.kind == Input::PointerEvent::Kind::Down) {
      pressedTarget_ = target ? target->id() : kNoObject;
      deliver(target, [](PointerTarget& p) { p.OnPointerPressed(); });
    } else {
      Object* pressed = FindObject(pressedTarget_);
      pressedTarget_ = kNoObject;
      deliver(pressed, [](PointerTarget& p) { p.OnPointerReleased(); });
      if (pressed && pressed == target) deliver(pressed, [](PointerTarget& p) { p.OnPointerClicked(); });
    }
  }
}

void World::RunFrame(double realSeconds) {
  World* outer = g_current;
  g_current = this;
  const int steps = clock_.BeginFrame(realSeconds);

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postedMutex_);
    posted.swap(posted_);
  }
  for (auto& task : posted) task();

  {
    const auto snapshot = components_;
    for (Component* c : snapshot) {
      if (!c->started_ && c->live_ && !c->destroying_) {
        c->started_ = true;
        c->OnStarted();
      }
    }
  }
  for (int i = 0; i < steps; ++i) {
    clock_.EnterPhysicsStep();
    ForEachLive([](Component& c) { c.OnPhysicsStep(); });
    for (auto& s : systems_) s->AfterPhysicsStep(*this);
    clock_.LeavePhysicsStep();
  }
  DispatchPointer(input_.BeginFrame());
  ForEachLive([](Component& c) { c.OnFrame(); });
  scheduler_.RunDue();
  for (auto& s : systems_) s->Animate(*this);
  ForEachLive([](Component& c) { c.OnLateFrame(); });
  for (auto& s : systems_) s->Present(*this);
  CommitDestroys();
  RunScheduledLoads();
  g_current = outer;
}

void World::SetFocus(bool focused) {
  ForEachLive([focused](Component& c) { c.OnFocusChanged(focused); });
}

}  // namespace platform
