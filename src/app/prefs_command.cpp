#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"

namespace app {

// Placeholder until the prefs command lands.
int RunPrefsCommand(const Args&, std::ostream&, std::ostream& err) {
  err << "kucheh prefs: not available yet\n";
  return kExitBadInput;
}

}  // namespace app
