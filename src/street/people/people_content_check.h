#pragma once

// What `kucheh validate` holds the street's people to: every person a zone's job names (a
// conversation's `Npc`, a purchase's `Item.Npc`) is the `Name` of a `Story_NPC` somewhere in
// the scenes and templates, and no two person templates share a name.

#include <set>
#include <string>
#include <vector>

#include "platform/json.h"

namespace street {

// The problems of one InteractivePoint entry (its JSON), given the names of the street's people.
std::vector<std::string> ZonePeopleProblems(const platform::Json& point, const std::set<std::string>& people);

}  // namespace street
