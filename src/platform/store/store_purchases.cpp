/*
 * Keeps one process-wide pointer to the installed store, which Purchases() reads on each call,
 * falling back to a store that refuses every purchase.
 */
#include "platform/store/store_purchases.h"

#include "platform/log.h"

namespace platform {

namespace {

class NoStore : public StorePurchases {
 public:
  bool Available() const override { return false; }
  void Buy(const std::string& product, std::function<void(bool)> done) override {
    Log("store: \"" + product + "\" cannot be bought on this platform (no app store)");
    if (done) done(false);
  }
};

StorePurchases*& InstalledStore() {
  static StorePurchases* installed = nullptr;
  return installed;
}

}  // namespace

StorePurchases& Purchases() {
  static NoStore none;
  StorePurchases* installed = InstalledStore();
  return installed ? *installed : none;
}

InstalledPurchases::InstalledPurchases(std::unique_ptr<StorePurchases> purchases)
    : mine_(std::move(purchases)), before_(InstalledStore()) {
  InstalledStore() = mine_.get();
}

// Handles must go in reverse order of their making, since each restores what it found. `mine_` is
// destroyed after this body, when the pointer has already moved off it.
InstalledPurchases::~InstalledPurchases() { InstalledStore() = before_; }

}  // namespace platform
