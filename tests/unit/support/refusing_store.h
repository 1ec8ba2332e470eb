#pragma once

// A save on a disk that fills up: over a real store, it answers every write and every change as
// the store does when the disk refuses them (nothing changes in memory, OnWriteFailed is raised,
// a refused transaction is rolled back and OnRolledBack raised), from the moment `full` is set.
// Reads come from the real store below.

#include <memory>
#include <string>

#include "platform/settings/settings_store.h"

namespace testsupport {

class RefusingStore final : public platform::SettingsStore {
 public:
  explicit RefusingStore(platform::SettingsStore& inner) : inner_(inner) {
    failed_ = inner_.OnWriteFailed.Connect([this](const std::string& line) { OnWriteFailed.Raise(line); });
    rolledBack_ = inner_.OnRolledBack.Connect([this] { OnRolledBack.Raise(); });
  }
  ~RefusingStore() override {
    failed_.Disconnect();
    rolledBack_.Disconnect();
  }

  bool full = false;
  int refusals = 0;

  bool SetInt(const std::string& key, int32_t value) override { return Refused(key) ? false : inner_.SetInt(key, value); }
  bool SetFloat(const std::string& key, float value) override {
    return Refused(key) ? false : inner_.SetFloat(key, value);
  }
  bool SetString(const std::string& key, const std::string& value) override {
    return Refused(key) ? false : inner_.SetString(key, value);
  }
  int32_t GetInt(const std::string& key, int32_t fallback) const override { return inner_.GetInt(key, fallback); }
  float GetFloat(const std::string& key, float fallback) const override { return inner_.GetFloat(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return inner_.GetString(key, fallback);
  }
  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  bool DeleteKey(const std::string& key) override { return Refused(key) ? false : inner_.DeleteKey(key); }
  bool DeleteAll() override { return Refused("every key") ? false : inner_.DeleteAll(); }
  void BeginTransaction() override {
    ++depth_;
    inner_.BeginTransaction();
  }
  bool CommitTransaction() override {
    if (--depth_ > 0 || !full) return inner_.CommitTransaction();
    ++refusals;
    inner_.RollbackTransaction();
    OnWriteFailed.Raise("settings: could not save a change (disk full)");
    return false;
  }
  void RollbackTransaction() override {
    --depth_;
    inner_.RollbackTransaction();
  }
  bool InTransaction() const override { return inner_.InTransaction(); }
  std::vector<Entry> List() const override { return inner_.List(); }
  void Checkpoint() override { inner_.Checkpoint(); }
  const std::filesystem::path& Path() const override { return inner_.Path(); }

 private:
  // Outside a transaction a refused write changes nothing; inside one it is kept back for the
  // commit, which refuses the whole change.
  bool Refused(const std::string& key) {
    if (!full || depth_ > 0) return false;
    ++refusals;
    OnWriteFailed.Raise("settings: could not save \"" + key + "\" (disk full)");
    return true;
  }

  platform::SettingsStore& inner_;
  platform::Connection failed_;
  platform::Connection rolledBack_;
  int depth_ = 0;
};

}  // namespace testsupport
