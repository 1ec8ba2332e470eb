#pragma once

#include <iosfwd>

#include "app/game_options.h"

namespace app {

// Runs a scripted session with a fixed frame time of 1/30 s. Exit codes: 0 when every step
// passed, 1 when an expectation failed or an `until` timed out, 2 for bad input.
int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
