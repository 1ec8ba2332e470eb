#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/desktop_runner.h"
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
  // A script without --headless plays in the window, where its screenshot steps work.
  if (options->headless) return RunHeadless(*options, out, err);
  return RunDesktop(*options, out, err);
}

}  // namespace app
