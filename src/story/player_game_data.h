#pragma once

// An older store of event lists and flags that the game no longer calls; kept because saves
// from that time hold its keys ("EventsCount", "EventSystem_E<i>_Name", ...).

#include <cstdint>
#include <string>
#include <vector>

namespace story {

class PlayerGameData {
 public:
  struct BoolCatch {
    std::string Name;
    bool Bool = false;
  };

  PlayerGameData() = delete;

  static inline std::string PlayerName;
  static inline std::vector<std::string> Events;
  static inline std::vector<std::string> InventoryItems;
  static inline std::vector<BoolCatch> catchBools;

  static int32_t EventsCount();
  static void SetEventsCount(int32_t value);
  static int32_t CurrentCheckPoint();
  static void SetCurrentCheckPoint(int32_t value);
  static int32_t CurrentEpisode();
  static void SetCurrentEpisode(int32_t value);

  static void LoadPlayer(const std::string& name);
  static void Load();
  static void Save();
  // The cached value when there is one, else the save's.
  static bool GetBool(const std::string& name);
  // Caches only; the save is not written.
  static void SetBool(const std::string& name, bool value);
  static void ResetCacthes();

  static std::string EventKey(size_t index) { return "EventSystem_E" + std::to_string(index) + "_Name"; }
};

}  // namespace story
