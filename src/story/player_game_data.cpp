/*
 * Holds event names and flags in static memory in front of core::UserData, which stores the events
 * as a count plus one string per index. Load and Save move the whole event list, while flags set
 * here live only in catchBools and hide the stored value until that cache is cleared.
 */
#include "story/player_game_data.h"

#include "core/user_data.h"

namespace story {

int32_t PlayerGameData::EventsCount() { return core::UserData::GetInt("EventsCount", 0); }
void PlayerGameData::SetEventsCount(int32_t value) { core::UserData::SetInt("EventsCount", value); }
int32_t PlayerGameData::CurrentCheckPoint() { return core::UserData::GetInt("CurrentCheckPoint", 0); }
void PlayerGameData::SetCurrentCheckPoint(int32_t value) { core::UserData::SetInt("CurrentCheckPoint", value); }
int32_t PlayerGameData::CurrentEpisode() { return core::UserData::GetInt("CurrentEpisode", 0); }
void PlayerGameData::SetCurrentEpisode(int32_t value) { core::UserData::SetInt("CurrentEpisode", value); }

void PlayerGameData::LoadPlayer(const std::string& name) {
  // Cached flags win over stored ones, so the previous player's would answer for the new one if
  // they stayed.
  catchBools.clear();
  PlayerName = name;
  core::UserData::LoadUser(name);
}

void PlayerGameData::Load() {
  Events.clear();
  const int32_t count = EventsCount();
  for (int32_t i = 0; i < count; ++i) Events.push_back(core::UserData::GetString(EventKey(static_cast<size_t>(i)), ""));
}

void PlayerGameData::Save() {
  SetEventsCount(static_cast<int32_t>(Events.size()));
  // Saving three events after five leaves keys 3 and 4 behind; the smaller count keeps Load from
  // reading them.
  for (size_t i = 0; i < Events.size(); ++i) core::UserData::SetString(EventKey(i), Events[i]);
}

bool PlayerGameData::GetBool(const std::string& name) {
  for (const BoolCatch& c : catchBools) {
    if (c.Name == name) return c.Bool;
  }
  return core::UserData::GetBool(name, false);
}

void PlayerGameData::SetBool(const std::string& name, bool value) {
  for (BoolCatch& c : catchBools) {
    if (c.Name == name) {
      c.Bool = value;
      return;
    }
  }
  catchBools.push_back({name, value});
}

void PlayerGameData::ResetCacthes() {
  SetEventsCount(0);
  catchBools.clear();
  Events.clear();
}

}  // namespace story
