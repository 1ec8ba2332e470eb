#include <algorithm>
#include <filesystem>
#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_content_check.h"
#include "platform/desktop/font_finder.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool Under(const fs::path& file, const fs::path& dir) {
  auto rel = file.lexically_relative(dir);
  return !rel.empty() && *rel.begin() != "..";
}

// Checks the build list, every scene with its templates, every template file and every data
// asset; stops at the first broken thing.
bool Validate(const fs::path& assets, std::string* error, size_t* checked) {
  platform::World::Options options;
  options.assets = assets;
  platform::World world(options);
  const fs::path scenes = assets / "scenes";
  const fs::path templates = assets / "templates";

  auto build = platform::Resources::ReadJsonFile(scenes / "build.json", error);
  if (!build) return false;
  const platform::Json* list = build->Find("scenes");
  if (!list || !list->IsArray() || list->AsArray().empty()) {
    *error = (scenes / "build.json").string() + ": needs a non-empty \"scenes\" list of scene names";
    return false;
  }
  for (const auto& name : list->AsArray()) {
    if (!name.IsString() || !fs::exists(world.ScenePath(name.AsString()))) {
      *error = (scenes / "build.json").string() + ": the build list names " + name.Dump() + ", which has no scene file";
      return false;
    }
  }
  if (const platform::Json* first = build->Find("firstScene")) {
    if (!first->IsString() || !fs::exists(world.ScenePath(first->AsString()))) {
      *error = (scenes / "build.json").string() + ": \"firstScene\" names " + first->Dump() + ", which has no scene file";
      return false;
    }
  }
  for (const auto& file : platform::FilesBelow(assets, ".json")) {
    ++*checked;
    bool ok = true;
    if (file == scenes / "build.json") continue;
    if (Under(file, scenes)) {
      ok = world.CheckScene(file, error);
    } else if (Under(file, templates)) {
      ok = world.CheckTemplateFile(file, error);
    } else if (Under(file, assets / "animators")) {
      ok = platform::CheckAnimatorControllerFile(file, error);
    } else {
      ok = platform::Resources::ReadJsonFile(file, error).has_value();
    }
    if (!ok) return false;
  }
  // Every face of the font list must be installed (or shipped): a substitute may lack the
  // Persian letters.
  if (!platform::CheckFonts(assets, error)) return false;
  // Sound files are not JSON; the audio check reads every one of them, and the mixers and
  // video clips beside them.
  return platform::CheckAudioAndVideoAssets(assets, error, checked);
}

}  // namespace

int RunValidateCommand(const Args& args, std::ostream& out, std::ostream& err) {
  fs::path assets = KUCHEH_ASSETS_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets" && i + 1 < args.size()) {
      assets = args[++i];
    } else {
      err << "kucheh validate: unknown argument \"" << args[i] << "\" (usage: kucheh validate [--assets DIR])\n";
      return kExitBadInput;
    }
  }
  if (!fs::is_directory(assets)) {
    err << "kucheh validate: " << assets.string() << " is not a folder\n";
    return kExitBadInput;
  }
  std::string error;
  size_t checked = 0;
  if (!Validate(assets, &error, &checked)) {
    err << "kucheh validate: " << error << "\n";
    return kExitFailed;
  }
  out << "content ok: " << checked << " files checked in " << assets.string() << "\n";
  return kExitOk;
}

}  // namespace app
