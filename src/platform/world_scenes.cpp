// The world's scene and template operations: loading, checking and unloading scene files and
// placing templates and clones. The record of what is loaded is kept by `SceneList`, the
// templates by `TemplateLibrary`.

#include <algorithm>

#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/world.h"

namespace platform {
namespace {
// Allows 1 to 128 letters, digits, underscores and hyphens. With no dot or slash, a name cannot
// lead out of the scenes folder: "house-2" passes, "../house" does not. A colon is refused as
// well, which FindByPath needs as its separator.
bool IsPlainSceneName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}
}  // namespace

// ---- Scenes ----

std::filesystem::path World::ScenePath(const std::string& name) const {
  // Builds the path without checking the name, so callers that take names from outside test it
  // with IsPlainSceneName first.
  return resources_.root() / "scenes" / (name + ".json");
}

const std::vector<std::string>& World::buildList() { return scenes_.BuildList(resources_.root() / "scenes"); }

bool World::LoadScene(const std::string& name, LoadMode mode) {
  // Only the name and the file's existence are tested here. A file that cannot be read or built
  // shows up later, when RunScheduledLoads logs it and records the error.
  if (!IsPlainSceneName(name) || !std::filesystem::exists(ScenePath(name))) {
    Log("no scene named \"" + name + "\"");
    return false;
  }
  scenes_.Request({name, mode});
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

// Builds the new scene completely before touching the old ones, so a file that fails to build
// leaves the loaded scenes in place.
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

  const int handle = scenes_.NewHandle();
  // The file's templates are added before its objects are built, so the objects can use them. A
  // failed build takes them out again by handle.
  if (const Json* templates = json->Find("templates")) templates_.AddFromScene(path.string(), *templates, handle);
  SceneLoader::Built built;
  const Json* objects = json->Find("objects");
  // A file without "objects" loads as an empty scene.
  const Json empty = Json::MakeArray();
  if (!SceneLoader::Build(*this, objects ? *objects : empty, ctx, built, false)) {
    templates_.ForgetScene(handle);
    if (error) *error = ctx.firstError();
    return false;
  }

  if (mode == LoadMode::Replace) {
    // Kept objects are not under any loaded scene, which is how they survive a replacement.
    // Destroy only marks, so the scene list does not change during the loop.
    for (const auto& scene : scenes_.loaded()) {
      for (Object* root : Roots(scene.handle)) Destroy(root);
    }
    // The old scenes' last hooks run now, before any hook of the new scene. This may already
    // remove additive scenes that become empty; the next lines deal with those still listed.
    CommitDestroys();
    for (const auto& scene : scenes_.loaded()) templates_.ForgetScene(scene.handle);
    scenes_.RemoveAll();
  }
  // The scene is listed before Attach, because Attach adds roots under its handle and runs hooks
  // that may ask which scenes are loaded.
  scenes_.Add({handle, name, mode});
  scenes_.RecordLoad({name, mode});
  Attach(built.roots, handle, nullptr);
  return true;
}

// Uses the same build as a real load but never attaches the result, so no hooks run. The handle
// serves only to group the file's templates until they are forgotten at the end.
bool World::CheckScene(const std::filesystem::path& file, LoadContext& ctx,
                       const std::function<void(const std::vector<Object*>&)>& inspect) {
  std::string error;
  auto json = Resources::ReadJsonFile(file, &error);
  if (!json) {
    ctx.FailWith(error);
    return false;
  }
  if (!SceneLoader::CheckSceneFile(*json, ctx)) return false;
  const int handle = scenes_.NewHandle();
  const Json* templates = json->Find("templates");
  if (templates) templates_.AddFromScene(file.string(), *templates, handle);
  bool ok = true;
  // One file's check makes at most as many objects as one load may: templates that multiply
  // would otherwise cost the limit once for every template of the file.
  size_t made = 0;
  if (const Json* objects = json->Find("objects")) {
    SceneLoader::Built built;
    ok = SceneLoader::Build(*this, *objects, ctx, built, false);
    // Must come before Discard, which frees the objects behind these pointers.
    if (ok && inspect) inspect(built.roots);
    Discard(built.all);
    made = built.made;
  }
  // Each template is built on its own, so that every broken one is found.
  for (const Json& t : templates ? templates->AsArray() : std::vector<Json>{}) {
    // The count is tested before each template, so the last one built may go over. With a limit of
    // 100, 60 objects and a first template making 50 give 110, and the second template is not
    // built.
    if (made >= SceneLoader::kMaxObjects) {
      ctx.Fail("the templates left were not checked: the file's check made " + std::to_string(made) + " objects already");
      ok = false;
      break;
    }
    // A context of its own puts the template's name into its messages; Absorb then adds them to
    // the caller's.
    LoadContext tctx(file.string() + " (template " + t.Find("name")->AsString() + ")");
    SceneLoader::Built tb;
    // Build stands first in the condition so that it still runs after an earlier template has
    // failed.
    ok = SceneLoader::Build(*this, Json(Json::Items{t}), tctx, tb, false) && ok;
    Discard(tb.all);
    made += tb.made;
    ctx.Absorb(tctx);
  }
  templates_.ForgetScene(handle);
  return ok;
}

bool World::CheckTemplateFile(const std::filesystem::path& file, LoadContext& ctx) {
  std::string error;
  auto json = Resources::ReadJsonFile(file, &error);
  if (!json) {
    ctx.FailWith(error);
    return false;
  }
  SceneLoader::Built built;
  // The file holds a single template, while Build takes a list, hence the array of one.
  const bool ok = SceneLoader::Build(*this, Json(Json::Items{*json}), ctx, built, false);
  Discard(built.all);
  return ok;
}

void World::UnloadScene(int handle) {
  if (!scenes_.IsLoaded(handle)) return;
  // The roots are read before the scene leaves the list. They are only marked here and go at the
  // next CommitDestroys, while the scene and its templates are forgotten at once.
  for (Object* root : Roots(handle)) Destroy(root);
  scenes_.Remove(handle);
  templates_.ForgetScene(handle);
}

bool World::UnloadScene(const std::string& name) {
  const auto& loaded = scenes_.loaded();
  // Searches from the newest, so of two loaded scenes with the same name the later one goes. It
  // returns straight after unloading, because that changes the list being walked.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    if (it->name == name) {
      UnloadScene(it->handle);
      return true;
    }
  }
  return false;
}

std::string World::activeSceneName() const { return scenes_.activeName(); }

void World::RunScheduledLoads() {
  for (const auto& load : scenes_.TakeRequests()) {
    std::string error;
    if (!LoadSceneNow(load.name, load.mode, &error)) {
      Log("scene load failed: " + error);
      // A failed load does not stop those after it, and only the first error is kept.
      if (contentError_.empty()) contentError_ = error;
    }
  }
}

// ---- Templates ----

void World::AddTemplates(const std::string& file, const Json& templates, int sceneHandle) {
  templates_.AddFromScene(file, templates, sceneHandle);
}

const Json* World::FindTemplateJson(std::string_view name, std::string* file) {
  return templates_.Find(name, resources_, file);
}

bool World::HasTemplate(std::string_view name) { return FindTemplateJson(name, nullptr) != nullptr; }

// Attach runs the created and enabled hooks, so they are done before the caller gets the object.
// Only the first root is returned.
Object* World::PlaceBuilt(const SceneLoader::Built& built, Object* parent) {
  if (built.roots.empty()) return nullptr;
  Attach(built.roots, parent ? parent->sceneHandle() : scenes_.activeOrKept(), parent);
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

// Copies by writing the object out as JSON and building that like a template, so the copy gets its
// own objects and components and runs its hooks from the beginning.
Object* World::Clone(const Object& original, Object* parent) {
  LoadContext ctx("clone of " + original.Path());
  SceneLoader::Built built;
  if (!SceneLoader::Build(*this, Json(Json::Items{SceneLoader::Write(original)}), ctx, built, true)) {
    Log("clone failed: " + ctx.firstError());
    return nullptr;
  }
  return PlaceBuilt(built, parent);
}

}  // namespace platform
