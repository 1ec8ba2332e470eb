#pragma once

// One event as the line written to the event file and posted to the collector:
//   {"kind":"progression","fields":{"status":"Start","parts":["2","5"]},"time":"2024-03-20T10:15:00.250Z"}
// Kinds are "progression", "resource", "ad" and "design"; the time is UTC with milliseconds.

#include <chrono>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/json.h"

namespace platform::analytics {

using TimePoint = std::chrono::system_clock::time_point;

Json Fields(const ProgressionEvent& e);
Json Fields(const ResourceEvent& e);
Json Fields(const AdEvent& e);
Json Fields(const DesignEvent& e);

// The compact line, without the line feed.
std::string EventLine(const char* kind, Json fields, TimePoint time);

// "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string UtcText(TimePoint time);

}  // namespace platform::analytics
