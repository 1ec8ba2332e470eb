// The content check of the plant's pipes: every pipe has at least two valves, since a leak never
// comes back at the valve that leaked last.

#include <fstream>
#include <sstream>

#include "levels/repair/pipe.h"
#include "platform/content_check.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

void CollectPipes(platform::Object& object, std::vector<const Pipe*>& pipes) {
  for (const auto& c : object.components()) {
    if (auto* pipe = dynamic_cast<const Pipe*>(c.get())) pipes.push_back(pipe);
  }
  for (platform::Object* child : object.children()) CollectPipes(*child, pipes);
}

void CheckPipeValves(platform::ContentCheck& check) {
  for (const fs::path& file : platform::FilesBelow(check.assets() / "scenes", ".json")) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    if (content.str().find("\"Pipe\"") == std::string::npos) continue;
    platform::LoadContext ctx(file.string());
    check.world().CheckScene(file, ctx, [&](const std::vector<platform::Object*>& roots) {
      std::vector<const Pipe*> pipes;
      for (platform::Object* root : roots) CollectPipes(*root, pipes);
      for (const Pipe* pipe : pipes) {
        if (pipe->valves.size() >= 2) continue;
        check.Problem(file.string() + ": " + pipe->object().Path() + " (Pipe): valves has " +
                      std::to_string(pipe->valves.size()) +
                      " valve(s); a pipe needs at least two, since it never leaks at the same valve twice running");
      }
    });
  }
}

}  // namespace
}  // namespace levels

// After the scenes themselves: a scene that does not build is reported there.
KUCHEH_CONTENT_KIND(PipeValves, 951, {}, levels::CheckPipeValves);
