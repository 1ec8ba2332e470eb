#include "platform/log.h"

#include <iostream>
#include <utility>

namespace platform {
namespace {

LogSink& Sink() {
  static LogSink sink = [](std::string_view line) { std::cerr << line << '\n'; };
  return sink;
}

}  // namespace

void Log(std::string_view line) {
  if (Sink()) Sink()(line);
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

}  // namespace platform
