/*
 * Turns analytics events into single-line JSON records. A Fields overload builds the object for
 * each event type, taking enum texts from the Name functions, and EventLine wraps it with the kind
 * and the time from UtcText. The functions keep no state of their own. The key names and enum
 * texts are the record format, so changing one changes what readers of the event file and the
 * collector receive.
 */
#include "platform/analytics/event_record.h"

#include <ctime>
#include <cstdio>

namespace platform::analytics {

const char* Name(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "Undefined";
}

const char* Name(ResourceFlow flow) { return flow == ResourceFlow::Sink ? "Sink" : "Source"; }

const char* Name(AdAction action) {
  switch (action) {
    case AdAction::Undefined: return "Undefined";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Request: return "Request";
  }
  return "Undefined";
}

const char* Name(AdType type) { return type == AdType::Interstitial ? "Interstitial" : "RewardedVideo"; }

Json Fields(const ProgressionEvent& e) {
  Json parts = Json::MakeArray();
  for (const auto& p : e.parts) parts.Push(Json(p));
  Json f = Json::MakeObject();
  f.Set("status", Json(Name(e.status)));
  f.Set("parts", std::move(parts));
  return f;
}

Json Fields(const ResourceEvent& e) {
  Json f = Json::MakeObject();
  f.Set("flow", Json(Name(e.flow)));
  f.Set("currency", Json(e.currency));
  f.Set("amount", Json(e.amount));
  f.Set("itemType", Json(e.itemType));
  f.Set("itemId", Json(e.itemId));
  return f;
}

Json Fields(const AdEvent& e) {
  Json f = Json::MakeObject();
  f.Set("action", Json(Name(e.action)));
  f.Set("adType", Json(Name(e.adType)));
  f.Set("sdkName", Json(e.sdkName));
  f.Set("placement", Json(e.placement));
  return f;
}

Json Fields(const DesignEvent& e) {
  Json f = Json::MakeObject();
  f.Set("id", Json(e.id));
  // The key is absent when no value was given, which keeps "no value" distinct from a value of 0.
  if (e.value) f.Set("value", Json(*e.value));
  return f;
}

std::string UtcText(TimePoint time) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  // Floor division, so that times before 1970 still print their own milliseconds.
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  // Division truncates toward zero, so -1 ms gives 0 seconds and -1 left over. The correction
  // makes that second -1 and 999 ms, printed as 1969-12-31T23:59:59.999Z.
  long long millis = ms % 1000;
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm parts{};
  // Fills the local struct, whereas gmtime would return shared storage that another thread could
  // overwrite.
  gmtime_r(&seconds, &parts);
  char buf[64];
  // tm counts years from 1900 and months from 0, hence the two additions.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
  return buf;
}

std::string EventLine(const char* kind, Json fields, TimePoint time) {
  Json line = Json::MakeObject();
  line.Set("kind", Json(kind));
  line.Set("fields", std::move(fields));
  line.Set("time", Json(UtcText(time)));
  return line.Dump();
}

}  // namespace platform::analytics
