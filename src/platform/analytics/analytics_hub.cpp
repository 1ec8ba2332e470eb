/*
 * Creates the local analytics service on first request if none is installed, and finds a world's
 * service through its hub, or null without one.
 */
#include "platform/analytics/analytics_hub.h"

#include "platform/analytics/local_analytics.h"

namespace platform::analytics {

KUCHEH_ENGINE_SYSTEM(AnalyticsHub, 90);

AnalyticsService& AnalyticsHub::Service() {
  if (!service_) service_ = std::make_unique<LocalAnalytics>(LocalAnalytics::DefaultOptions());
  return *service_;
}

AnalyticsService* AnalyticsHub::Of(World& world) {
  auto* hub = world.FindSystem<AnalyticsHub>();
  return hub ? &hub->Service() : nullptr;
}

}  // namespace platform::analytics
