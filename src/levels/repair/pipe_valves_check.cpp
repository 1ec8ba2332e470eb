// The content check of the plant's pipes: every pipe has at least two valves, since a leak never
// comes back at the valve that leaked last.

#include "levels/repair/pipe.h"
#include "platform/content_check.h"
#include "platform/object.h"

namespace levels {
namespace {

void CheckPipeValves(platform::ContentCheck& check) {
  check.ForScenesHolding<Pipe>([&](const std::filesystem::path& file, const std::vector<platform::Object*>& roots) {
    for (const Pipe* pipe : platform::ComponentsBelow<Pipe>(roots)) {
      if (pipe->valves.size() >= 2) continue;
      check.Problem(file.string() + ": " + platform::Place(*pipe) + ": valves has " +
                    std::to_string(pipe->valves.size()) +
                    " valve(s); a pipe needs at least two, since it never leaks at the same valve twice running");
    }
  });
}

}  // namespace
}  // namespace levels

// After the scenes themselves: a scene that does not build is reported there.
KUCHEH_CONTENT_KIND(PipeValves, 951, {}, levels::CheckPipeValves);
