/*
 * Draws a treatment's pay and supplies the treatment names in enum order.
 */
#include "levels/laundry/laundry_actions.h"

namespace levels {

KUCHEH_COMPONENT(LaundryActions);

int32_t LaundryActions::ActionProperties::DrawCoins(platform::Random& random) const {
  // Amounts of 2 and 4 give 10 to 19, not just multiples of 5.
  return random.Range(5 * minCoinAmount, 5 * maxCoinAmount);
}

}  // namespace levels

std::span<const char* const> platform::EnumNames<levels::LaundryActionType>::Get() {
  static const char* const names[] = {"sew", "dryClean", "wash", "none"};
  return names;
}
