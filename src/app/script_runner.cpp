/*
 * Turns parsed script steps into pointer and key events, condition checks, operation calls and
 * layout checks on a world, advancing time only through the frame driver. PlayScript runs one
 * opening frame and then hands each step to a single Steps object, which keeps the count of faults
 * already reported and the measuring fonts between steps. Trouble travels as one of two
 * exceptions, StepFailed for a script that did not hold and BadContent for a run that cannot go
 * on, and PlayScript turns them into the exit code and the messages.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "app/command_line.h"
#include "app/conditions.h"
#include "app/report.h"
#include "platform/camera/screen.h"
#include "platform/desktop/measuring_fonts.h"
#include "platform/object.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

namespace app {
namespace {

// Unrelated to BadContent except through runtime_error, so neither catch clause in PlayScript can
// take the other's exception.
struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Trims the six decimals std::to_string writes: 2.5 goes from "2.500000" to "2.5", and 3 from
// "3.000000" through "3." to "3".
std::string Seconds(double s) {
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

class Steps {
 public:
  Steps(platform::World& world, FrameDriver& frames) : world_(world), frames_(frames) {}

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      frames_.Frame();
      // Looked at before the faults, so a frame that leaves both ends the run as bad content.
      if (!world_.contentError().empty()) throw BadContent(world_.contentError());
      CheckFaults();
    }
  }
  // An exception that escaped game code fails the run like a failed expectation.
  void CheckFaults() {
    const auto& faults = world_.faults().all();
    // Moves past the fault while throwing it, so each one is reported at most once, oldest first.
    if (faultsSeen_ < faults.size()) throw StepFailed(faults[faultsSeen_++]);
  }
  // Rounds up to whole frames: 1 s is 30 and 0.05 s is 1.5, so 2. The small subtraction keeps a
  // quotient that rounding left just above a whole number from costing an extra frame.
  static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kScriptFrameTime - 1e-6)); }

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
        // At least one frame passes between press and release, even for a hold of 0 seconds.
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
        // The condition is tested before any frame runs, so one that already holds costs no time.
        // With a timeout of 1 s the limit is 30: up to 31 tests with 30 frames between them, and a
        // timeout of 0 tests just once.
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
        if (!world_.Invoke(Target(step), step.component, step.operation, step.argument, &error)) {
          // This failure is reported through the call's own error, so the faults recorded up to
          // here count as seen.
          faultsSeen_ = world_.faults().all().size();
          throw StepFailed(error);
        }
        break;
      }
      case K::Screenshot: {
        std::string error;
        if (!frames_.Screenshot(step.path, &error)) throw BadContent(error);
        break;
      }
      case K::Layout: CheckLayout(step); break;
    }
  }

 private:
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
    // The position is worked out again rather than kept from the press, so a widget that moved
    // while held is released where it is now.
    if (auto at = platform::UiPointerPosition(target)) {
      world_.input().PointerUp(*at);
    } else {
      world_.input().PointerUpOn(target.id());
    }
  }

  // One frame at each size lets everything that follows the screen (anchors, cameras, markers)
  // settle before the look; the screen's own size comes back afterwards.
  void CheckLayout(const ScriptStep& step) {
    // Opened by the first layout step and kept for later ones.
    if (!fonts_) {
      std::string error;
      fonts_ = platform::OpenMeasuringFonts(world_.resources(), &error);
      if (!fonts_) throw BadContent(error);
    }
    const int width = platform::Screen::width(), height = platform::Screen::height();
    std::string faults;
    for (const auto& [w, h] : step.shapes) {
      platform::Screen::SetSize(w, h);
      Frames(1);
      for (const std::string& fault : platform::CheckLayout(world_, *fonts_)) {
        faults += "\n    " + std::to_string(w) + "x" + std::to_string(h) + ": " + fault;
      }
    }
    // Restored, with a frame to settle, before the failure is thrown, so the state printed for it
    // is read at the screen's own size.
    platform::Screen::SetSize(width, height);
    Frames(1);
    if (!faults.empty()) throw StepFailed("the layout breaks its rules:" + faults);
  }

  platform::World& world_;
  FrameDriver& frames_;
  // Index of the first fault not yet reported, which relies on the world's list only growing.
  size_t faultsSeen_ = 0;
  std::unique_ptr<platform::FontSet> fonts_;
};

// Gathers the conditions of the whole script, not just the failed step's, so the printout also
// shows states that other steps wait for or expect.
void PrintReferencedState(const Script& script, platform::World& world, std::ostream& err) {
  std::vector<platform::Json> conditions;
  for (const auto& s : script.steps) {
    if (!s.condition.IsNull()) conditions.push_back(s.condition);
  }
  for (const auto& [name, value] : ReferencedState(world, conditions)) err << "  " << name << " = " << value.Dump() << "\n";
}

}  // namespace

int PlayScript(const Script& script, platform::World& world, FrameDriver& frames, bool report, std::ostream& out,
               std::ostream& err) {
  Steps steps(world, frames);
  // Also guards the loop below: anything but kExitOk, even from the opening frame, keeps further
  // steps from running.
  int code = kExitOk;
  try {
    steps.Frames(1);  // the first frame starts the scene, so that steps meet it as a player would
  } catch (const BadContent& bad) {
    err << "kucheh: " << bad.what() << "\n";
    code = kExitBadInput;
  } catch (const StepFailed& failure) {
    err << "kucheh: the first frame failed: " << failure.what() << "\n";
    code = kExitFailed;
  }
  for (size_t i = 0; code == kExitOk && i < script.steps.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    try {
      steps.Run(step);
      // Steps such as a call or an expect run no frame of their own, so a fault they leave is
      // caught here and blamed on the right step, the last one included.
      steps.CheckFaults();
    } catch (const StepFailed& failure) {
      err << "kucheh: step " << (i + 1) << " (" << StepName(step.kind) << ") failed: " << failure.what() << "\n"
          << "  step: " << step.text << "\n";
      PrintReferencedState(script, world, err);
      code = kExitFailed;
    } catch (const BadContent& bad) {
      err << "kucheh: step " << (i + 1) << " (" << StepName(step.kind) << "): " << bad.what() << "\n";
      code = kExitBadInput;
    }
  }
  if (report) out << BuildReport(world).Dump() << "\n";
  return code;
}

}  // namespace app
