// Kills a writing process at random moments and checks that every write it finished is kept.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/settings/settings_store.h"
#include "settings_test_folder.h"

namespace {

using platform::SettingsStore;
using Type = SettingsStore::ValueType;

constexpr int kRounds = 30;
constexpr uint32_t kKeys = 40;

struct Written {
  Type type;
  int32_t int_value = 0;
  float float_value = 0;
  std::string string_value;
};

std::string KeyFor(uint32_t n) { return "-Crash" + std::to_string(n % kKeys); }

// Each round writes values of its own, and a key's type changes from write to write.
Written ValueFor(int round, uint32_t n) {
  const auto serial = static_cast<int32_t>(round * 100000 + static_cast<int32_t>(n));
  switch ((n + static_cast<uint32_t>(round)) % 3) {
    case 0: return {Type::Int, serial, 0, ""};
    case 1: return {Type::Float, 0, static_cast<float>(serial) + 0.25f, ""};
    default: return {Type::String, 0, 0, "r" + std::to_string(serial) + std::string(n % 300, '.')};
  }
}

void Apply(SettingsStore& store, const std::string& key, const Written& w) {
  switch (w.type) {
    case Type::Int: store.SetInt(key, w.int_value); break;
    case Type::Float: store.SetFloat(key, w.float_value); break;
    case Type::String: store.SetString(key, w.string_value); break;
  }
}

bool Holds(const SettingsStore& store, const std::string& key, const Written& w) {
  if (!store.HasKey(key)) return false;
  switch (w.type) {
    case Type::Int: return store.GetInt(key, ~w.int_value) == w.int_value;
    case Type::Float:
      return std::bit_cast<uint32_t>(store.GetFloat(key, -1.0f)) ==
             std::bit_cast<uint32_t>(w.float_value);
    case Type::String: return store.GetString(key, w.string_value + "?") == w.string_value;
  }
  return false;
}

// The child: writes forever and reports the number of every write that has returned.
[[noreturn]] void RunWriter(const std::filesystem::path& path, int round, int report_fd) {
  std::string error;
  auto store = SettingsStore::Open(path, &error);
  if (!store) ::_exit(3);
  for (uint32_t n = 0;; ++n) {
    Apply(*store, KeyFor(n), ValueFor(round, n));
    if (n % 37 == 36) store->Checkpoint();  // so that kills also land in background passes
    if (::write(report_fd, &n, sizeof n) != sizeof n) ::_exit(4);
  }
}

// What a key may hold: the last reported write, or, for the write that was under way at the
// kill, either it or whatever the key held before.
struct Allowed {
  bool may_be_absent = true;
  std::vector<Written> values;
};

TEST(SettingsStoreCrash, EveryReturnedWriteSurvivesSigkill) {
  settings_test::TempFolder folder;
  const auto path = folder / "settings.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::map<std::string, Allowed> allowed;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunWriter(path, round, fds[1]);
    }
    ::close(fds[1]);

    // Kill after a random number of writes plus a random part of the next one; a target of
    // zero with no delay often lands inside Open itself.
    const auto target = std::uniform_int_distribution<int>(0, 150)(rng);
    const auto delay_us = std::uniform_int_distribution<int>(0, 1500)(rng);
    std::vector<uint32_t> reported;
    uint32_t n = 0;
    while (static_cast<int>(reported.size()) < target && ::read(fds[0], &n, sizeof n) == sizeof n) {
      reported.push_back(n);
    }
    ::usleep(static_cast<useconds_t>(delay_us));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &n, sizeof n) == sizeof n) reported.push_back(n);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own with status " << status;

    for (std::size_t i = 0; i < reported.size(); ++i) {
      ASSERT_EQ(reported[i], i) << "reports arrive in order";
      allowed[KeyFor(reported[i])] = Allowed{false, {ValueFor(round, reported[i])}};
    }
    const auto in_flight = static_cast<uint32_t>(reported.size());
    allowed[KeyFor(in_flight)].values.push_back(ValueFor(round, in_flight));
  }

  EXPECT_EQ(platform::CheckSettingsFileIntegrity(path), "ok");
  std::string error;
  auto store = SettingsStore::Open(path, &error);
  ASSERT_NE(store, nullptr) << error;
  for (const auto& [key, allow] : allowed) {
    bool ok = allow.may_be_absent && !store->HasKey(key);
    for (const Written& w : allow.values) ok = ok || Holds(*store, key, w);
    EXPECT_TRUE(ok) << key << " lost its last returned write";
  }
  for (const auto& entry : store->List()) {
    EXPECT_TRUE(allowed.contains(entry.key)) << "unexpected key " << entry.key;
  }
}

}  // namespace
