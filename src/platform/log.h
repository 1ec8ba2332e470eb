#pragma once

// The debug log: free-form diagnostic lines. Nothing in the game depends on what is logged.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

void Log(std::string_view line);

// Replaces where log lines go (standard error by default); returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace platform
