#pragma once

// One gift of a gift answer: what kind (the category number), how much or which (the item
// number) and why, in the player's words.

#include <cstdint>
#include <string>

namespace online {

struct GiftStruct {
  int CategoryID = 0;
  int ItemID = 0;
  std::string Reason;
  bool isFull = false;  // the slot holds a gift

  GiftStruct() = default;
  GiftStruct(int categoryID, int itemID, std::string reason)
      : CategoryID(categoryID), ItemID(itemID), Reason(std::move(reason)), isFull(true) {}
  bool operator==(const GiftStruct&) const = default;
};

}  // namespace online
