// How long one synced save write takes, and the longest a frame waits on one while the journal
// is being checkpointed. Run on the disk the game will use: tmpfs makes fsync free.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 5000;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "kucheh-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path Store() const { return path_ / "settings.db"; }

 private:
  fs::path path_;
};

// Bytes 12-15 of the journal header count its restarts, each one after a complete checkpoint.
uint32_t JournalRestarts(const fs::path& store) {
  std::ifstream in(store.string() + "-wal", std::ios::binary);
  unsigned char bytes[16] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
  return (uint32_t{bytes[12]} << 24) | (uint32_t{bytes[13]} << 16) | (uint32_t{bytes[14]} << 8) |
         uint32_t{bytes[15]};
}

std::unique_ptr<platform::SettingsStore> OpenStore(const fs::path& path) {
  std::string error;
  auto store = platform::SettingsStore::Open(path, &error);
  if (!store) throw std::runtime_error(error);
  // A save the size of a played game: the coin balance among a few hundred flags.
  for (int i = 0; i < 300; ++i) store->SetInt("-Flag" + std::to_string(i), i);
  return store;
}

void Report(benchmark::State& state, std::vector<double> micros, uint32_t restarts) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["worst_us"] = micros.back();
  state.counters["journal_restarts"] = restarts;
}

// Back-to-back writes: the worst case for the checkpointing, which never sees an idle moment.
void BM_SettingsWriteBackToBack(benchmark::State& state) {
  BenchFolder folder;
  auto store = OpenStore(folder.Store());
  const uint32_t restarts_before = JournalRestarts(folder.Store());
  std::vector<double> micros;
  micros.reserve(kWrites);
  int32_t coin = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    store->SetInt("-Coin", ++coin);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, std::move(micros), JournalRestarts(folder.Store()) - restarts_before);
}
BENCHMARK(BM_SettingsWriteBackToBack)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// The frame stall: a frame saves a handful of keys, then renders (a sleep here), and the frame
// loop calls Checkpoint() every 30 frames.
void BM_SettingsFrameStall(benchmark::State& state) {
  constexpr int kWritesPerFrame = 5;
  constexpr int kFramesPerCheckpoint = 30;
  const auto render = std::chrono::microseconds(state.range(0));
  BenchFolder folder;
  auto store = OpenStore(folder.Store());
  const uint32_t restarts_before = JournalRestarts(folder.Store());
  std::vector<double> micros;
  micros.reserve(kWrites);
  int frame = 0;
  int32_t serial = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWritesPerFrame; ++i) {
      const auto start = Clock::now();
      ++serial;
      store->SetInt("-Flag" + std::to_string(serial % 300), serial);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (++frame % kFramesPerCheckpoint == 0) store->Checkpoint();
    std::this_thread::sleep_for(render);
  }
  Report(state, std::move(micros), JournalRestarts(folder.Store()) - restarts_before);
}
BENCHMARK(BM_SettingsFrameStall)
    ->Arg(2000)
    ->Iterations(kWrites / 5)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("render_us");

}  // namespace

BENCHMARK_MAIN();
