/*
 * Supplies the version text and a random 32-digit hexadecimal device identifier, read from the
 * settings store or made and stored there.
 */
#include "platform/system/device.h"

#include <random>

#include "platform/settings/settings_store.h"

namespace platform::system {

namespace {
constexpr const char* kDeviceIdKey = "platform.DeviceUniqueIdentifier";

std::string NewIdentifier() {
  std::random_device source;
  // Two draws fill the 64-bit seed: the first is shifted into the upper half, the second fills the
  // lower.
  std::mt19937_64 random{(static_cast<uint64_t>(source()) << 32) ^ source()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id += kHex[random() % 16];
  return id;
}
}  // namespace

std::string AppVersion() { return KUCHEH_VERSION; }

std::string DeviceUniqueIdentifier(SettingsStore* settings) {
  // Static, so calls without a store get the same identifier throughout the process.
  static const std::string runIdentifier = NewIdentifier();
  if (!settings) return runIdentifier;
  std::string id = settings->GetString(kDeviceIdKey, "");
  if (id.empty()) {
    id = NewIdentifier();
    settings->SetString(kDeviceIdKey, id);
  }
  return id;
}

}  // namespace platform::system
