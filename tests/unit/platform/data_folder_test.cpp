/*
 * Checks which folder is chosen and created for user data, and that the settings path lies in it,
 * as XDG_DATA_HOME is set, unset, empty or relative. A scoped guard swaps each variable in and
 * puts the old state back, so the process environment ends as it began.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings/settings_store.h"
#include "settings_test_folder.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // A null value clears the variable, which differs from setting it to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because the pointer from getenv may not survive the change below.
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the guard.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsXdgDataHomeThenHomeAndCreatesTheFolder) {
  settings_test::TempFolder folder;
  const std::string xdg = (folder / "xdg").string();
  const std::string home = (folder / "home").string();
  struct Case {
    const char* name;
    const char* xdg;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"xdg set", xdg.c_str(), folder / "xdg" / "kucheh"},
      {"xdg unset", nullptr, folder / "home" / ".local" / "share" / "kucheh"},
      {"xdg empty", "", folder / "home" / ".local" / "share" / "kucheh"},
      {"xdg relative", "relative/data", folder / "home" / ".local" / "share" / "kucheh"},
  };
  ScopedEnv home_env("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg_env("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(platform::UserDataFolder(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    EXPECT_EQ(platform::DefaultSettingsPath(), c.expected / "settings.db");
  }
}

}  // namespace
