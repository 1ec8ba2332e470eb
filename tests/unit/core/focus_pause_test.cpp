// Leaving the window stops the game: game time is held and the music pauses, and both come back
// with the focus, while a pause the game itself took stays.

#include <gtest/gtest.h>

#include "boot_world.h"
#include "core/focus_pause.h"
#include "ui/main_music.h"

namespace boottest {
namespace {

TEST_F(BootWorld, LeavingTheWindowHoldsGameTimeAndTheMusicAndComingBackLeavesOtherPausesAsTheyWere) {
  BootFrom("Menu");
  ui::MainMusic* music = ui::MainMusic::Instance();
  ASSERT_TRUE(music && music->IsPlaying());

  world->SetFocus(false);
  const double away = world->clock().gameTime();
  Frames(5);
  EXPECT_DOUBLE_EQ(world->clock().gameTime(), away) << "game time stands while the window is away";
  EXPECT_FALSE(music->IsPlaying()) << "the music stops";
  world->SetFocus(false);  // minimised after losing the focus: still one pause

  platform::TimeHold pausePage = world->clock().Hold("pause page");
  world->SetFocus(true);
  Frames(3);
  EXPECT_TRUE(music->IsPlaying()) << "the music goes on";
  EXPECT_DOUBLE_EQ(world->clock().gameTime(), away) << "the pause page's hold stays";

  pausePage.Release();
  Frames(3);
  EXPECT_GT(world->clock().gameTime(), away);
}

}  // namespace
}  // namespace boottest
