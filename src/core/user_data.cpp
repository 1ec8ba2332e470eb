/*
 * Turns each caller's key into the stored key and hands it to core::settings, which deals with a
 * missing store. A value call therefore makes two lookups in the save, first the user name and
 * then the value itself.
 */
#include "core/user_data.h"

#include "core/settings_access.h"
#include "platform/settings/settings_store.h"

namespace core {

std::string UserData::UserName() { return settings::GetString(kUserNameKey, ""); }

// Stored under the bare key, since the prefix is itself built from this value. Changing the name
// moves nothing: with the name "b", values saved as "a-Coin" stay there and "b-Coin" is read
// instead.
bool UserData::SetUserName(const std::string& name) { return settings::SetString(kUserNameKey, name); }

bool UserData::LoadUser(const std::string& userName) { return SetUserName(userName); }

std::string UserData::EffectiveKey(const std::string& key) { return UserName() + "-" + key; }

// Reads the name from the given store and not from the current world's. The form must stay the
// same as in EffectiveKey, or the two would address different entries.
std::string UserData::EffectiveKeyIn(const platform::SettingsStore& store, const std::string& key) {
  return store.GetString(kUserNameKey, "") + "-" + key;
}

bool UserData::SetString(const std::string& key, const std::string& value) {
  return settings::SetString(EffectiveKey(key), value);
}

std::string UserData::GetString(const std::string& key, const std::string& defaultValue) {
  return settings::GetString(EffectiveKey(key), defaultValue);
}

bool UserData::SetInt(const std::string& key, int32_t value) { return settings::SetInt(EffectiveKey(key), value); }

int32_t UserData::GetInt(const std::string& key, int32_t defaultValue) {
  return settings::GetInt(EffectiveKey(key), defaultValue);
}

bool UserData::SetFloat(const std::string& key, float value) { return settings::SetFloat(EffectiveKey(key), value); }

float UserData::GetFloat(const std::string& key, float defaultValue) {
  return settings::GetFloat(EffectiveKey(key), defaultValue);
}

bool UserData::SetBool(const std::string& key, bool value) { return settings::SetBool(EffectiveKey(key), value); }

bool UserData::GetBool(const std::string& key, bool defaultValue) {
  return settings::GetBool(EffectiveKey(key), defaultValue);
}

bool UserData::HasKey(const std::string& key) { return settings::HasKey(EffectiveKey(key)); }

}  // namespace core
