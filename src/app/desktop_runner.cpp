#include "app/desktop_runner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "app/command_line.h"
#include "app/conditions.h"
#include "app/report.h"
#include "app/script.h"
#include "app/session.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_painter.h"
#include "platform/object.h"
#include "platform/ui/ui_rect.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 30.0;
constexpr int kScreenshotFrames = 30;

struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct BadContent : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs frames in the window: each frame feeds the window's events, runs the world (which draws
// while its systems present) and then shows the picture, unless it is to be saved first.
class WindowFrames {
 public:
  WindowFrames(platform::World& world, platform::DesktopWindow& window) : world_(world), window_(window) {}

  // False once the player closed the window.
  bool Run(double seconds) {
    const bool open = window_.PumpEvents(world_);
    world_.RunFrame(seconds);
    if (!world_.contentError().empty()) throw BadContent(world_.contentError());
    shown_ = false;
    return open;
  }
  void Show() {
    if (!shown_) window_.Show();
    shown_ = true;
  }
  void Save(const std::string& file) {
    std::string error;
    if (!window_.SaveFrame(file, &error)) throw BadContent(error);
  }

 private:
  platform::World& world_;
  platform::DesktopWindow& window_;
  bool shown_ = true;
};

// The steps of a script, as the headless runner plays them, with a picture to save.
class ScriptSteps {
 public:
  ScriptSteps(platform::World& world, WindowFrames& frames) : world_(world), frames_(frames) {}

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      frames_.Show();
      frames_.Run(kFrameTime);
    }
  }
  static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6)); }

  platform::Object& Target(const ScriptStep& step) {
    platform::Object* o = world_.FindByPath(step.path);
    if (!o) throw StepFailed("no object at \"" + step.path + "\"");
    if (!o->activeInHierarchy()) throw StepFailed("\"" + step.path + "\" is not active");
    return *o;
  }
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
        world_.input().KeyDown(step.path);
        Frames(std::max(1, FramesFor(step.seconds)));
        world_.input().KeyUp(step.path);
        Frames(1);
        break;
      case K::Until: {
        const int limit = FramesFor(step.seconds);
        for (int i = 0;; ++i) {
          auto result = Evaluate(world_, step.condition);
          if (result.holds) break;
          if (i >= limit) throw StepFailed("timed out after " + std::to_string(step.seconds) + " s: " + result.why);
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
      case K::Screenshot: frames_.Save(step.path); break;
    }
  }

 private:
  platform::World& world_;
  WindowFrames& frames_;
};

int RunScript(const Script& script, Session& session, WindowFrames& frames, bool report, std::ostream& out,
              std::ostream& err) {
  ScriptSteps steps(session.world(), frames);
  int code = kExitOk;
  try {
    frames.Run(kFrameTime);  // the first frame starts the scene, as in headless runs
  } catch (const BadContent& bad) {
    err << "kucheh: " << bad.what() << "\n";
    return kExitBadInput;
  }
  for (size_t i = 0; i < script.steps.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    try {
      steps.Run(step);
    } catch (const StepFailed& failure) {
      err << "kucheh: step " << (i + 1) << " (" << StepName(step.kind) << ") failed: " << failure.what() << "\n"
          << "  step: " << step.text << "\n";
      std::vector<platform::Json> conditions;
      for (const auto& s : script.steps) {
        if (!s.condition.IsNull()) conditions.push_back(s.condition);
      }
      for (const auto& [name, value] : ReferencedState(session.world(), conditions)) {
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
  frames.Show();
  if (report) out << BuildReport(session.world()).Dump() << "\n";
  return code;
}

int Play(WindowFrames& frames, std::ostream& err) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
  auto last = Clock::now();
  auto next = last;
  try {
    for (;;) {
      const auto now = Clock::now();
      const double elapsed = std::chrono::duration<double>(now - last).count();
      last = now;
      if (!frames.Run(elapsed)) return kExitOk;
      frames.Show();
      next += period;
      if (next < Clock::now()) next = Clock::now();  // a slow frame does not make the next ones rush
      std::this_thread::sleep_until(next);
    }
  } catch (const BadContent& bad) {
    err << "kucheh: " << bad.what() << "\n";
    return kExitBadInput;
  }
}

int Screenshot(WindowFrames& frames, const std::filesystem::path& file, std::ostream& err) {
  try {
    for (int i = 0; i < kScreenshotFrames; ++i) {
      if (i > 0) frames.Show();
      frames.Run(kFrameTime);
    }
    frames.Save(file.string());
  } catch (const BadContent& bad) {
    err << "kucheh: " << bad.what() << "\n";
    return kExitBadInput;
  }
  frames.Show();
  return kExitOk;
}

}  // namespace

int RunDesktop(const GameOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<Script> script;
  if (!options.script.empty()) {
    script = LoadScript(options.script, &error);
    if (!script) {
      err << "kucheh: " << error << "\n";
      return kExitBadInput;
    }
  }
  // The window outlives the world, whose painter holds pictures made for the window.
  std::unique_ptr<platform::DesktopWindow> window;
  auto session = Session::Open(options, &error);
  if (!session) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  // The window comes before the scene: its size is the screen the scene lays itself out on.
  window = platform::DesktopWindow::Open("Kucheh", &error);
  if (!window) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  session->world().AddSystem(std::make_unique<platform::FramePainter>(window->renderer(), session->world().resources()));
  if (!session->Boot(options.startScene, &error)) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  WindowFrames frames(session->world(), *window);
  if (script) return RunScript(*script, *session, frames, options.report, out, err);
  if (options.screenshot) return Screenshot(frames, *options.screenshot, err);
  return Play(frames, err);
}

}  // namespace app
