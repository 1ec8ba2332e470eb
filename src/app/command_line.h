#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Exit codes of every `kucheh` command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // a check or an expectation failed
inline constexpr int kExitBadInput = 2;    // bad arguments, missing or malformed files
inline constexpr int kExitBroken = 3;      // the program itself is built wrong (checked at start)

// Picks the command from the arguments (without the program name) and runs it.
// Never throws: every error becomes one line on `err` and an exit code.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
