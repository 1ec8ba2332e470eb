// The log from many threads: every line arrives whole and once, in each thread's order, even
// while the sink is being swapped; a sink that is swapped out is never called again.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"

namespace {

// Records lines with no lock of its own: the log must hand it one line at a time.
struct RecordingSink {
  std::vector<std::string> lines;
  std::shared_ptr<std::atomic<bool>> retired = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<int>> callsAfterRetired = std::make_shared<std::atomic<int>>(0);

  platform::LogSink Sink() {
    return [this, retired = retired, late = callsAfterRetired](std::string_view line) {
      if (retired->load()) ++*late;
      lines.emplace_back(line);
    };
  }
};

TEST(Log, LinesFromManyThreadsArriveWholeOnceAndInOrderWhileTheSinkIsSwapped) {
  constexpr int kThreads = 6;
  constexpr int kLines = 2000;
  constexpr int kSinks = 50;
  std::vector<std::unique_ptr<RecordingSink>> sinks;
  sinks.push_back(std::make_unique<RecordingSink>());
  auto previous = platform::SetLogSink(sinks.back()->Sink());

  std::atomic<bool> go{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t, &go] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kLines; ++i) {
        platform::Log("thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(40, 'x'));
      }
    });
  }
  go = true;
  for (int s = 1; s < kSinks; ++s) {
    sinks.push_back(std::make_unique<RecordingSink>());
    platform::SetLogSink(sinks.back()->Sink());
    sinks[s - 1]->retired->store(true);
    std::this_thread::yield();
  }
  for (auto& w : writers) w.join();
  platform::SetLogSink(std::move(previous));

  std::map<int, int> next;  // per thread, the line number expected next
  size_t total = 0;
  for (const auto& sink : sinks) {
    EXPECT_EQ(*sink->callsAfterRetired, 0) << "a sink was called after it had been swapped out";
    for (const auto& line : sink->lines) {
      int thread = -1, number = -1;
      ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &thread, &number), 2) << line;
      ASSERT_EQ(line.size(), line.find(" x") + 41) << "a line was cut or mixed with another: " << line;
      EXPECT_EQ(number, next[thread]++) << "thread " << thread;
      ++total;
    }
  }
  EXPECT_EQ(total, static_cast<size_t>(kThreads * kLines));
}

TEST(Log, ALineLoggedFromInsideTheSinkDoesNotLoopBackIntoIt) {
  int calls = 0;
  auto previous = platform::SetLogSink([&](std::string_view) {
    ++calls;
    platform::Log("the sink itself logs");
  });
  platform::Log("one");
  platform::SetLogSink(std::move(previous));
  EXPECT_EQ(calls, 1);
}

}  // namespace
