#pragma once

// The debug log: free-form diagnostic lines. Nothing in the game depends on what is logged.
//
// Any thread may log (the web client's worker, the save's checkpoints, the game thread). Lines
// reach the sink one at a time and whole, in the order they were logged; a line logged from
// inside the sink itself goes straight to standard error instead of looping back.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

void Log(std::string_view line);

// Replaces where log lines go (standard error by default; null drops them) and returns the
// previous sink. Callable from any thread while others log: once it returns, the previous sink
// is never called again, so it may be destroyed. Not to be called from inside a sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace platform
