#pragma once

// The analytics service of the desktop game: every event becomes one JSON line appended to a
// file in the player's data folder (event_record.h gives the format), and, when a collector
// address is configured (the services' "analytics"), is also handed to a CollectorPoster.
// Initialise fetches the remote configuration from the services' "config" and keeps it in the
// remote configuration file, the cache the next run starts from. The file is written on the
// caller's thread (a short append); the network is only ever touched by the poster's thread.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/analytics/collector_poster.h"
#include "platform/analytics/event_record.h"
#include "platform/analytics/remote_config.h"

namespace platform::analytics {

class LocalAnalytics : public AnalyticsService {
 public:
  struct Options {
    std::filesystem::path eventFile;
    std::filesystem::path remoteConfigFile;  // empty: defaults only
    RemoteConfig::Values remoteDefaults;
    std::string collectorAddress;            // empty: nothing is posted
    CollectorPoster::Options poster;         // its address is collectorAddress
    std::function<TimePoint()> now = [] { return std::chrono::system_clock::now(); };
  };

  // The player's data folder for both files; no collector.
  static Options DefaultOptions();

  explicit LocalAnalytics(Options options);

  void Progression(const ProgressionEvent& event) override;
  void Resource(const ResourceEvent& event) override;
  void Ad(const AdEvent& event) override;
  void Design(const DesignEvent& event) override;
  void Initialise(World& world) override;
  std::optional<std::string> RemoteValue(const std::string& key) const override;
  using AnalyticsService::RemoteValue;

  const std::filesystem::path& eventFile() const { return options_.eventFile; }
  // Null when no collector is configured.
  const CollectorPoster* poster() const { return poster_.get(); }

 private:
  void Record(const char* kind, Json fields);

  Options options_;
  RemoteConfig remote_;
  std::ofstream file_;
  bool fileFailureReported_ = false;
  bool initialised_ = false;
  std::unique_ptr<CollectorPoster> poster_;
};

}  // namespace platform::analytics
