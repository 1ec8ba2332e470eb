#include <ostream>

#include "app/command_line.h"
#include "app/commands.h"

namespace app {
int RunGame(const Args&, std::ostream&, std::ostream& err) {
  err << "kucheh: not available yet\n";
  return kExitBadInput;
}
}  // namespace app
