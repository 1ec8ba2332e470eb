/*
 * Swaps the log sink for one that stores each line, and builds the options for a world that reads
 * the animation test data. Captures that overlap must end in reverse order, because each puts back
 * the sink it found.
 */
#include "animation_test_world.h"

#include <algorithm>

namespace animtest {

KUCHEH_COMPONENT(AnimTestVisual);
KUCHEH_COMPONENT(AnimTestListener);

LogCapture::LogCapture() {
  previous_ = platform::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { platform::SetLogSink(previous_); }

int LogCapture::Count(const std::string& part) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

platform::World::Options TestWorldOptions() {
  platform::World::Options o;
  o.assets = KUCHEH_TEST_DATA_DIR "/animation";
  return o;
}

}  // namespace animtest
