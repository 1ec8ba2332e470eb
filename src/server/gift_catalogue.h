#pragma once

// The gift codes kucheh-server gives for, from `gifts.json` in its data folder (served from
// the records once imported, stored_content.h):
//
//   {"codes": {"1404": {"uses": 3, "usesPerPlayer": 1, "gifts": [{"kind": "coins", "amount": 500, "reason": "..."}]}}}
//
// - a code is 1 to 40 of the keypad's characters (digits, "*" and "#"): what a player can dial;
// - "uses" is how many answers the code gives in all, over every player (1 when absent);
// - "usesPerPlayer" is how many of them one player gets (1 when absent), counted for a dial
//   that names its player;
// - a gift's "kind" is one the game can grant: "coins" or "gems", with a whole "amount" from 1
//   to 1,000,000, or "worker" with "worker": 0 or 1, the offline worker it hires; its "reason" is the text the player reads (Persian in reading order; lines
//   apart by "\n", none of them empty or beginning with "---", which would end the gift early).
// A code may list more gifts than an answer holds; the answer carries the first ten.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct CatalogueGift {
  int category = 0;  // the answer's category number of its kind
  int amount = 0;
  std::string reason;
};

struct GiftCode {
  int uses = 1;
  int usesPerPlayer = 1;
  std::vector<CatalogueGift> gifts;
};

using GiftCatalogue = std::map<std::string, GiftCode>;

// The catalogue in `text`; nothing with `error` (naming `what` and the code) when broken.
std::optional<GiftCatalogue> ReadGiftCatalogue(const std::string& text, const std::string& what, std::string* error);
bool IsGiftCode(const std::string& text);

// The answer for the first ten gifts of `gifts`, in the line format the game reads.
std::string GiftAnswerText(const std::vector<CatalogueGift>& gifts);

}  // namespace server
