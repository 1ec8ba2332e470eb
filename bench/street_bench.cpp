// What the story street costs: one headless frame with the character walking (the shown
// environment only, as in play, and with all five environments switched on at once, the most a
// frame could have), and building the street: its templates placed in a fresh world, and the
// story scene loaded when the assets have it.
//
//   build/default/bench/bench_street_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/object.h"
#include "platform/world.h"
#include "street_world.h"
#include "street/environment/story_env_manager.h"
#include "street/movement/story_character_move.h"

namespace {

using benchstreet::BuildStreet;
using benchstreet::kFrame;
using benchstreet::kStreetParts;

// Walks back and forth along the alley so the camera, parallax and labels all move.
class Walker {
 public:
  explicit Walker(platform::World& world) : move_(world.FindComponent<street::Story_CharacterMove>()) {}
  void Step() {
    if (!move_->IsMoving()) {
      right_ = !right_;
      move_->MoveToPos(right_ ? 50.0f : 8.0f, {});
    }
  }

 private:
  street::Story_CharacterMove* move_;
  bool right_ = false;
};

void BM_StreetFrame(benchmark::State& state) {
  auto world = BuildStreet();
  if (state.range(0) == 1) {
    for (auto& env : street::Story_EnvManager::Instance()->Envs) env.Obj.Get()->SetActive(true);
    world->RunFrame(kFrame);
  }
  Walker walker(*world);
  for (auto _ : state) {
    walker.Step();
    world->RunFrame(kFrame);
  }
}
BENCHMARK(BM_StreetFrame)->Arg(0)->Arg(1)->ArgName("allEnvironments")->Unit(benchmark::kMicrosecond);

void BM_StreetBuild(benchmark::State& state) {
  for (auto _ : state) {
    auto world = std::make_unique<platform::World>();
    for (const char* part : kStreetParts) world->Instantiate(part);
    world->RunFrame(kFrame);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StreetBuild)->Unit(benchmark::kMillisecond);

void BM_StoryCityLoad(benchmark::State& state) {
  if (!std::filesystem::exists(std::filesystem::path(KUCHEH_ASSETS_DIR) / "scenes" / "Story_City.json")) {
    state.SkipWithError("no Story_City scene in the assets");
    return;
  }
  for (auto _ : state) {
    auto world = std::make_unique<platform::World>();
    std::string error;
    if (!world->LoadSceneNow("Story_City", platform::LoadMode::Replace, &error)) state.SkipWithError(error.c_str());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoryCityLoad)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
