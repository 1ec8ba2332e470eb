#pragma once

// A coin balance registered as the main manager's coin service for as long as it lives, for
// tests of what spends coins without the whole coin system.

#include <cstdint>
#include <functional>

#include "core/story_hooks.h"

namespace testsupport {

class Wallet : public core::CoinService {
 public:
  explicit Wallet(int32_t coins) : coins(coins) { core::StoryHooks::RegisterCoins(this); }
  ~Wallet() override { core::StoryHooks::UnregisterCoins(this); }
  void UseCoin(int32_t coin, bool, std::function<void(bool)> onResult) override {
    const bool paid = coin <= coins;
    if (paid) coins -= coin;
    onResult(paid);
  }
  bool AddCoin(int32_t coin, bool) override {
    coins += coin;
    return true;
  }
  int32_t coins;
};

}  // namespace testsupport
