#pragma once

// Raised when game code breaks a rule that only a code change can fix (a flag index outside
// the set, and the like). Nothing catches it on purpose: the game never throws for control
// flow, so seeing one means a bug to fix, not a state to handle.

#include <stdexcept>
#include <string>

namespace core {

class ProgrammingFault : public std::logic_error {
 public:
  explicit ProgrammingFault(const std::string& message) : std::logic_error(message) {}
};

}  // namespace core
