/*
 * Draws a package's pay and supplies the names of the package kinds.
 */
#include "levels/items.h"

namespace levels {

KUCHEH_COMPONENT(Items);

int32_t ItemProperties::DrawCoins(platform::Random& random) const {
  return random.Range(5 * minCoinAmount, 5 * maxCoinAmount);
}

}  // namespace levels

std::span<const char* const> platform::EnumNames<levels::ItemType>::Get() {
  // Listed by enum value, so the order here must follow ItemType.
  static const char* const names[] = {"type1", "type2", "type3", "unknown", "suspicious", "repair", "none"};
  return names;
}
