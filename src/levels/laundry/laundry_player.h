#pragma once

// The laundry's worker: the worker of every level, under the laundry's own name.

#include "levels/player.h"

namespace levels {

class LaundryPlayer : public Player {
 public:
  static void Describe(platform::TypeBuilder<LaundryPlayer>& t) { DescribeBase(t); }
};

}  // namespace levels
