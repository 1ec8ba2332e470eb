/*
 * Runs the content checks over one assets folder, using a world made for that folder, and turns
 * the list of problems into an exit code. Problems and their total go to `err`, the success line
 * to `out`.
 */
#include <filesystem>
#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/content_check.h"
#include "platform/world.h"

namespace app {

namespace fs = std::filesystem;

// Every kind of content checks its files (platform/content_check.h); every broken thing found
// is listed, one a line, each naming its file and place.
int RunValidateCommand(const Args& args, std::ostream& out, std::ostream& err) {
  fs::path assets = KUCHEH_ASSETS_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    // A trailing --assets with no folder after it fails this test and is reported as an unknown
    // argument. When the option is repeated, the last folder wins.
    if (args[i] == "--assets" && i + 1 < args.size()) {
      assets = args[++i];
    } else {
      err << "kucheh validate: unknown argument \"" << args[i] << "\" (usage: kucheh validate [--assets DIR])\n";
      return kExitBadInput;
    }
  }
  // Tested before the world is built, so a mistyped path ends as bad input and not as a failed
  // check.
  if (!fs::is_directory(assets)) {
    err << "kucheh validate: " << assets.string() << " is not a folder\n";
    return kExitBadInput;
  }
  platform::World::Options options;
  options.assets = assets;
  platform::World world(options);
  platform::ContentCheck check(assets, world);
  platform::RunContentChecks(check);
  if (!check.problems().empty()) {
    for (const auto& problem : check.problems()) err << "kucheh validate: " << problem << "\n";
    err << "kucheh validate: " << check.problems().size() << (check.problems().size() == 1 ? " problem" : " problems")
        << " in " << assets.string() << " (" << check.checked() << " files checked)\n";
    return kExitFailed;
  }
  out << "content ok: " << check.checked() << " files checked in " << assets.string() << "\n";
  return kExitOk;
}

}  // namespace app
