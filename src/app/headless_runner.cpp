#include "app/headless_runner.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "app/command_line.h"
#include "app/conditions.h"
#include "app/report.h"
#include "app/script.h"
#include "app/session.h"
#include "platform/object.h"
#include "platform/ui/ui_rect.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 30.0;

struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct BadContent : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Runner {
 public:
  explicit Runner(Session& session) : world_(session.world()) {}

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world_.RunFrame(kFrameTime);
      if (!world_.contentError().empty()) throw BadContent(world_.contentError());
    }
  }
  static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6)); }

  platform::Object& Target(const ScriptStep& step) {
    platform::Object* o = world_.FindByPath(step.path);
    if (!o) throw StepFailed("no object at \"" + step.path + "\"");
    if (!o->activeInHierarchy()) throw StepFailed("\"" + step.path + "\" is not active");
    return *o;
  }

  // A UI widget is touched where it shows, like a finger would, so whatever covers it gets the
  // touch; anything else is touched directly.
  void Down(platform::Object& target) {
    if (auto at = platform::UiPointerPosition(target)) {
      world_.input().PointerMove(*at);
      world_.input().PointerDown(*at);
    } else {
      world_.input().PointerDownOn(target.id());
    }
  }
  void Up(platform::Object& target) {
    if (auto at = platform::UiPointerPosition(target)) {
      world_.input().PointerUp(*at);
    } else {
      world_.input().PointerUpOn(target.id());
    }
  }

  void Run(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    auto& input = world_.input();
    switch (step.kind) {
      case K::Wait: Frames(FramesFor(step.seconds)); break;
      case K::Tap: {
        auto& target = Target(step);
        Down(target);
        Frames(1);
        Up(target);
        Frames(1);
        break;
      }
      case K::Press: Down(Target(step)); Frames(1); break;
      case K::Release: Up(Target(step)); Frames(1); break;
      case K::Hold: {
        auto& target = Target(step);
        Down(target);
        Frames(std::max(1, FramesFor(step.seconds)));
        Up(target);
        Frames(1);
        break;
      }
      case K::Key:
        input.KeyDown(step.path);
        Frames(std::max(1, FramesFor(step.seconds)));
        input.KeyUp(step.path);
        Frames(1);
        break;
      case K::Until: {
        const int limit = FramesFor(step.seconds);
        for (int i = 0;; ++i) {
          auto result = Evaluate(world_, step.condition);
          if (result.holds) break;
          if (i >= limit) throw StepFailed("timed out after " + Seconds(step.seconds) + " s: " + result.why);
          Frames(1);
        }
        break;
      }
      case K::Expect: {
        auto result = Evaluate(world_, step.condition);
        if (!result.holds) throw StepFailed(result.why);
        break;
      }
      case K::Call: {
        std::string error;
        if (!world_.Invoke(Target(step), step.component, step.operation, step.argument, &error)) throw StepFailed(error);
        break;
      }
      case K::Screenshot:
        throw BadContent("a screenshot needs the desktop backend (run without --headless)");
    }
  }

  static std::string Seconds(double s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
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
  if (!session) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  if (!session->Boot(options.startScene.empty() ? script->startScene : options.startScene, &error)) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }

  Runner runner(*session);
  int code = kExitOk;
  // The first frame starts the scene, so that steps meet it as a player would.
  try {
    runner.Frames(1);
  } catch (const BadContent& bad) {
    err << "kucheh: " << bad.what() << "\n";
    return kExitBadInput;
  }
  for (size_t i = 0; i < script->steps.size(); ++i) {
    const ScriptStep& step = script->steps[i];
    try {
      runner.Run(step);
    } catch (const StepFailed& failure) {
      err << "kucheh: step " << (i + 1) << " (" << StepName(step.kind) << ") failed: " << failure.what() << "\n"
          << "  step: " << step.text << "\n";
      std::vector<platform::Json> conditions;
      for (const auto& s : script->steps) {
        if (!s.condition.IsNull()) conditions.push_back(s.condition);
      }
      for (const auto& [name, value] : ReferencedState(session->world(), conditions)) {
        err << "  " << name << " = " << value.Dump() << "\n";
      }
      code = kExitFailed;
      break;
    } catch (const BadContent& bad) {
      err << "kucheh: step " << (i + 1) << " (" << StepName(step.kind) << "): " << bad.what() << "\n";
      code = kExitBadInput;
      break;
    }
  }
  if (options.report) out << BuildReport(session->world()).Dump() << "\n";
  return code;
}

}  // namespace app
