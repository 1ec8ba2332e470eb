// The content check of scenes and templates: the build list, every scene file with its templates,
// every template file, and then every reference into another scene, looked up in the file of
// the scene it names.

#include <map>
#include <set>

#include "platform/content_check.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The build list's scene names (and problems with the list itself).
std::set<std::string> CheckBuildList(ContentCheck& check) {
  std::set<std::string> names;
  const fs::path file = check.assets() / "scenes" / "build.json";
  check.Checked();
  std::string error;
  auto build = Resources::ReadJsonFile(file, &error);
  if (!build) {
    check.Problem(error);
    return names;
  }
  const Json* list = build->Find("scenes");
  if (!list || !list->IsArray() || list->AsArray().empty()) {
    check.Problem(file.string() + ": needs a non-empty \"scenes\" list of scene names");
    return names;
  }
  for (const Json& name : list->AsArray()) {
    // ScenePath is asked only once the entry is known to be a string; Dump lets the problem show
    // an entry of another type too.
    if (!name.IsString() || !fs::exists(check.world().ScenePath(name.AsString()))) {
      check.Problem(file.string() + ": the build list names " + name.Dump() + ", which has no scene file");
    } else {
      names.insert(name.AsString());
    }
  }
  // This entry may be left out; when given, it needs a scene file just as the listed names do.
  if (const Json* first = build->Find("firstScene")) {
    if (!first->IsString() || !fs::exists(check.world().ScenePath(first->AsString()))) {
      check.Problem(file.string() + ": \"firstScene\" names " + first->Dump() + ", which has no scene file");
    }
  }
  return names;
}

void CheckScenes(ContentCheck& check) {
  const fs::path folder = check.assets() / "scenes";
  CheckBuildList(check);
  for (const fs::path& file : FilesBelow(folder, ".json")) {
    // The build list lies in the same folder but is no scene.
    if (file == folder / "build.json") continue;
    check.Checked();
    // A fresh context for each file keeps one file's problems apart from the next's.
    LoadContext ctx(file.string());
    check.world().CheckScene(file, ctx);
    check.Problems(ctx);
  }
}

void CheckTemplates(ContentCheck& check) {
  for (const fs::path& file : FilesBelow(check.assets() / "templates", ".json")) {
    check.Checked();
    LoadContext ctx(file.string());
    check.world().CheckTemplateFile(file, ctx);
    check.Problems(ctx);
  }
}

// Takes the first step of the path as a root's name and searches for the rest below it:
// "Menu/Panel/Close" picks the root "Menu" and asks it for "Panel/Close". Roots may share a name,
// so when one lacks the rest, the next is tried. Null when none matches.
Object* FindInRoots(const std::vector<Object*>& roots, const std::string& path) {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (Object* root : roots) {
    if (root->name() != first) continue;
    if (slash == std::string::npos) return root;
    if (Object* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Each scene named is built once, and every reference into it is looked up among its objects.
void CheckSceneReferences(ContentCheck& check) {
  std::map<std::string, std::vector<LoadContext::SceneReference>> byScene;
  for (const auto& ref : check.sceneReferences()) byScene[ref.scene].push_back(ref);
  if (byScene.empty()) return;
  // CheckBuildList reports an unreadable list, so the message is dropped here.
  std::string ignored;
  auto build = Resources::ReadJsonFile(check.assets() / "scenes" / "build.json", &ignored);
  const Json* list = build ? build->Find("scenes") : nullptr;
  // Without a usable list no scene counts as being in the build, so every reference is reported
  // below.
  auto inBuild = [&](const std::string& scene) {
    if (!list || !list->IsArray()) return false;
    for (const Json& name : list->AsArray()) {
      if (name.IsString() && name.AsString() == scene) return true;
    }
    return false;
  };
  for (const auto& [scene, refs] : byScene) {
    const fs::path file = check.world().ScenePath(scene);
    auto text = [&](const LoadContext::SceneReference& ref) { return "\"" + ref.scene + ":" + ref.path + "\""; };
    // A scene must be both listed and on disk; one that fails either test is not built, and each
    // reference into it is reported.
    if (!inBuild(scene) || !fs::exists(file)) {
      for (const auto& ref : refs) check.Problem(ref.where + ": " + text(ref) + " names a scene that is not in the build");
      continue;
    }
    // This context is not passed to Problems: CheckScenes reports what is wrong in the scene files
    // themselves, and passing it on would list the same problems twice.
    LoadContext ctx(file.string());
    // Stays false unless CheckScene calls the callback, which tells a scene that did not build
    // from one whose references were looked up.
    bool inspected = false;
    check.world().CheckScene(file, ctx, [&, &refs = refs](const std::vector<Object*>& roots) {
      inspected = true;
      for (const auto& ref : refs) {
        Object* target = FindInRoots(roots, ref.path);
        if (!target) {
          check.Problem(ref.where + ": " + text(ref) + ": no object at \"" + ref.path + "\" in " + file.string());
        } else if (ref.check) {
          // A reference may carry a further test of its target; an empty answer means the target
          // fits.
          if (std::string why = ref.check(target); !why.empty()) check.Problem(ref.where + ": " + text(ref) + ": " + why);
        }
      }
    });
    if (!inspected) {
      // Without this, references into a scene that did not build would go unchecked in silence.
      for (const auto& ref : refs) {
        check.Problem(ref.where + ": " + text(ref) + " cannot be checked, because " + file.string() + " does not build");
      }
    }
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(Scenes, 10, {"scenes"}, CheckScenes);
KUCHEH_CONTENT_KIND(Templates, 20, {"templates"}, CheckTemplates);
// After every file that can hold references has been read.
KUCHEH_CONTENT_KIND(SceneReferences, 900, {}, CheckSceneReferences);

}  // namespace platform
