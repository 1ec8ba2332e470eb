/*
 * Looks up the current world's store anew on each call and passes the call on to it, so no pointer
 * is kept here and a change of world takes effect at once. With no store, the getters hand back
 * the caller's fallback without a log line, while setters and deletions end in LogDropped and
 * answer true.
 */
#include "core/settings_access.h"

#include "platform/log.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

namespace core::settings {
namespace {

// Without a store there is nothing to keep: the write counts as done, as it would be dropped
// inside a transaction too.
bool LogDropped(const std::string& what) {
  platform::Log("Settings: no settings store, dropped " + what);
  return true;
}

}  // namespace

platform::SettingsStore* Store() {
  platform::World* world = platform::World::Current();
  return world ? world->settings() : nullptr;
}

int32_t GetInt(const std::string& key, int32_t fallback) {
  auto* store = Store();
  return store ? store->GetInt(key, fallback) : fallback;
}

bool SetInt(const std::string& key, int32_t value) {
  if (auto* store = Store()) return store->SetInt(key, value);
  return LogDropped("write of " + key);
}

float GetFloat(const std::string& key, float fallback) {
  auto* store = Store();
  return store ? store->GetFloat(key, fallback) : fallback;
}

bool SetFloat(const std::string& key, float value) {
  if (auto* store = Store()) return store->SetFloat(key, value);
  return LogDropped("write of " + key);
}

std::string GetString(const std::string& key, const std::string& fallback) {
  auto* store = Store();
  return store ? store->GetString(key, fallback) : fallback;
}

bool SetString(const std::string& key, const std::string& value) {
  if (auto* store = Store()) return store->SetString(key, value);
  return LogDropped("write of " + key);
}

// The fallback takes the same integer form as a stored value: true becomes 1, comes back as 1 when
// the key is absent, and so passes the == 1 test.
bool GetBool(const std::string& key, bool fallback) { return GetInt(key, fallback ? 1 : 0) == 1; }

bool SetBool(const std::string& key, bool value) { return SetInt(key, value ? 1 : 0); }

// Store() may be null here; the null is handed on as it is.
platform::SettingsTransaction Transaction() { return platform::SettingsTransaction(Store()); }

// No store means no keys: the answer is false, with no log line.
bool HasKey(const std::string& key) {
  auto* store = Store();
  return store && store->HasKey(key);
}

bool DeleteKey(const std::string& key) {
  if (auto* store = Store()) return store->DeleteKey(key);
  return LogDropped("deletion of " + key);
}

bool DeleteAll() {
  if (auto* store = Store()) return store->DeleteAll();
  return LogDropped("deletion of every key");
}

}  // namespace core::settings
