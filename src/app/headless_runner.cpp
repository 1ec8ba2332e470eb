#include "app/headless_runner.h"

#include <ostream>

#include "app/command_line.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/session.h"

namespace app {
namespace {

class HeadlessFrames : public FrameDriver {
 public:
  explicit HeadlessFrames(platform::World& world) : world_(world) {}
  void Frame() override { world_.RunFrame(kScriptFrameTime); }
  bool Screenshot(const std::string&, std::string* error) override {
    *error = "a screenshot needs the window (run the script without --headless)";
    return false;
  }

 private:
  platform::World& world_;
};

}  // namespace

int RunHeadless(const GameOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  auto script = LoadScript(options.script, &error);
  if (!script) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  auto session = Session::Open(options, &error);
  if (!session || !session->Boot(StartScene(options, &*script), &error)) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  HeadlessFrames frames(session->world());
  return PlayScript(*script, session->world(), frames, options.report, out, err);
}

}  // namespace app
