#include "online/gifts/reward_category.h"

#include "text/persian_digits.h"

namespace online {

std::string RewardCategory::ItemLine(int item) const {
  std::string line = textFormat;
  // The gift's amount is written into the Persian line, so in Persian digits.
  const std::string number = text::InPersianDigits(std::to_string(item));
  for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + number.size())) {
    line.replace(at, 3, number);
  }
  return line;
}

}  // namespace online
