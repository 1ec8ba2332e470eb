#pragma once

// Programming faults met at run time: exceptions that escaped game code the engine called back
// (component hooks, pointer handlers, routines, timers, posted work, operations called by name
// from scene data and scripts, signal listeners). Nothing in the game throws for control flow, so an exception
// that gets this far is a bug: the engine catches it where it made the call, ends only that
// piece (the routine, the one call), logs it at once and keeps it here. A scripted run fails
// on it, naming it; the window's log shows it and the game goes on.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Faults {
 public:
  // Records and logs a fault. A fault seen before (a hook that throws every frame) is counted,
  // not logged again.
  void Report(std::string line);

  // Calls `call`; an exception it throws is reported as "<who()> threw: <its message>".
  // `who` is only called then. True when the call returned normally.
  template <typename Call, typename Who>
  bool Guard(Call&& call, Who&& who) {
    try {
      call();
      return true;
    } catch (...) {
      Report(std::string(who()) + " threw: " + CurrentExceptionText());
      return false;
    }
  }

  // Every distinct fault, in the order first met.
  const std::vector<std::string>& all() const { return lines_; }
  // Faults met, repeats included.
  size_t count() const { return count_; }

  // Inside a catch block: the message of the exception being handled.
  static std::string CurrentExceptionText();

 private:
  std::vector<std::string> lines_;
  std::set<std::string, std::less<>> seen_;
  size_t count_ = 0;
};

}  // namespace platform
