/*
 * Forwards game code's reads, writes and deletions to the current world's settings store. The
 * store is looked up on every call, so a change of world takes effect with the next call and no
 * pointer is held that could outlive its world. Booleans go through the integer functions and so
 * share their fallback and their logging.
 */
#include "core/settings_access.h"

#include "platform/log.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

namespace core::settings {
namespace {

void LogDropped(const std::string& what) {
  platform::Log("Settings: no settings store, dropped " + what);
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

void SetInt(const std::string& key, int32_t value) {
  if (auto* store = Store()) {
    store->SetInt(key, value);
  } else {
    LogDropped("write of " + key);
  }
}

float GetFloat(const std::string& key, float fallback) {
  auto* store = Store();
  return store ? store->GetFloat(key, fallback) : fallback;
}

void SetFloat(const std::string& key, float value) {
  if (auto* store = Store()) {
    store->SetFloat(key, value);
  } else {
    LogDropped("write of " + key);
  }
}

std::string GetString(const std::string& key, const std::string& fallback) {
  auto* store = Store();
  return store ? store->GetString(key, fallback) : fallback;
}

void SetString(const std::string& key, const std::string& value) {
  if (auto* store = Store()) {
    store->SetString(key, value);
  } else {
    LogDropped("write of " + key);
  }
}

// The fallback travels as 1 or 0, so an absent key or a missing store still yields the caller's
// choice. A stored 2 reads as false even when the fallback is true.
bool GetBool(const std::string& key, bool fallback) { return GetInt(key, fallback ? 1 : 0) == 1; }

void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

// Without a store this answers false and logs nothing, so a caller cannot tell that case from an
// absent key.
bool HasKey(const std::string& key) {
  auto* store = Store();
  return store && store->HasKey(key);
}

void DeleteKey(const std::string& key) {
  if (auto* store = Store()) {
    store->DeleteKey(key);
  } else {
    LogDropped("deletion of " + key);
  }
}

void DeleteAll() {
  if (auto* store = Store()) {
    store->DeleteAll();
  } else {
    LogDropped("deletion of every key");
  }
}

}  // namespace core::settings
