/*
 * Keeps one list of content kinds for the whole program and runs their checks in rising order,
 * each adding its findings to the same ContentCheck. Kinds register themselves during static
 * initialisation, and the data asset check consults their owned paths to pick out the files left
 * over.
 */
#include "platform/content_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/resources.h"
#include "platform/world.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Kind {
  std::string name;
  int order;
  std::vector<std::string> owns;
  ContentChecker check;
};

// Being local to the function, the list is built on first use, so registrations work whatever
// order source files are initialised in.
std::vector<Kind>& Kinds() {
  static std::vector<Kind> kinds;
  return kinds;
}

// Every JSON file no other kind owns is a data asset (read by path), which must at least parse.
void CheckDataAssets(ContentCheck& check) {
  for (const fs::path& file : FilesBelow(check.assets(), ".json")) {
    if (IsOwnedContent(file.lexically_relative(check.assets()))) continue;
    check.Checked();
    std::string error;
    if (!Resources::ReadJsonFile(file, &error)) check.Problem(error);
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(DataAssets, 1000, {}, CheckDataAssets);

void ContentCheck::Problems(const LoadContext& ctx) {
  for (const auto& e : ctx.errors()) problems_.push_back(e);
  sceneReferences_.insert(sceneReferences_.end(), ctx.sceneReferences().begin(), ctx.sceneReferences().end());
}

void ContentCheck::ForScenesHolding(std::string_view typeName, const SceneInspector& inspect) {
  const fs::path folder = assets_ / "scenes";
  // With the quotes, "Door" does not match "DoorLock". The same quoted text used for something
  // else still gets the scene built, so `inspect` can meet roots without the type.
  const std::string quoted = "\"" + std::string(typeName) + "\"";
  for (const fs::path& file : FilesBelow(folder, ".json")) {
    if (file == folder / "build.json") continue;
    // A scene that does not name the type cannot hold it, and reading it costs far less than
    // building it.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find(quoted) == std::string::npos) continue;
    LoadContext ctx(file.string());
    world_.CheckScene(file, ctx, [&](const std::vector<Object*>& roots) { inspect(file, roots); });
  }
}

bool RegisterContentKind(std::string name, int order, std::vector<std::string> owns, ContentChecker check) {
  auto& kinds = Kinds();
  kinds.push_back({std::move(name), order, std::move(owns), std::move(check)});
  // The sort is stable, so kinds of equal order run in the order they registered.
  std::stable_sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.order < b.order; });
  return true;
}

bool IsOwnedContent(const fs::path& relative) {
  const std::string path = relative.generic_string();
  for (const Kind& kind : Kinds()) {
    for (const std::string& owned : kind.owns) {
      // The slash test keeps a match to whole folder names: "audio" owns "audio/a.json" but not
      // "audio2/a.json".
      if (path == owned || (path.size() > owned.size() && path.compare(0, owned.size(), owned) == 0 &&
                            path[owned.size()] == '/')) {
        return true;
      }
    }
  }
  return false;
}

void RunContentChecks(ContentCheck& check) {
  for (const Kind& kind : Kinds()) kind.check(check);
}

}  // namespace platform
