#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/settings/settings_store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Services and some sandboxes run without HOME; the password database still knows it.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

fs::path UserDataFolder() {
  fs::path base;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const std::string home = HomeFolder(); !home.empty()) {
    base = fs::path(home) / ".local" / "share";
  } else {
    std::error_code ec;
    base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
  }
  const fs::path folder = base / "kucheh";
  // Failing here is not fatal: opening the save in it reports the reason on its own.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

fs::path DefaultSettingsPath() { return UserDataFolder() / "settings.db"; }

}  // namespace platform
