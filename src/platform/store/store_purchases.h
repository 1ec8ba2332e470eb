#pragma once

// Paying real money through an app store: what a store build provides for the shop's packs that
// are bought outright. The desktop build has no store, so it answers that nothing can be bought
// this way and the shop shows those packs as not sold here. A test installs a double of its own.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class StorePurchases {
 public:
  virtual ~StorePurchases() = default;
  // Whether this build can sell anything through a store.
  virtual bool Available() const = 0;
  // Asks the store to sell `product`; `done` hears true once it is paid, false when it is not
  // (cancelled, failed, no store). It may answer at once or in a later frame.
  virtual void Buy(const std::string& product, std::function<void(bool)> done) = 0;
};

// The purchases of this build: the installed one, else the desktop's, which has no store.
StorePurchases& Purchases();

// Installs `purchases` for as long as the returned handle lives (tests, a store build); the one
// before comes back when it goes.
class InstalledPurchases {
 public:
  explicit InstalledPurchases(std::unique_ptr<StorePurchases> purchases);
  ~InstalledPurchases();
  InstalledPurchases(const InstalledPurchases&) = delete;
  InstalledPurchases& operator=(const InstalledPurchases&) = delete;

 private:
  std::unique_ptr<StorePurchases> mine_;
  StorePurchases* before_;
};

}  // namespace platform
