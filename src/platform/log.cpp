#include "platform/log.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace platform {
namespace {

void ToStandardError(std::string_view line) { std::cerr << line << '\n'; }

struct Logger {
  std::mutex mutex;  // held while the sink runs: lines never interleave, and a sink outlives no swap
  LogSink sink = ToStandardError;
};

Logger& TheLogger() {
  static Logger logger;
  return logger;
}

thread_local bool insideSink = false;

}  // namespace

void Log(std::string_view line) {
  if (insideSink) {
    ToStandardError(line);
    return;
  }
  Logger& logger = TheLogger();
  std::lock_guard lock(logger.mutex);
  if (!logger.sink) return;
  insideSink = true;
  try {
    logger.sink(line);
  } catch (...) {
    // A sink that fails loses its line, never the caller's work.
  }
  insideSink = false;
}

LogSink SetLogSink(LogSink sink) {
  Logger& logger = TheLogger();
  std::lock_guard lock(logger.mutex);
  return std::exchange(logger.sink, std::move(sink));
}

}  // namespace platform
