#include <algorithm>
#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/desktop_runner.h"
#include "app/game_options.h"
#include "app/headless_runner.h"

namespace app {

int RunGame(const Args& args, std::ostream& out, std::ostream& err) {
  std::string error;
  // A script without --headless plays in the window; the options reader knows scripts only in
  // their headless form, so it reads them as that and the window takes over afterwards.
  const auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
  const bool windowedScript = has("--script") && !has("--headless");
  Args readable = args;
  if (windowedScript) readable.push_back("--headless");
  auto options = ParseGameOptions(readable, &error);
  if (!options) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  if (windowedScript) options->headless = false;
  if (options->headless) return RunHeadless(*options, out, err);
  return RunDesktop(*options, out, err);
}

}  // namespace app
