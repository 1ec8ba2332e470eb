// How long one synced save write takes, over 20,000 writes, for three ways of keeping a save:
//   - the game's store (SQLite, WAL, full sync, journal copied back on a thread of its own);
//   - SQLite left to its own automatic checkpoint (every 1000 journal pages, inside the commit
//     that crosses them), same schema and sync level;
//   - the whole save written to a temporary file, synced, and renamed over the old one.
// Each reports p50, p99, p99.9 and the worst write, and which slow writes ran a checkpoint:
// a file layer under SQLite counts, per thread, the pages written into the main file (only a
// checkpoint writes there), so a write knows whether it copied the journal itself
// (`checkpoints_in_write`) or ran while the store's thread did (`beside_background`).
// The slowest writes of each run are listed on stderr with that mark.
//
// Run on the disk the game will use (tmpfs makes fsync free); KUCHEH_BENCH_DIR chooses the
// folder, the system's temporary folder by default.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 20000;
constexpr int kKeys = 300;  // a save the size of a played game: the coin balance among its flags
constexpr int kWritesPerFrame = 5;
constexpr auto kFrameGap = std::chrono::milliseconds(1);  // the rest of a frame, between bursts

// ---- A file layer that counts checkpoint writes ----

thread_local uint64_t t_mainFileWrites = 0;
std::atomic<uint64_t> g_mainFileWrites{0};

struct CountingFile {
  sqlite3_file base;
  bool mainFile;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* g_realVfs = nullptr;
sqlite3_io_methods g_methods;

CountingFile* AsCounting(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return AsCounting(f)->real(); }

int CountingWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (AsCounting(f)->mainFile) {
    ++t_mainFileWrites;
    g_mainFileWrites.fetch_add(1, std::memory_order_relaxed);
  }
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}

int CountingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* counting = AsCounting(file);
  counting->mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  counting->base.pMethods = nullptr;
  const int rc = g_realVfs->xOpen(g_realVfs, name, counting->real(), flags, outFlags);
  if (counting->real()->pMethods) {
    // Every method but xWrite passes straight through.
    static bool ready = false;
    if (!ready) {
      const sqlite3_io_methods* m = counting->real()->pMethods;
      g_methods = *m;
      g_methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
      g_methods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), d, n, o); };
      g_methods.xWrite = CountingWrite;
      g_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
      g_methods.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
      g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
      g_methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
      g_methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
      g_methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
      g_methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
      g_methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
      g_methods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
      if (m->iVersion >= 2) {
        g_methods.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), r, s, e, p); };
        g_methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
        g_methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        g_methods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
      }
      if (m->iVersion >= 3) {
        g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
        g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
      }
      ready = true;
    }
    counting->base.pMethods = &g_methods;
  }
  return rc;
}

// Puts the counting layer under every connection opened from now on, the store's included.
void InstallCountingFiles() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_realVfs = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs vfs = *g_realVfs;
  vfs.zName = "kucheh-counting";
  vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_realVfs->szOsFile;
  vfs.xOpen = CountingOpen;
  vfs.pAppData = nullptr;
  sqlite3_vfs_register(&vfs, 1);
}

// ---- Measuring ----

class BenchFolder {
 public:
  BenchFolder() {
    const char* chosen = std::getenv("KUCHEH_BENCH_DIR");
    const fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    std::string pattern = (base / "kucheh-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + base.string());
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Sample {
  double micros;
  bool checkpointHere;     // this write copied journal pages into the main file
  bool checkpointBeside;   // another thread did while it ran
};

uint64_t g_otherThreadsAtStart = 0;

// Times `write(serial)` kWrites times; `paced` leaves a frame's gap after every few writes.
std::vector<Sample> Measure(const std::function<void(int)>& write, bool paced,
                            const std::function<void()>& everyFrame = {}) {
  std::vector<Sample> samples;
  samples.reserve(kWrites);
  g_otherThreadsAtStart = g_mainFileWrites.load() - t_mainFileWrites;
  for (int serial = 0; serial < kWrites; ++serial) {
    const uint64_t here = t_mainFileWrites;
    const uint64_t all = g_mainFileWrites.load(std::memory_order_relaxed);
    const auto start = Clock::now();
    write(serial);
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const uint64_t hereNow = t_mainFileWrites - here;
    const uint64_t besideNow = g_mainFileWrites.load(std::memory_order_relaxed) - all - hereNow;
    samples.push_back({micros, hereNow > 0, besideNow > 0});
    if (paced && serial % kWritesPerFrame == kWritesPerFrame - 1) {
      if (everyFrame) everyFrame();
      std::this_thread::sleep_for(kFrameGap);
    }
  }
  return samples;
}

void Report(benchmark::State& state, const char* name, std::vector<Sample> samples) {
  std::vector<double> checkpointing;  // what the writes that copied the journal themselves took
  for (const Sample& s : samples) {
    if (s.checkpointHere) checkpointing.push_back(s.micros);
  }
  std::sort(checkpointing.begin(), checkpointing.end());
  const int inWrite = static_cast<int>(checkpointing.size());
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.micros < b.micros; });
  const auto at = [&](double fraction) { return samples[static_cast<size_t>(fraction * (samples.size() - 1))].micros; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["p99.9_us"] = at(0.999);
  state.counters["worst_us"] = samples.back().micros;
  state.counters["checkpoints_in_write"] = inWrite;
  // Pages the store's own thread copied into the main file over the whole run.
  state.counters["background_pages"] =
      static_cast<double>(g_mainFileWrites.load() - t_mainFileWrites - g_otherThreadsAtStart);
  if (!checkpointing.empty()) {
    state.counters["checkpoint_write_p50_us"] = checkpointing[checkpointing.size() / 2];
    state.counters["checkpoint_write_worst_us"] = checkpointing.back();
  }
  // The writes at or above p99.9: how many copied the journal themselves, how many ran beside
  // a background pass.
  const double slow = at(0.999);
  int slowHere = 0, slowBeside = 0, slowCount = 0;
  for (const Sample& s : samples) {
    if (s.micros < slow) continue;
    ++slowCount;
    slowHere += s.checkpointHere;
    slowBeside += s.checkpointBeside && !s.checkpointHere;
  }
  state.counters["slow_writes"] = slowCount;
  state.counters["slow_in_write"] = slowHere;
  state.counters["slow_beside_background"] = slowBeside;
  std::string line = std::string(name) + " slowest:";
  for (size_t i = 0; i < 8 && i < samples.size(); ++i) {
    const Sample& s = samples[samples.size() - 1 - i];
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %.0fus%s", s.micros,
                  s.checkpointHere ? "(checkpoint)" : s.checkpointBeside ? "(beside a pass)" : "");
    line += buffer;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Key(int serial) { return "-Flag" + std::to_string(serial % kKeys); }

// ---- The game's store ----

std::unique_ptr<platform::SettingsStore> OpenGameStore(const fs::path& path) {
  InstallCountingFiles();
  std::string error;
  auto store = platform::SettingsStore::Open(path, &error);
  if (!store) throw std::runtime_error(error);
  for (int i = 0; i < kKeys; ++i) store->SetInt(Key(i), -1);
  return store;
}

void GameStore(benchmark::State& state, const char* name, bool paced, bool checkpointEveryFrames) {
  BenchFolder folder;
  auto store = OpenGameStore(folder.path() / "settings.db");
  std::vector<Sample> samples;
  int frame = 0;
  for (auto _ : state) {
    samples = Measure([&](int serial) { store->SetInt(Key(serial), serial); }, paced, [&] {
      if (checkpointEveryFrames && ++frame % 30 == 0) store->Checkpoint();
    });
  }
  Report(state, name, std::move(samples));
}

void BM_GameStore_BackToBack(benchmark::State& state) { GameStore(state, "game store, back to back", false, false); }
void BM_GameStore_Paced(benchmark::State& state) { GameStore(state, "game store, paced", true, false); }
// Paced, with a Checkpoint() call every 30 frames as a frame loop could make.
void BM_GameStore_PacedWithFrameCheckpoints(benchmark::State& state) {
  GameStore(state, "game store, paced, Checkpoint() every 30 frames", true, true);
}

// ---- SQLite's own automatic checkpoint ----

struct SqliteSave {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;

  explicit SqliteSave(const fs::path& path) {
    InstallCountingFiles();
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA wal_autocheckpoint=1000");
    Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID");
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO settings(key, type, value) VALUES(?1, 'int', ?2) "
                           "ON CONFLICT(key) DO UPDATE SET type = 'int', value = ?2",
                           -1, &upsert, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(db));
    }
    for (int i = 0; i < kKeys; ++i) Set(Key(i), -1);
  }
  ~SqliteSave() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  void Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  }
  void Set(const std::string& key, int value) {
    sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
};

void SqliteAuto(benchmark::State& state, const char* name, bool paced) {
  BenchFolder folder;
  SqliteSave save(folder.path() / "settings.db");
  std::vector<Sample> samples;
  for (auto _ : state) samples = Measure([&](int serial) { save.Set(Key(serial), serial); }, paced);
  Report(state, name, std::move(samples));
}

void BM_SqliteAutoCheckpoint_BackToBack(benchmark::State& state) {
  SqliteAuto(state, "SQLite automatic checkpoint, back to back", false);
}
void BM_SqliteAutoCheckpoint_Paced(benchmark::State& state) { SqliteAuto(state, "SQLite automatic checkpoint, paced", true); }

// ---- A temporary file renamed over the save ----

class RenamedFileSave {
 public:
  explicit RenamedFileSave(fs::path folder) : folder_(std::move(folder)), values_(kKeys, -1) {}

  void Set(int key, int value) {
    values_[key] = value;
    std::string text;
    for (int i = 0; i < kKeys; ++i) text += Key(i) + "\tint\t" + std::to_string(values_[i]) + "\n";
    const fs::path temp = folder_ / "settings.tmp", save = folder_ / "settings.txt";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
      throw std::runtime_error("writing " + temp.string() + " failed");
    }
    ::close(fd);
    if (::rename(temp.c_str(), save.c_str()) != 0) throw std::runtime_error("rename failed");
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0) throw std::runtime_error("syncing " + folder_.string() + " failed");
    ::close(dir);
  }

 private:
  fs::path folder_;
  std::vector<int> values_;
};

void RenamedFile(benchmark::State& state, const char* name, bool paced) {
  BenchFolder folder;
  RenamedFileSave save(folder.path());
  std::vector<Sample> samples;
  for (auto _ : state) samples = Measure([&](int serial) { save.Set(serial % kKeys, serial); }, paced);
  Report(state, name, std::move(samples));
}

void BM_RenamedFile_BackToBack(benchmark::State& state) { RenamedFile(state, "renamed file, back to back", false); }
void BM_RenamedFile_Paced(benchmark::State& state) { RenamedFile(state, "renamed file, paced", true); }

// One iteration is the 20,000 writes.
BENCHMARK(BM_GameStore_BackToBack)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAutoCheckpoint_BackToBack)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenamedFile_BackToBack)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStore_Paced)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStore_PacedWithFrameCheckpoints)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAutoCheckpoint_Paced)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenamedFile_Paced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
