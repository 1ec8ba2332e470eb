// The three trigger kinds, each through the replay of the story scene's start and through live
// raises. The street's triggers are listed before its story data, so these also show that the
// replay fills the list before any trigger reads it.

#include <gtest/gtest.h>

#include "demo/demo_counter.h"
#include "story_world.h"

namespace storytest {
namespace {

class EventTriggersTest : public StoryWorld {
 protected:
  int Knocks() { return Find("Things/Counter")->GetComponent<demo::DemoCounter>()->taps(); }
  void Raise(const std::string& name, bool isAuto = false) {
    events().AddEvent(name, isAuto);
    world->RunFrame(kFrame);
  }
};

TEST_F(EventTriggersTest, ReplayedEventsSetTheInitialStateWhereverTheTriggersSit) {
  struct Case {
    int32_t checkpoint;
    bool door, between, multi;
  };
  // (0,0) replays nothing; (0,1) replays a0; (0,2) replays a0, a1 and a1b.
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, true, true, true}}) {
    SCOPED_TRACE("checkpoint " + std::to_string(c.checkpoint));
    SavePosition(0, c.checkpoint);
    Load("Street");
    EXPECT_EQ(Active("Things/Door"), c.door);
    EXPECT_EQ(Active("Things/Between"), c.between);
    // Absent and of the switching kind: the opposite of GoActive (false).
    EXPECT_TRUE(Active("Things/Quiet"));
    // A conversation entry plays nothing and switches nothing, whether its event exists or not.
    EXPECT_TRUE(Active("Things/Talk"));
    EXPECT_EQ(Active("Things/Multi"), c.multi);
    EXPECT_EQ(Knocks(), 0);
  }
  // In the second episode the windows' end event b0 has been replayed too: both closed.
  SavePosition(1, 1);
  Load("Street");
  EXPECT_FALSE(Active("Things/Between"));
  EXPECT_FALSE(Active("Things/Multi"));
}

TEST_F(EventTriggersTest, EntryReactsToARepeatOnlyWhenAskedTo) {
  Load("Street");
  Raise("Door_Knock ");
  EXPECT_EQ(Knocks(), 1);
  EXPECT_FALSE(Active("Things/Quiet"));
  Find("Things/Quiet")->SetActive(true);
  // Spelled exactly as before: an update. The counting entry runs again, the switching one not.
  Raise("Door_Knock ");
  EXPECT_EQ(Knocks(), 2);
  EXPECT_TRUE(Active("Things/Quiet"));
  // The trigger does not hear automatic raises.
  Raise("a0", true);
  EXPECT_FALSE(Active("Things/Door"));
}

TEST_F(EventTriggersTest, BetweenWindowWithStartCheckedOnlyAtStart) {
  Load("Street");
  ASSERT_FALSE(Active("Things/Late"));
  // A live raise of the start event is ignored...
  Raise("live_start");
  EXPECT_FALSE(Active("Things/Late"));
  // ...an automatic one (a replay after the trigger came on) opens the window...
  Raise("live_start", true);
  EXPECT_TRUE(Active("Things/Late"));
  // ...and the end event closes it, live or not.
  Raise("LIVE_END");
  EXPECT_FALSE(Active("Things/Late"));
}

TEST_F(EventTriggersTest, BetweenSwitchedOffMissesEventsAndLooksAgainWhenSwitchedOn) {
  SavePosition(0, 2);
  Load("Street");
  ASSERT_TRUE(Active("Things/Between"));
  Find("Triggers")->SetActive(false);
  Raise("b0");
  EXPECT_TRUE(Active("Things/Between"));
  Find("Triggers")->SetActive(true);
  world->RunFrame(kFrame);
  EXPECT_FALSE(Active("Things/Between"));
}

TEST_F(EventTriggersTest, MultiOpensWhenAllStartEventsExistAndClosesWhenAllEndEventsDo) {
  Load("Street");
  Raise("a0");
  EXPECT_FALSE(Active("Things/Multi"));
  // Whatever the event, the window is looked at again.
  Raise("a1");
  EXPECT_TRUE(Active("Things/Multi"));
  Raise("unrelated");
  EXPECT_TRUE(Active("Things/Multi"));
  Raise("b0");
  EXPECT_FALSE(Active("Things/Multi"));
}

}  // namespace
}  // namespace storytest
