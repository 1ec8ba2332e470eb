// What the game's window costs, measured in SDL's offscreen window (Mesa's software renderer on
// a machine without a display):
//
//   scenes   each real scene shown in a window of its own process, against an empty scene (a
//            camera and a scene controller), the way the player sees every scene change: the
//            game boots to the empty scene, then the scene is asked for behind the black page
//            (it fades in, the scene replaces the empty one, its controller fades the page out).
//            The time runs from that request to the end of the first frame drawn with the page
//            gone that had no picture to rasterise or read (every visible picture at its size),
//            drawn to the end. Frames come at the game's thirty a second, each a thirtieth of
//            game time whatever it took, so a stall delays the page by all of its length; the
//            longest frame of the showing is the stall itself. First with an empty picture cache
//            (cold), then with the one the first showing left (warm, as every showing after the
//            first in play). Then the process's resident memory at start (the game booted to the
//            empty scene), once the scene shows, and after 10,000 frames played as fast as the
//            renderer draws them (a scripted run).
//   painter  the same sprites (one SVG picture each, all on the screen) drawn through the
//            game's painter and through bare SDL calls in one run, interleaved, at 0, 100, 1,000
//            and 10,000 sprites: the frame's time, their ratio, the painter's extra cost per
//            sprite, and how many pixels of the two pictures differ (none: both draw in the
//            painter's order).
//
// Each figure is the median of several rounds; the machine is shared, so only ratios within one
// run mean anything.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/default/bench/bench_window_bench [scenes|painter]
//   (KUCHEH_BENCH_FRAMES=N plays N frames instead of 10,000 for the memory figures.)
//
// Measured (release build, 1280 x 720, on the shared 15-core machine under a load of 20 to 30).
//
// Long before (as the issue that asked for this benchmark measured it, clocks started apart):
// showing the street 1,319 ms against 183 ms for an empty scene; its memory 272 - 312 MB once
// shown and 1.6 GB within 550 scripted frames; an empty frame 1.53 - 1.59x bare SDL. A first
// round brought frames in flight bounded, SVGs rasterised at their drawn size, the picture cache
// beside the save and a cheaper painter (the painter figures below).
//
// Showing, before pictures were made under the page (the street with its people; one run):
//   scene             cold ms  x empty   warm ms  x empty   longest frame cold / warm (ms)
//   Empty               899.9   1.00      899.8   1.00        8 /  6
//   Menu                950.5   1.06      912.7   1.01       74 / 40
//   Story_City         1062.6   1.18      954.4   1.06      185 / 71   (35 pictures)
//   GamePlay_1..5   919 - 941 1.02-1.05 904 - 910 1.00-1.01  44-67 / 16-29
//   ConnectionServer    905.2   1.01      904.2   1.00       33 / 20
// Now, the new scene's pictures made on worker threads while the page is black, the page
// lifting once they are there, see-through sprites not rasterised (one run):
//   Empty               933.2   1.00      933.2   1.00        4 /  1
//   Menu                938.8   1.01      936.7   1.00       34 / 15
//   Story_City          946.7   1.01      938.4   1.01       42 / 21   (32 pictures)
//   GamePlay_1..5   969 - 980 1.04-1.05 937 - 942 1.00-1.01  25-37 / 11-19
//   ConnectionServer    943.7   1.01      936.9   1.00       27 / 16
// Every showing now costs a frame more than before, the empty scene's too: the page waits for
// the window to have drawn the new scene once, so that it knows what pictures to make. The
// street's stall under the page went from 185 ms (cold) and 71 ms (warm) to 42 and 21.
//
// Resident memory (MB), warm cache: at start / once shown / after 10,000 frames (x the empty
// scene's), before and now, in the same two runs:
//   before  Empty 107 / 107 / 107   Menu 107 / 118 / 121 (1.13)   Story_City 107 / 146 / 160 (1.50)
//           GamePlay_1..5 107 / 116-118 / 127-131 (1.19-1.23)   ConnectionServer 107 / 118 / 122 (1.14)
//   now     Empty 107 / 107 / 107   Menu 107 / 117 / 121 (1.13)   Story_City 107 / 133 / 143 (1.34)
//           GamePlay_1..5 104-107 / 113-117 / 125-129 (1.17-1.21)   ConnectionServer 107 / 115 / 123 (1.15)
// The street's skies of the other hours (three pictures the size of the screen at no alpha)
// are no longer rasterised; with the pictures made on several threads, the C library's heap
// kept their buffers (some 15 MB more) until large buffers were given pages of their own.
//
// Now, the painter against bare SDL (us a frame, ratio, extra us a sprite), two runs one after
// the other under a load of 20 to 35 (the round before read 1.00 / 1.15 / 1.16 / 1.16 at a load
// of 20 to 30; nothing on a sprite's way changed since but the see-through check, made first):
//        0 sprites    349 /    334   1.04            305 /    394   1.00
//      100 sprites    366 /    363   1.05   0.04     853 /  1,024   1.01  -1.72
//    1,000 sprites  1,006 /    815   1.11   0.19   2,880 /  1,955   1.30   0.93
//   10,000 sprites  8,333 /  5,365   1.30   0.30  12,312 /  8,571   1.15   0.37
//
// On a quiet machine (pinned to cores 10-13, one run each) the extra a sprite looked flat to
// 1,000 sprites and then grew: 0.068 at 100, -0.018 at 1,000, 0.090 at 10,000 (1.14x). A profile
// put under 1 % of the run in the painter's own code and the rest in Mesa's renderer, and the
// growth was not the painter's: the bare program drew the sprites in the scene's order, the
// painter by sorting order (seven layers, each over the whole screen). From 10,000 sprites on
// they overlap, so the two drew different pictures (86,204 pixels apart), and seven sweeps over
// the screen cost the renderer some 8 % more than one. The bare program now draws in the
// painter's order, and the two pictures are compared pixel for pixel (pixels differing: 0 at
// every count). Same machine, before / now (us a frame, ratio, extra us a sprite):
//            0 sprites    254 /    252   1.01            218 /    220   1.00
//          100 sprites    339 /    332   1.03   0.068    300 /    298   1.00   0.015
//        1,000 sprites  1,141 /  1,160   0.98  -0.018  1,053 /  1,078   0.98  -0.024
//       10,000 sprites  8,380 /  7,476   1.14   0.090  7,593 /  7,477   1.02   0.012

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "core/scenes.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_painter.h"
#include "platform/desktop/texture_cache.h"
#include "platform/world.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 30;
constexpr int kWidth = 1280, kHeight = 720;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

int FramesForMemory() {
  const char* asked = std::getenv("KUCHEH_BENCH_FRAMES");
  return asked ? std::max(1, std::atoi(asked)) : 10000;
}

fs::path TemporaryFolder(const char* what) {
  std::string pattern = (fs::temp_directory_path() / (std::string("kucheh-window-bench-") + what + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Runs `child` in a process of its own and returns what it printed: each scene is measured in
// a fresh process, so what one left in memory does not count for the next.
struct Child {
  pid_t pid;
  int output;
};

Child StartChild(const std::function<void(std::ostream&)>& child) {
  int pipeEnds[2];
  // What is waiting to be printed is printed once, not again by the child.
  std::fflush(stdout);
  std::cout.flush();
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    std::ostringstream out;
    try {
      child(out);
    } catch (const std::exception& e) {
      out << "error " << e.what() << "\n";
    }
    const std::string text = out.str();
    if (::write(pipeEnds[1], text.data(), text.size()) < 0) std::_Exit(1);
    std::_Exit(0);
  }
  ::close(pipeEnds[1]);
  return {pid, pipeEnds[0]};
}

std::string Collect(const Child& child) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(child.output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(child.output);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  return text;
}

std::string InChild(const std::function<void(std::ostream&)>& child) { return Collect(StartChild(child)); }

// ---- scenes ---------------------------------------------------------------------------------

// The game's assets with one more scene, "Empty": a camera and nothing else.
fs::path AssetsWithEmptyScene() {
  const fs::path root = TemporaryFolder("assets");
  fs::copy(KUCHEH_ASSETS_DIR, root, fs::copy_options::recursive);
  std::ofstream(root / "scenes" / "Empty.json")
      << R"({"name": "Empty", "objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],)"
      << R"( "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2B3A55"}]},)"
      // Every scene's controller: it reports the scene and fades the black page out. "Market"
      // names no scene of the game and nothing listens for it.
      << R"( {"name": "Empty", "components": [{"type": "SceneController", "MyScene": "Market"}]}]})";
  std::string build;
  {
    std::ifstream in(root / "scenes" / "build.json");
    std::getline(in, build, '\0');
  }
  const size_t list = build.find("\"scenes\": [");
  if (list == std::string::npos) throw std::runtime_error("build.json has no scene list");
  build.insert(list + std::string("\"scenes\": [").size(), "\"Empty\", ");
  std::ofstream(root / "scenes" / "build.json") << build;
  return root;
}

struct Showing {
  double seconds = 0;
  double pictureSeconds = 0;  // in the frames that rasterised or read pictures
  double longestFrame = 0;    // the longest frame of the showing (a stall the player sees)
  int frames = 0;
  int rasterised = 0, fromCache = 0;
  double rssStart = 0, rssShown = 0, rssAfter = 0;
};

// Frames as the game plays them: one every thirtieth of a second, never faster. Each frame is a
// thirtieth of game time whatever it took, so a frame that stalls delays the fades by all of
// its length instead of skipping part of them.
class PacedFrames {
 public:
  PacedFrames(platform::World& world, platform::DesktopWindow& window) : world_(world), window_(window) {}
  // Runs and shows one frame; returns how long it took.
  double Run() {
    std::this_thread::sleep_until(next_);
    const auto start = Clock::now();
    window_.PumpEvents(world_);
    world_.RunFrame(kFrame);
    window_.Show();
    next_ = std::max(next_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame)),
                     Clock::now());
    return Seconds(start);
  }

 private:
  platform::World& world_;
  platform::DesktopWindow& window_;
  Clock::time_point next_ = Clock::now();
};

// In a child: opens the window on the given assets, boots the game to the empty scene, then
// shows `scene` the way every scene change the player sees is made (the black page fades in,
// the scene is replaced, its controller fades the page out), then plays `frames` frames.
void ShowScene(const fs::path& assets, const fs::path& cache, const std::string& scene, int frames,
               std::ostream& out) {
  app::GameOptions options;
  options.assets = assets;
  options.settings = cache.parent_path() / ("save-" + scene + "-" + std::to_string(::getpid()) + ".db");
  options.offline = true;
  options.seed = 1;
  std::string error;
  // The window outlives the world, whose painter holds pictures made for the window.
  std::unique_ptr<platform::DesktopWindow> window;
  auto session = app::Session::Open(options, &error);
  if (!session) throw std::runtime_error(error);
  window = platform::DesktopWindow::Open("kucheh bench", {}, &error, kWidth, kHeight);
  if (!window) throw std::runtime_error(error);
  auto owned = std::make_unique<platform::FramePainter>(window->renderer(), session->world().resources(), cache);
  platform::FramePainter* painter = owned.get();
  platform::World& world = session->world();
  world.AddSystem(std::move(owned));
  PacedFrames paced(world, *window);
  bool appeared = false;
  auto connection = core::Scenes::OnLoadSceneEvent.Connect([&appeared](core::SceneEnum) { appeared = true; });
  const auto showBehindThePage = [](const std::string& name) {
    core::Scenes::BehindBlackPage([name] { return core::Scenes::ReplaceAndAwaitStart(name); });
  };
  constexpr int kSecondOfFrames = 30;
  // The core comes up first, as in every run, and is sent to the empty scene instead of the
  // menu it starts toward (the page is still on its way up, nothing of the menu is loaded).
  if (!world.LoadSceneNow("Core", platform::LoadMode::Replace, &error)) throw std::runtime_error(error);
  paced.Run();
  showBehindThePage("Empty");
  for (int frame = 0; frame < 10 * kSecondOfFrames && !appeared; ++frame) paced.Run();
  if (!appeared) throw std::runtime_error("the empty scene did not appear");
  for (int frame = 0; frame < kSecondOfFrames / 3; ++frame) paced.Run();
  window->WaitUntilDrawn();

  Showing s;
  s.rssStart = ResidentMb();
  appeared = false;
  const auto start = Clock::now();
  showBehindThePage(scene);
  // Until the first frame drawn with the page gone that had no picture to rasterise or read:
  // every visible picture was at its size.
  s.seconds = -1;
  for (int frame = 0; frame < 20 * kSecondOfFrames && s.seconds < 0; ++frame) {
    const auto before = painter->textures().counts();
    const bool pageWasGone = appeared;
    const double took = paced.Run();
    ++s.frames;
    s.longestFrame = std::max(s.longestFrame, took);
    const auto after = painter->textures().counts();
    const bool newPictures = after.rasterised != before.rasterised || after.fromCache != before.fromCache;
    if (newPictures) s.pictureSeconds += took;
    if (std::getenv("KUCHEH_BENCH_TRACE")) {
      std::fprintf(stderr, "frame %d at %.1f ms, took %.1f ms: %d rasterised, %d read%s\n", frame,
                   Seconds(start) * 1000, took * 1000, after.rasterised - before.rasterised,
                   after.fromCache - before.fromCache, appeared ? ", page gone" : "");
    }
    // The frame the page went in is drawn without it (it goes in the frame's update).
    if ((appeared || pageWasGone) && !newPictures) {
      window->WaitUntilDrawn();
      s.seconds = Seconds(start);
    }
  }
  if (s.seconds < 0) throw std::runtime_error("the page did not go within 20 seconds");
  s.rasterised = painter->textures().counts().rasterised;
  s.fromCache = painter->textures().counts().fromCache;
  s.rssShown = ResidentMb();
  for (int frame = 0; frame < frames; ++frame) {
    window->PumpEvents(world);
    world.RunFrame(kFrame);
    window->Show();
  }
  window->WaitUntilDrawn();
  s.rssAfter = ResidentMb();
  out << s.seconds << " " << s.pictureSeconds << " " << s.longestFrame << " " << s.frames << " " << s.rasterised << " "
      << s.fromCache << " " << s.rssStart << " " << s.rssShown << " " << s.rssAfter << "\n";
}

Showing Parse(const std::string& text) {
  if (text.rfind("error", 0) == 0 || text.empty()) {
    throw std::runtime_error("the scene did not show: " + (text.empty() ? "its process died" : text));
  }
  std::istringstream in(text);
  Showing s;
  in >> s.seconds >> s.pictureSeconds >> s.longestFrame >> s.frames >> s.rasterised >> s.fromCache >> s.rssStart >> s.rssShown >> s.rssAfter;
  return s;
}

void BenchScenes() {
  const fs::path assets = AssetsWithEmptyScene();
  const fs::path work = TemporaryFolder("saves");
  // The scenes the player reaches behind the black page (the splash and the demo are only ever
  // a run's first scene).
  const std::vector<std::string> scenes = {"Empty", "Menu", "Story_City", "GamePlay_1", "GamePlay_2",
                                           "GamePlay_3", "GamePlay_4", "GamePlay_5", "ConnectionServer"};
  constexpr int kRounds = 3;
  std::printf("Showing each scene behind the black page, from the empty scene (median of %d rounds; cold: empty picture\n"
              "cache, warm: the cache the showing before left; longest: the longest frame of the warm showing)\n",
              kRounds);
  std::printf("%-17s %9s %7s %9s %7s %9s %9s %7s %9s %9s %12s %12s\n", "scene", "cold ms", "x empty", "warm ms",
              "x empty", "cold long", "warm long", "frames", "rastered", "from cache", "cold pict ms", "warm pict ms");
  struct Row {
    std::vector<double> cold, warm, coldPictures, warmPictures, coldLongest, warmLongest;
    Showing last;
  };
  std::vector<Row> rows(scenes.size());
  for (int round = 0; round < kRounds; ++round) {
    for (size_t i = 0; i < scenes.size(); ++i) {
      const fs::path cache = work / ("pictures-" + scenes[i] + "-" + std::to_string(round));
      const auto show = [&](std::ostream& out) { ShowScene(assets, cache, scenes[i], 0, out); };
      const Showing cold = Parse(InChild(show));
      const Showing warm = Parse(InChild(show));
      rows[i].cold.push_back(cold.seconds);
      rows[i].warm.push_back(warm.seconds);
      rows[i].coldPictures.push_back(cold.pictureSeconds);
      rows[i].warmPictures.push_back(warm.pictureSeconds);
      rows[i].coldLongest.push_back(cold.longestFrame);
      rows[i].warmLongest.push_back(warm.longestFrame);
      rows[i].last = warm;
      rows[i].last.rasterised = cold.rasterised;
    }
  }
  const double emptyCold = Median(rows[0].cold), emptyWarm = Median(rows[0].warm);
  for (size_t i = 0; i < scenes.size(); ++i) {
    const double cold = Median(rows[i].cold), warm = Median(rows[i].warm);
    std::printf("%-17s %9.1f %7.2f %9.1f %7.2f %9.1f %9.1f %7d %9d %9d %12.1f %12.1f\n", scenes[i].c_str(), cold * 1000,
                cold / emptyCold, warm * 1000, warm / emptyWarm, Median(rows[i].coldLongest) * 1000,
                Median(rows[i].warmLongest) * 1000, rows[i].last.frames, rows[i].last.rasterised,
                rows[i].last.fromCache, Median(rows[i].coldPictures) * 1000, Median(rows[i].warmPictures) * 1000);
    std::fflush(stdout);
  }

  const int frames = FramesForMemory();
  std::printf("\nResident memory (MB) with a warm cache: at start, once shown, after %d frames as fast as drawn\n", frames);
  std::printf("%-17s %8s %8s %8s %9s\n", "scene", "start", "shown", "after", "x empty");
  // Memory does not depend on the time taken: the scenes play side by side, a few at a time.
  constexpr size_t kSideBySide = 4;
  std::vector<Showing> played(scenes.size());
  for (size_t first = 0; first < scenes.size(); first += kSideBySide) {
    std::vector<Child> children;
    for (size_t i = first; i < std::min(scenes.size(), first + kSideBySide); ++i) {
      const fs::path cache = work / ("pictures-" + scenes[i] + "-0");
      children.push_back(StartChild([&, i, cache](std::ostream& out) { ShowScene(assets, cache, scenes[i], frames, out); }));
    }
    for (size_t k = 0; k < children.size(); ++k) played[first + k] = Parse(Collect(children[k]));
  }
  double emptyAfter = 0;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const Showing& s = played[i];
    if (i == 0) emptyAfter = s.rssAfter;
    std::printf("%-17s %8.0f %8.0f %8.0f %9.2f\n", scenes[i].c_str(), s.rssStart, s.rssShown, s.rssAfter,
                s.rssAfter / emptyAfter);
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(assets, ignored);
  fs::remove_all(work, ignored);
}

// ---- painter --------------------------------------------------------------------------------

constexpr float kSpriteSize = 0.25f;  // world units: 18 pixels at 72 pixels a unit
constexpr const char* kSpriteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">)"
    R"(<circle cx="9" cy="9" r="8" fill="#F2C14E"/><rect x="5" y="5" width="8" height="4" fill="#2E5266"/></svg>)";

// Where sprite `i` of `count` stands: a grid over the whole screen (10 x 5.6 world units half
// extents at 16:9 with an orthographic size of 5).
void SpritePlace(int i, int count, float* x, float* y) {
  const int columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count) * 16 / 9)));
  const int rows = std::max(1, (count + columns - 1) / columns);
  *x = -8.6f + 17.2f * static_cast<float>(i % columns) / static_cast<float>(columns);
  *y = -4.6f + 9.2f * static_cast<float>(i / columns) / static_cast<float>(rows);
}

// The sorting order of sprite `i`: seven layers, each spread over the whole screen.
int SpriteOrder(int i) { return i % 7; }

// The sprites in the order the painter draws them: by sorting order, the scene's order within
// one. From 10,000 sprites on they overlap, so only this order gives the painter's picture (and
// drawing the same sprites in the scene's order instead is cheaper for the renderer: at 10,000,
// seven sweeps over the screen cost Mesa's renderer some 8 % more than one).
std::vector<int> DrawOrder(int count) {
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [](int a, int b) { return SpriteOrder(a) < SpriteOrder(b); });
  return order;
}

// The picture drawn so far this frame.
std::vector<uint32_t> ReadPicture(SDL_Renderer* renderer) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4) != 0) {
    throw std::runtime_error(SDL_GetError());
  }
  return pixels;
}

fs::path SpriteAssets(int count) {
  const fs::path root = TemporaryFolder("sprites");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "art");
  fs::copy_file(fs::path(KUCHEH_ASSETS_DIR) / "fonts.json", root / "fonts.json");
  std::ofstream(root / "art" / "dot.svg") << kSpriteSvg;
  std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["Sprites"]})";
  std::ofstream scene(root / "scenes" / "Sprites.json");
  scene << R"({"name": "Sprites", "objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], )"
        << R"("components": [{"type": "Camera", "orthographicSize": 5, "main": true, "backgroundColor": "#2B3A55"}]})";
  for (int i = 0; i < count; ++i) {
    float x = 0, y = 0;
    SpritePlace(i, count, &x, &y);
    scene << ",\n{\"name\": \"S" << i << "\", \"position\": [" << x << ", " << y << "], "
          << R"("components": [{"type": "SpriteRenderer", "sprite": "art/dot.svg", "size": [)" << kSpriteSize << ", "
          << kSpriteSize << "], \"sortingOrder\": " << SpriteOrder(i) << "}]}";
  }
  scene << "]}\n";
  return root;
}

void BenchPainter(std::ostream& out) {
  std::string error;
  auto window = platform::DesktopWindow::Open("kucheh bench", {}, &error, kWidth, kHeight);
  if (!window) throw std::runtime_error(error);
  SDL_Renderer* renderer = window->renderer();
  const int counts[] = {0, 100, 1000, 10000};
  constexpr int kRounds = 7;
  out << "The same sprites through the game's painter and through bare SDL calls (median of " << kRounds
      << " interleaved rounds)\n";
  char line[256];
  std::snprintf(line, sizeof line, "%8s %12s %12s %8s %18s %16s\n", "sprites", "painter us", "bare SDL us", "ratio",
                "extra us/sprite", "pixels differing");
  out << line;
  for (const int count : counts) {
    const fs::path assets = SpriteAssets(count);
    platform::World::Options options;
    options.assets = assets;
    platform::World world(options);
    if (!world.LoadSceneNow("Sprites", platform::LoadMode::Replace, &error)) throw std::runtime_error(error);
    world.RunFrame(kFrame);
    platform::FramePainter painter(renderer, world.resources());

    // The bare program: one texture, a clear in the background colour, one copy per sprite, at
    // the places the painter draws them, in its order.
    SDL_Texture* texture = IMG_LoadTexture(renderer, (assets / "art" / "dot.svg").c_str());
    if (!texture) throw std::runtime_error(IMG_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_FRect> places;
    const float unit = static_cast<float>(kHeight) / 10;
    for (const int i : DrawOrder(count)) {
      float x = 0, y = 0;
      SpritePlace(i, count, &x, &y);
      const float px = static_cast<float>(kWidth) / 2 + x * unit, py = static_cast<float>(kHeight) / 2 - y * unit;
      places.push_back({px - kSpriteSize * unit / 2, py - kSpriteSize * unit / 2, kSpriteSize * unit, kSpriteSize * unit});
    }
    const auto paintGame = [&] {
      painter.Present(world);
      window->Show();
    };
    const auto paintBare = [&] {
      SDL_SetRenderDrawColor(renderer, 0x2B, 0x3A, 0x55, 255);
      SDL_RenderClear(renderer);
      for (const SDL_FRect& place : places) SDL_RenderCopyF(renderer, texture, nullptr, &place);
      window->Show();
    };
    // Frames per sample: enough that a sample takes about a tenth of a second.
    const int frames = count >= 10000 ? 20 : count >= 1000 ? 60 : 150;
    const auto sample = [&](const std::function<void()>& paint) {
      for (int i = 0; i < 3; ++i) paint();
      window->WaitUntilDrawn();
      const auto start = Clock::now();
      for (int i = 0; i < frames; ++i) paint();
      window->WaitUntilDrawn();
      return Seconds(start) / frames;
    };
    // Both draw the same picture, or the ratio compares two different things.
    painter.Present(world);
    const std::vector<uint32_t> gamePicture = ReadPicture(renderer);
    window->Show();
    SDL_SetRenderDrawColor(renderer, 0x2B, 0x3A, 0x55, 255);
    SDL_RenderClear(renderer);
    for (const SDL_FRect& place : places) SDL_RenderCopyF(renderer, texture, nullptr, &place);
    const std::vector<uint32_t> barePicture = ReadPicture(renderer);
    window->Show();
    size_t differing = 0;
    for (size_t p = 0; p < gamePicture.size(); ++p) differing += gamePicture[p] != barePicture[p];
    std::vector<double> game, bare, ratios;
    for (int round = 0; round < kRounds; ++round) {
      const double g = sample(paintGame), b = sample(paintBare);
      game.push_back(g);
      bare.push_back(b);
      ratios.push_back(g / b);
    }
    const double g = Median(game), b = Median(bare);
    std::snprintf(line, sizeof line, "%8d %12.1f %12.1f %8.2f %18s %16zu\n", count, g * 1e6, b * 1e6, Median(ratios),
                  count ? std::to_string((g - b) * 1e6 / count).substr(0, 6).c_str() : "-", differing);
    out << line << std::flush;
    SDL_DestroyTexture(texture);
    std::error_code ignored;
    fs::remove_all(assets, ignored);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "all";
  try {
    // One scene in this process (to look at one with a debugger).
    if (part == "show" && argc > 2) {
      const fs::path assets = AssetsWithEmptyScene(), work = TemporaryFolder("saves");
      ShowScene(assets, work / "pictures", argv[2], FramesForMemory(), std::cout);
      std::error_code ignored;
      fs::remove_all(assets, ignored);
      fs::remove_all(work, ignored);
      return 0;
    }
    if (part == "scenes" || part == "all") BenchScenes();
    if (part == "painter" || part == "all") {
      // In a process of its own too: the scenes' children must fork before SDL starts.
      std::cout << "\n" << InChild([](std::ostream& out) { BenchPainter(out); });
    }
  } catch (const std::exception& e) {
    std::cerr << "bench_window_bench: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
