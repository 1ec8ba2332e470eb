/*
 * Appends analytics events to a file, passes them to a collector if one is configured, and answers
 * remote configuration lookups. The four event methods go through Record, which formats a line,
 * writes it and then queues it for posting. Configuration values start as the defaults, may be
 * replaced from the cached file during construction, and again when the request sent by Initialise
 * brings a readable answer.
 */
#include "platform/analytics/local_analytics.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "platform/services/service_paths.h"
#include "platform/services/services.h"
#include "platform/settings/settings_store.h"
#include "platform/web/web_requests.h"

namespace platform::analytics {

LocalAnalytics::Options LocalAnalytics::DefaultOptions() {
  Options o;
  const auto folder = UserDataFolder();
  o.eventFile = folder / "analytics.jsonl";
  o.remoteConfigFile = folder / "remote_config.json";
  return o;
}

// remote_ reads options_ because the parameter has been moved from by then; this needs options_ to
// stay declared before remote_.
LocalAnalytics::LocalAnalytics(Options options) : options_(std::move(options)), remote_(options_.remoteDefaults) {
  if (!options_.remoteConfigFile.empty()) {
    std::string error;
    if (!remote_.Load(options_.remoteConfigFile, &error)) {
      Log("analytics: remote configuration ignored, defaults in use: " + error);
    }
  }
  if (!options_.collectorAddress.empty()) {
    CollectorPoster::Options p = options_.poster;
    // Replaces whatever address the poster options carried.
    p.address = options_.collectorAddress;
    poster_ = std::make_unique<CollectorPoster>(std::move(p));
  }
}

void LocalAnalytics::Progression(const ProgressionEvent& event) { Record("progression", Fields(event)); }
void LocalAnalytics::Resource(const ResourceEvent& event) { Record("resource", Fields(event)); }
void LocalAnalytics::Ad(const AdEvent& event) { Record("ad", Fields(event)); }
void LocalAnalytics::Design(const DesignEvent& event) { Record("design", Fields(event)); }

void LocalAnalytics::Initialise(World& world) {
  if (initialised_) return;
  // Set before the checks below, so a call that finds no services, or offline ones, also uses up
  // the single attempt.
  initialised_ = true;
  auto* services = services::Services::Of(world);
  if (!services || services->offline()) return;
  services->Send(world, "config", web::Get(services->Url("config", services::kRemoteConfigPath)),
                 [this](web::Response answer) {
                   if (!answer.ok()) {
                     Log("analytics: the remote configuration did not come (" + answer.error + "); the last one kept is in use");
                     return;
                   }
                   std::string error;
                   auto json = Json::Parse(answer.body, &error);
                   // Broken JSON and unusable values both leave this empty and share one failure
                   // path, with remote_ untouched.
                   std::optional<RemoteConfig::Values> values;
                   if (json) values = RemoteConfig::Read(*json, "the remote configuration", &error);
                   if (!values) {
                     Log("analytics: the remote configuration is broken, the last one kept is in use: " + error);
                     return;
                   }
                   // Put in use before saving, so a failed write costs the next run its cache but
                   // not this run its values.
                   remote_.Replace(std::move(*values));
                   if (!options_.remoteConfigFile.empty() && !remote_.Save(options_.remoteConfigFile, &error)) {
                     Log("analytics: the remote configuration is in use but not kept: " + error);
                   }
                 });
}

std::optional<std::string> LocalAnalytics::RemoteValue(const std::string& key) const { return remote_.Get(key); }

void LocalAnalytics::Record(const char* kind, Json fields) {
  std::string line = EventLine(kind, std::move(fields), options_.now());
  if (!file_.is_open()) {
    // Failure bits outlast close(), so they are reset before another attempt.
    file_.clear();
    file_.open(options_.eventFile, std::ios::binary | std::ios::app);
  }
  if (file_.is_open()) {
    file_ << line << '\n';
    // Flushed for each event, so a line does not wait in the stream's buffer and get lost if the
    // game ends abruptly.
    file_.flush();
  }
  // Catches a failed open as well as a failed write.
  if (!file_.good()) {
    // The game goes on without its event file; one line says why, not one per event.
    if (!fileFailureReported_) {
      Log("analytics: cannot write the event file " + options_.eventFile.string() + ": " + std::strerror(errno));
      fileFailureReported_ = true;
    }
    // Closing makes the next event try to open the file again, so writing resumes once the file is
    // usable.
    file_.close();
  }
  // Comes last because it moves the line away. It runs even when the file write failed, so the
  // collector can still get the event.
  if (poster_) poster_->Enqueue(std::move(line));
}

}  // namespace platform::analytics
