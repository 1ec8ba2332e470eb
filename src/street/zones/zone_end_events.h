#pragma once

// How the end events of zone jobs are named, so the story's triggers can rely on them: a
// purchase ends with "buy_" + the item's name, a conversation with the conversation asset's name
// + "_end", both lower-cased as every authored event name is ("Bread" ends with "buy_bread").
// `kucheh validate` holds every zone of the scenes and templates to this.

#include <string>
#include <vector>

#include "platform/json.h"

namespace street {

// The conventional end event of a purchase of `itemName`, and of playing `conversation` (an
// asset path such as "conversations/Ep1_JavadCounter").
std::string BuyEndEvent(const std::string& itemName);
std::string ConversationEndEvent(const std::string& conversation);

// What breaks the conventions in an authored InteractivePoint (its scene JSON), one line each,
// "Jobs[i]: why".
std::vector<std::string> ZoneEndEventProblems(const platform::Json& point);

}  // namespace street
