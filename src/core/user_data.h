#pragma once

// The saved-state facade most game code goes through. Every key is stored as
// user name + "-" + key, where the user name lives in the save under the bare key
// "UD-UserName". Nothing sets a user name in practice, so stored keys begin with "-" (the
// coin balance is "-Coin"); existing saves depend on exactly this form.
//
// The user name is read from the save on every call, never cached, so a new name takes
// effect on the next call. Without a settings store, reads give the default and writes are
// dropped with a log line (see settings_access.h).

#include <cstdint>
#include <string>

namespace platform {
class SettingsStore;
}

namespace core {

class UserData {
 public:
  UserData() = delete;

  static std::string UserName();
  static bool SetUserName(const std::string& name);
  // Same as SetUserName; kept because the player loader calls it by this name.
  static bool LoadUser(const std::string& userName);

  static bool SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static bool SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static bool SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue);
  // Stored as integer 1 or 0; any stored integer other than 1 reads as false.
  static bool SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static bool HasKey(const std::string& key);

  // The key as stored in the save: user name + "-" + key.
  static std::string EffectiveKey(const std::string& key);
  // The same in a given store (for tools that edit a save with no game running).
  static std::string EffectiveKeyIn(const platform::SettingsStore& store, const std::string& key);

 private:
  static constexpr const char* kUserNameKey = "UD-UserName";
};

}  // namespace core
