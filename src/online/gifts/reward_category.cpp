/*
 * Fills each {0} of an item line, searching on after the inserted number so it is never rescanned.
 */
#include "online/gifts/reward_category.h"

namespace online {

std::string RewardCategory::ItemLine(int item) const {
  std::string line = textFormat;
  const std::string number = std::to_string(item);
  for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + number.size())) {
    line.replace(at, 3, number);
  }
  return line;
}

}  // namespace online
