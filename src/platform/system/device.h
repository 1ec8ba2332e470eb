#pragma once

// The device as the game's online services see it.

#include <string>

namespace platform {
class SettingsStore;
}

namespace platform::system {

// The app's version text ("0.1.0").
std::string AppVersion();

// An identifier of this device for the game backend's log-in: made once at random and kept in
// the save (so every save, a test's included, is a device of its own). Without a save, one made
// for this run.
std::string DeviceUniqueIdentifier(SettingsStore* settings);

}  // namespace platform::system
