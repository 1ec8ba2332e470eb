// What a headless frame and a scene load cost as the street fills with sprites. A frame should
// cost the same per sprite at 10,000 sprites as at 100; a load should grow with the scene, no
// faster.
//
// Each benchmark prints `per_sprite`, the CPU time per sprite in seconds (the machine's other
// work does not count); run with
//   build/default/bench/bench_frame_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/world.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;

// A temporary assets folder holding one scene: a main camera and `sprites` sprites laid out on a
// grid, about a tenth of them in view, every tenth one with a child so hierarchies are walked.
class StreetAssets {
 public:
  explicit StreetAssets(int sprites) {
    std::string pattern = (fs::temp_directory_path() / "kucheh-frame-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(root_ / "scenes");
    std::ofstream out(root_ / "scenes" / "Street.json");
    out << R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [)"
        << R"({"type": "Camera", "orthographicSize": 5, "main": true}]})";
    for (int i = 0; i < sprites; ++i) {
      const int x = (i % 100) * 2 - 10, y = (i / 100) * 2 - 4;
      out << ",\n{\"name\": \"Sprite" << i << "\", \"position\": [" << x << ", " << y << "], "
          << R"("components": [{"type": "SpriteRenderer", "sortingOrder": )" << (i % 7) << "}]";
      if (i % 10 == 0) out << R"(, "children": [{"name": "Shadow", "position": [0, -0.5]}])";
      out << "}";
    }
    out << "]}\n";
  }
  ~StreetAssets() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

std::unique_ptr<platform::World> LoadStreet(const StreetAssets& assets) {
  platform::World::Options options;
  options.assets = assets.root();
  auto world = std::make_unique<platform::World>(options);
  std::string error;
  if (!world->LoadSceneNow("Street", platform::LoadMode::Replace, &error)) throw std::runtime_error(error);
  return world;
}

void ReportPerSprite(benchmark::State& state) {
  state.counters["per_sprite"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_Frame(benchmark::State& state) {
  StreetAssets assets(static_cast<int>(state.range(0)));
  auto world = LoadStreet(assets);
  world->RunFrame(kFrame);  // `started` runs once, outside the measurement
  for (auto _ : state) world->RunFrame(kFrame);
  ReportPerSprite(state);
}
BENCHMARK(BM_Frame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame while the street changes: each frame one sprite goes and a new one comes.
void BM_FrameWithChurn(benchmark::State& state) {
  StreetAssets assets(static_cast<int>(state.range(0)));
  auto world = LoadStreet(assets);
  std::vector<platform::Object*> sprites;
  for (platform::Object* root : world->AllRoots()) {
    if (root->GetComponent<platform::SpriteRenderer>()) sprites.push_back(root);
  }
  world->RunFrame(kFrame);
  size_t next = 0;
  for (auto _ : state) {
    world->Destroy(sprites[next]);
    sprites[next] = world->CreateObject("Passer-by");
    sprites[next]->AddComponent<platform::SpriteRenderer>();
    next = (next + 1) % sprites.size();
    world->RunFrame(kFrame);
  }
  ReportPerSprite(state);
}
BENCHMARK(BM_FrameWithChurn)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Loading into a fresh world (reading and building the file, creating and enabling everything).
void BM_SceneLoad(benchmark::State& state) {
  StreetAssets assets(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    platform::World::Options options;
    options.assets = assets.root();
    auto world = std::make_unique<platform::World>(options);
    state.ResumeTiming();
    std::string error;
    if (!world->LoadSceneNow("Street", platform::LoadMode::Replace, &error)) state.SkipWithError(error.c_str());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  ReportPerSprite(state);
}
BENCHMARK(BM_SceneLoad)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Loading the scene again over itself: the old scene's objects are destroyed, then the new ones
// are built.
void BM_SceneReload(benchmark::State& state) {
  StreetAssets assets(static_cast<int>(state.range(0)));
  auto world = LoadStreet(assets);
  for (auto _ : state) {
    std::string error;
    if (!world->LoadSceneNow("Street", platform::LoadMode::Replace, &error)) state.SkipWithError(error.c_str());
  }
  ReportPerSprite(state);
}
BENCHMARK(BM_SceneReload)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Quitting: every object of the scene is destroyed with its hooks.
void BM_SceneQuit(benchmark::State& state) {
  StreetAssets assets(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = LoadStreet(assets);
    state.ResumeTiming();
    world.reset();
  }
  ReportPerSprite(state);
}
BENCHMARK(BM_SceneQuit)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
