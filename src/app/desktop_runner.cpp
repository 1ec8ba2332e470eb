#include "app/desktop_runner.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "app/command_line.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "platform/audio/audio_output.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/error_dialog.h"
#include "platform/desktop/frame_painter.h"
#include "platform/desktop/picture_file.h"
#include "platform/settings/settings_store.h"
#include "platform/system/quit.h"

namespace app {
namespace {

constexpr double kFrameTime = kScriptFrameTime;
constexpr int kScreenshotFrames = 30;

// Runs frames in the window: each frame feeds the window's events, runs the world (which draws
// while its systems present) and then shows the picture, unless it is to be saved first.
class WindowFrames : public FrameDriver {
 public:
  WindowFrames(platform::World& world, platform::DesktopWindow& window) : world_(world), window_(window) {}

  // False once the player closed the window.
  bool Run(double seconds) {
    const bool open = window_.PumpEvents(world_);
    world_.RunFrame(seconds);
    if (!world_.contentError().empty()) throw BadContent(world_.contentError());
    shown_ = false;
    return open && !platform::system::QuitRequested();
  }
  void Show() {
    if (!shown_) window_.Show();
    shown_ = true;
  }
  void Save(const std::string& file) {
    std::string error;
    if (!Screenshot(file, &error)) throw BadContent(error);
  }

  // Script frames: the picture of the frame before is shown first, so a screenshot step saves
  // the frame just drawn. Broken content is left for the script runner to find in the world.
  void Frame() override {
    Show();
    window_.PumpEvents(world_);
    world_.RunFrame(kScriptFrameTime);
    shown_ = false;
  }
  bool Screenshot(const std::string& file, std::string* error) override { return window_.SaveFrame(file, error); }

 private:
  platform::World& world_;
  platform::DesktopWindow& window_;
  bool shown_ = true;
};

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
  // A file that is not a picture is refused before anything runs, not after a second of play.
  if (options.screenshot && !platform::MayWritePicture(*options.screenshot, &error)) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  // The window outlives the world, whose painter holds pictures made for the window.
  std::unique_ptr<platform::DesktopWindow> window;
  // The window's runs are heard: worlds made from now on play their sound through the device
  // (or stay silent simulations when none opens).
  platform::SetAudioOutputEnabled(true);
  auto session = Session::Open(options, &error);
  if (!session) {
    err << "kucheh: " << error << "\n";
    // A player who started the game from a menu sees no console: the save's fault is told on
    // screen too. The file is left as it was found, for support or a backup to mend.
    platform::ShowErrorDialog("Kucheh cannot start", error + "\n\nThe file has not been changed.");
    return kExitBadInput;
  }
  // The window comes before the scene: its size is the screen the scene lays itself out on.
  const auto [width, height] = options.windowSize.value_or(std::make_pair(1280, 720));
  window = platform::DesktopWindow::Open("کوچه", options.assets / "icon.svg", &error, width, height);
  if (!window) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  // Rasterised pictures are kept beside the save, as the game's own server keeps its state.
  const auto save = options.settings ? *options.settings : platform::DefaultSettingsPath();
  const auto pictures = (save.has_parent_path() ? save.parent_path() : std::filesystem::path(".")) /
                        (save.stem().string() + ".pictures");
  auto painter = std::make_unique<platform::FramePainter>(window->renderer(), session->world().resources(), pictures);
  // Without its fonts the game would draw its texts in whatever the system offers, or not at
  // all: it says what is missing instead.
  if (!painter->fontProblems().empty()) {
    for (const std::string& problem : painter->fontProblems()) err << "kucheh: " << problem << "\n";
    err << "kucheh: the fonts above are needed (scripts/install-deps installs them)\n";
    return kExitBadInput;
  }
  session->world().AddSystem(std::move(painter));
  if (!session->Boot(StartScene(options, script ? &*script : nullptr), &error)) {
    err << "kucheh: " << error << "\n";
    return kExitBadInput;
  }
  WindowFrames frames(session->world(), *window);
  if (script) {
    const int code = PlayScript(*script, session->world(), frames, options.report, out, err);
    frames.Show();
    return code;
  }
  if (options.screenshot) return Screenshot(frames, *options.screenshot, err);
  return Play(frames, err);
}

}  // namespace app
