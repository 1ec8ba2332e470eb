#pragma once

// The save as the game code sees it: the settings store of the current world, by bare key.
//
// A world without a store (a tool, a test that does not need the save) must not crash the
// game code that remembers things: reads then give the caller's default, and writes and
// deletions are dropped with one log line each, so a missing save shows up in the log instead
// of as lost progress nobody noticed.
//
// Writes answer whether the value was kept (a refused write is also reported by the store's
// OnWriteFailed, which puts a notice on screen); a write inside a transaction answers true and
// the transaction's commit tells.
//
// Booleans use the save's one encoding: stored as integer 1 or 0, read as true only when the
// stored integer is exactly 1 (an absent key reads as the caller's default).

#include <cstdint>
#include <string>

#include "platform/settings/settings_transaction.h"

namespace core::settings {

// The current world's store, or null when there is no world or it has no store.
platform::SettingsStore* Store();

int32_t GetInt(const std::string& key, int32_t fallback);
bool SetInt(const std::string& key, int32_t value);
float GetFloat(const std::string& key, float fallback);
bool SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, const std::string& fallback);
bool SetString(const std::string& key, const std::string& value);
bool GetBool(const std::string& key, bool fallback);
bool SetBool(const std::string& key, bool value);

// One stored change for an action that writes several values (settings_transaction.h).
platform::SettingsTransaction Transaction();

bool HasKey(const std::string& key);
bool DeleteKey(const std::string& key);
bool DeleteAll();

}  // namespace core::settings
