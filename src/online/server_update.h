#pragma once

// Whether this build should be updated, by the versions the remote configuration publishes:
// "ForceUV" (below it the update is forced; remembered in the save as the last forced version,
// so it stays forced while the configuration cannot be read) and "AvailableUV" (the newest).
//
// Versions are dot-separated whole numbers ("1.4.2"). Missing parts count as 0, so 1.2 and
// 1.2.0 are the same version and 1.2.1 is higher than both. A version that is empty or has a
// part that is not a whole number (letters, a sign, spaces, an empty part, one too large) is
// unreadable: it is never higher than anything, so it offers no update.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace online {

class ServerUpdate {
 public:
  static constexpr const char* kLastForceKey = "GameLastForceVersion";

  static void CheckUpdates(std::function<void(bool haveUpdate, bool force)> result);
  static bool NewIsHigher(const std::string& currentV, const std::string& serverV);
  // The version's parts; nothing when it is unreadable.
  static std::optional<std::vector<int64_t>> GetNumbers(const std::string& version);

  static std::string LastForce();
};

}  // namespace online
