#pragma once

// One player action, one stored change:
//
//   platform::SettingsTransaction change(store);
//   store->SetInt("-Coin", balance);
//   store->SetString("-CoinCheck", check);
//   if (!change.Commit()) { /* nothing was kept: memory is back as it was; tell the player */ }
//
// A transaction left without Commit (an early return, an exception) rolls back. With no store
// (a world without a save) there is nothing to keep and Commit answers true, as the writes are
// dropped the same way outside a transaction.

#include <utility>

#include "platform/settings/settings_store.h"

namespace platform {

class SettingsTransaction {
 public:
  explicit SettingsTransaction(SettingsStore* store) : store_(store) {
    if (store_) store_->BeginTransaction();
  }
  SettingsTransaction(SettingsTransaction&& other) noexcept : store_(std::exchange(other.store_, nullptr)) {}
  SettingsTransaction(const SettingsTransaction&) = delete;
  SettingsTransaction& operator=(const SettingsTransaction&) = delete;
  SettingsTransaction& operator=(SettingsTransaction&&) = delete;
  ~SettingsTransaction() { Rollback(); }

  // True when every write since the start is on disk (or there is no store).
  bool Commit() {
    SettingsStore* store = std::exchange(store_, nullptr);
    return !store || store->CommitTransaction();
  }
  void Rollback() {
    if (SettingsStore* store = std::exchange(store_, nullptr)) store->RollbackTransaction();
  }

 private:
  SettingsStore* store_;
};

}  // namespace platform
