#include "app/headless_runner.h"

#include <chrono>
#include <ostream>

#include "app/command_line.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "platform/web/web_requests.h"

namespace app {
namespace {

// Before each frame every web request in flight is answered or runs out of time (each has a
// limit), so its answer arrives at the start of the frame after the one that sent it, however
// fast the server: a script sees the same frames on every run.
constexpr std::chrono::minutes kLongestAnswerWait{10};

class HeadlessFrames : public FrameDriver {
 public:
  explicit HeadlessFrames(platform::World& world) : world_(world) {}
  void Frame() override {
    if (auto* web = platform::web::WebRequests::Of(world_)) web->WaitUntilAnswered(kLongestAnswerWait);
    world_.RunFrame(kScriptFrameTime);
  }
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
