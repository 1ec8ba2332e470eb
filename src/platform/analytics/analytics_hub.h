#pragma once

// Holds the analytics service of a world. The backend connection may install its own when it
// starts; until then (and in every world that never installs one) the local service over the
// player's data folder is made on first use, so no event is lost to the order of start-up.

#include <memory>

#include "platform/analytics/analytics.h"
#include "platform/world.h"

namespace platform::analytics {

class AnalyticsHub : public EngineSystem {
 public:
  void Install(std::unique_ptr<AnalyticsService> service) { service_ = std::move(service); }
  AnalyticsService& Service();

  // The service of `world`; null when the world was made without engine systems.
  static AnalyticsService* Of(World& world);

 private:
  std::unique_ptr<AnalyticsService> service_;
};

}  // namespace platform::analytics
