#pragma once

// The analytics service as the game sees it: four kinds of event and the remote configuration
// values. The game reports through online::EventCollector; the backend connection reads the
// configuration. Implementations live beside this header (local_analytics.h).

#include <optional>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace platform::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Undefined, FailedShow, RewardReceived, Request };
enum class AdType { RewardedVideo, Interstitial };

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::vector<std::string> parts;  // outermost first (episode, then checkpoint)
};

struct ResourceEvent {
  ResourceFlow flow = ResourceFlow::Source;
  std::string currency;
  float amount = 0;
  std::string itemType;
  std::string itemId;
};

struct AdEvent {
  AdAction action = AdAction::Undefined;
  AdType adType = AdType::RewardedVideo;
  std::string sdkName;
  std::string placement;
};

struct DesignEvent {
  std::string id;  // "Group:Detail"
  std::optional<float> value;
};

// Names as they are written in event records.
const char* Name(ProgressionStatus status);
const char* Name(ResourceFlow flow);
const char* Name(AdAction action);
const char* Name(AdType type);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Each call records one event and returns at once; nothing here waits for the network.
  virtual void Progression(const ProgressionEvent& event) = 0;
  virtual void Resource(const ResourceEvent& event) = 0;
  virtual void Ad(const AdEvent& event) = 0;
  virtual void Design(const DesignEvent& event) = 0;

  // Starts the service for a run: the backend connection calls it once it finds the services
  // answering. The local service then fetches the remote configuration.
  virtual void Initialise(World& /*world*/) {}

  // A remote configuration value as text; nothing when it is not configured.
  virtual std::optional<std::string> RemoteValue(const std::string& key) const = 0;

  std::string RemoteValue(const std::string& key, const std::string& fallback) const {
    return RemoteValue(key).value_or(fallback);
  }
};

}  // namespace platform::analytics
