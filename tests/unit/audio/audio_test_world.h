#pragma once

// A world on the audio fixtures (tests/data/audio/assets) and a catcher for log lines.

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/world.h"

namespace audiotest {

inline platform::World::Options FixtureAssets() {
  platform::World::Options o;
  o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/audio/assets";
  return o;
}

// Collects log lines for one scope.
class LogCatcher {
 public:
  LogCatcher() {
    previous_ = platform::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCatcher() { platform::SetLogSink(previous_); }
  bool Contains(std::string_view part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

}  // namespace audiotest
