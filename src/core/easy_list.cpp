/*
 * Keeps a working list of identifiers in step with the settings store. Load rebuilds Teams from
 * the saved names followed by the authored extras, AddTeam appends and saves, and IsEasy searches
 * memory only, so it needs Load to have run.
 */
#include "core/easy_list.h"

#include <algorithm>

#include "core/settings_access.h"

namespace core {
namespace {

constexpr const char* kCountKey = "EasyListC";

std::string NameKey(int index) { return "EL-" + std::to_string(index); }

}  // namespace

KUCHEH_COMPONENT(EasyList);


int EasyList::Count() { return settings::GetInt(kCountKey, 0); }

void EasyList::SetCount(int count) { settings::SetInt(kCountKey, count); }

// A key that was never written reads as an empty name.
std::string EasyList::GetName(int index) { return settings::GetString(NameKey(index), ""); }

void EasyList::SetName(int index, const std::string& name) { settings::SetString(NameKey(index), name); }

void EasyList::OnCreated() { Claim(); }

void EasyList::OnStarted() { Load(); }

void EasyList::Load() {
  Teams.clear();
  const int count = Count();
  for (int i = 0; i < count; ++i) Teams.push_back(GetName(i));
  Teams.insert(Teams.end(), AdditionalTeams.begin(), AdditionalTeams.end());
}

// Keys above the new count are left as they are: the count alone decides what is read back.
void EasyList::Save() {
  SetCount(static_cast<int>(Teams.size()));
  for (size_t i = 0; i < Teams.size(); ++i) SetName(static_cast<int>(i), Teams[i]);
}

// Duplicates are accepted and saved; they do not change what IsEasy answers.
void EasyList::AddTeam(const std::string& id) {
  Teams.push_back(id);
  Save();
  // Comes last, so listeners find both Teams and the save up to date.
  if (OnAddTeam.HasConnections()) OnAddTeam.Raise();
}

bool EasyList::IsEasy(const std::string& id) const {
  return std::find(Teams.begin(), Teams.end(), id) != Teams.end();
}

}  // namespace core
