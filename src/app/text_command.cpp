#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"

namespace app {

// Placeholder until the text command lands.
int RunTextCommand(const Args&, std::ostream&, std::ostream& err) {
  err << "kucheh text: not available yet\n";
  return kExitBadInput;
}

}  // namespace app
