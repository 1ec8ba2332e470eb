#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/game_options.h"
#include "app/headless_runner.h"

namespace app {

int RunGame(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  auto options = ParseGameOptions(args, &error);
  if (!options) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  if (options->headless) return RunHeadless(*options, out, err);
  err << "kucheh: the game window is not built yet; run a scripted session with "
         "`kucheh --headless --script FILE.json`\n";
  return kExitBadInput;
}

}  // namespace app
