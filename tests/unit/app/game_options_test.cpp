// The playing options that the command line sets beyond the run's shape.

#include <gtest/gtest.h>

#include "app/game_options.h"

namespace {

TEST(GameOptions, RecordingWriteBackOnlyWhenAsked) {
  std::string error;
  auto plain = app::ParseGameOptions({"--seed", "3"}, &error);
  ASSERT_TRUE(plain) << error;
  EXPECT_FALSE(plain->recordCheckpoints);
  auto recording = app::ParseGameOptions({"--record-checkpoints", "--start-scene", "Story_City"}, &error);
  ASSERT_TRUE(recording) << error;
  EXPECT_TRUE(recording->recordCheckpoints);
  EXPECT_EQ(recording->startScene, "Story_City");
}

}  // namespace
