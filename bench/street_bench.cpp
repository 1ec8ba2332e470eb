// What the story street costs: one headless frame with the character walking (the shown
// environment only, as in play, and with all five environments switched on at once, the most a
// frame could have), the alley's frame with every person of the story, both passers-by and a
// car always crossing against the same alley without its people and traffic (measured side by
// side in one run: `ratio` is the busy frame's time over the bare one's), and building the
// street: its templates placed in a fresh world, and the story scene loaded when the assets
// have it.
//
//   build/default/bench/bench_street_bench
//
// On the development machine (January 2027, release build, 15 cores shared with other work):
// the alley's frame without its people and traffic 21.7 µs, with all nine people of the alley
// shown, both passers-by walking and a car always crossing 24.9 µs, a ratio of 1.15 (three
// repetitions, each within 1%).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/object.h"
#include "platform/world.h"
#include "street_world.h"
#include "street/environment/story_env_manager.h"
#include "street/movement/story_character_move.h"
#include "street/people/story_npc.h"
#include "street/people/street_traffic.h"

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

// The alley with everyone on: every body of the story shown (whatever gate holds it), both
// loops of passers-by, and a car crossing at all times; or the same alley with none of them.
std::unique_ptr<platform::World> Alley(bool everyone) {
  auto world = BuildStreet();
  platform::Object* alley = street::Story_EnvManager::Instance()->Envs[0].Obj.Get();
  if (!everyone) {
    for (const char* part : {"People", "Traffic"}) world->Destroy(alley->Find(part));
    world->CommitDestroys();
  } else {
    for (street::Story_NPC* npc : world->FindComponents<street::Story_NPC>(true)) {
      if (!npc->object().IsDescendantOf(*alley)) continue;
      for (platform::Object* o = &npc->Body(); o != alley; o = o->parent()) o->SetActive(true);
    }
    for (street::Story_MovingCars* cars : world->FindComponents<street::Story_MovingCars>(true)) {
      cars->Min = cars->Max = 0;
    }
  }
  for (int i = 0; i < 30; ++i) world->RunFrame(kFrame);
  return world;
}

void BM_StreetLife(benchmark::State& state) {
  auto bare = Alley(false);
  auto busy = Alley(true);
  Walker bareWalker(*bare), busyWalker(*busy);
  using Clock = std::chrono::steady_clock;
  Clock::duration bareTime{}, busyTime{};
  for (auto _ : state) {
    // Frame by frame, the two alleys take turns, so both meet the same machine.
    const auto t0 = Clock::now();
    bareWalker.Step();
    bare->RunFrame(kFrame);
    const auto t1 = Clock::now();
    busyWalker.Step();
    busy->RunFrame(kFrame);
    const auto t2 = Clock::now();
    bareTime += t1 - t0;
    busyTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  const double busyUs = std::chrono::duration<double, std::micro>(busyTime).count() / n;
  state.counters["bare_us"] = bareUs;
  state.counters["everyone_us"] = busyUs;
  state.counters["ratio"] = busyUs / bareUs;
  state.counters["people"] = static_cast<double>(busy->FindComponents<street::Story_NPC>().size());
}
BENCHMARK(BM_StreetLife)->Unit(benchmark::kMicrosecond);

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
