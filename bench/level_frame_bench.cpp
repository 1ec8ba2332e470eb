// One headless frame of the busiest workplace level, the cargo terminal, in the middle of a
// round: the countdown running, travellers crossing the hall, the worker walking up and down the
// counter with a package while the stations and shelves meet it. Run with
//   build/default/bench/bench_level_frame_bench
//
// The level is booted as the game boots it (the core first, then the level behind the black
// page), over a save in a temporary folder whose tutorial of the level is already finished.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/scenes.h"
#include "levels/move_button.h"
#include "levels/timer.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 30;

class TerminalRound {
 public:
  TerminalRound() {
    std::string pattern = (fs::temp_directory_path() / "kucheh-level-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    core::Scenes::Reset();
    std::string error;
    store_ = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store_) throw std::runtime_error(error);
    store_->SetInt("GamePlay_3", 1);
    platform::World::Options o;
    o.settings = store_.get();
    world_ = std::make_unique<platform::World>(o);
    if (!world_->LoadSceneNow("GamePlay_3", platform::LoadMode::Replace, &error)) throw std::runtime_error(error);
    for (int i = 0; i < 300 && world_->loadHistory().size() < 3; ++i) world_->RunFrame(kFrame);
    for (int i = 0; i < 90; ++i) world_->RunFrame(kFrame);  // the page gone, the first travellers out
    // A round that does not end while it is measured.
    if (platform::Object* ui = world_->FindByPath("UI")) {
      if (auto* timer = ui->GetComponent<levels::Timer>()) timer->timeRemaining = 1e6f;
    }
    left_ = Button("Canvas/Left");
    right_ = Button("Canvas/Right");
  }
  ~TerminalRound() {
    world_.reset();
    store_.reset();
    core::Scenes::Reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // One frame; every two seconds the worker turns round, so it keeps passing stations.
  void Frame() {
    if (++frames_ % 60 == 0) {
      (walkingRight_ ? right_ : left_)->Release();
      walkingRight_ = !walkingRight_;
      (walkingRight_ ? right_ : left_)->Press();
    }
    world_->RunFrame(kFrame);
  }

 private:
  levels::MoveButton* Button(const std::string& path) {
    platform::Object* o = world_->FindByPath(path);
    auto* b = o ? o->GetComponent<levels::MoveButton>() : nullptr;
    if (!b) throw std::runtime_error("no move button at " + path);
    return b;
  }
  fs::path folder_;
  std::unique_ptr<platform::SettingsStore> store_;
  std::unique_ptr<platform::World> world_;
  levels::MoveButton* left_ = nullptr;
  levels::MoveButton* right_ = nullptr;
  bool walkingRight_ = false;
  long frames_ = 0;
};

void BM_TerminalFrame(benchmark::State& state) {
  TerminalRound round;
  for (auto _ : state) round.Frame();
}
BENCHMARK(BM_TerminalFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
