#pragma once

// Plays the steps of a script on a world, whoever drives its frames: the headless runner or the
// window. Frames are a fixed 1/30 s so that runs are repeatable.

#include <iosfwd>
#include <stdexcept>
#include <string>

#include "app/script.h"

namespace platform {
class World;
}

namespace app {

inline constexpr double kScriptFrameTime = 1.0 / 30.0;

// Content a run cannot go on with (a scene that did not load, a picture that cannot be written),
// which ends it with exit code 2.
struct BadContent : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Runs one frame of kScriptFrameTime.
  virtual void Frame() = 0;
  // Writes the current picture; false with `error` set when there is none to write.
  virtual bool Screenshot(const std::string& file, std::string* error) = 0;
};

// Runs one frame to start the scene, then every step. Returns 0 when all passed, 1 when an
// expectation failed, an `until` timed out or game code threw (the step, what threw and the state
// the script refers to are printed on `err`), 2 for broken content or a step the driver cannot do. With `report`, the
// report line goes to `out` at the end whatever happened.
int PlayScript(const Script& script, platform::World& world, FrameDriver& frames, bool report, std::ostream& out,
               std::ostream& err);

}  // namespace app
