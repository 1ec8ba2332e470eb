// A zone's conversation job on the game's own conversation panels: a conversation that runs to
// its end raises the job's end event before the next job starts, and one refused because
// another is playing lets the chain go on without it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../conversation/conversation_world.h"
#include "platform/object.h"
#include "story/event_manager.h"
#include "street/zones/interactive_point.h"

namespace {

using street::InteractivePoint;
using JobType = InteractivePoint::JobType;

class ZoneConversation : public talktest::ConversationWorld {
 protected:
  ZoneConversation() { events = world.CreateObject("Events")->AddComponent<GameEvents::EventManager>(); }

  // A zone whose first job is one of the time machine's conversations, then a custom step.
  InteractivePoint* Zone() {
    platform::Object* o = world.CreateObject("TimeMachine");
    o->SetActive(false);
    auto* ip = o->AddComponent<InteractivePoint>();
    InteractivePoint::Job talk;
    talk.Type = JobType::Conversation;
    talk.Conversation = "conversations/TimeMachine_Hands";
    talk.EndTrigger = "ep1_timemachine_end";
    InteractivePoint::Job after;
    after.Type = JobType::Custom;
    after.EndTrigger = "e1_after_the_talk";
    ip->Jobs = {talk, after};
    o->SetActive(true);
    ip->OnEnd.Connect([this] { ++ends; });
    return ip;
  }

  GameEvents::EventManager* events = nullptr;
  int ends = 0;
};

TEST_F(ZoneConversation, ARunToItsEndRaisesTheEndEventThenTheNextJobRuns) {
  InteractivePoint* ip = Zone();
  ip->DoYourJob(0);
  ASSERT_TRUE(system->IsPlaying);
  EXPECT_EQ(ip->counter, 0) << "the chain waits for the conversation";
  EXPECT_TRUE(events->Events.empty());
  // A tap on each line once it waits, to the end.
  for (int i = 0; i < 2000 && system->IsPlaying; ++i) {
    if (auto* v = system->currentVision(); v && v->messageShowEnd) {
      Tap();
    } else {
      Frames(1);
    }
  }
  ASSERT_FALSE(system->IsPlaying);
  EXPECT_EQ(events->Events, (std::vector<std::string>{"ep1_timemachine_end", "e1_after_the_talk"}))
      << "the conversation's end first, then the next job's";
  EXPECT_EQ(ends, 1);
}

TEST_F(ZoneConversation, ARefusedConversationLetsTheChainGoOnWithoutItsEndEvent) {
  auto other = Cast({talktest::Narration("یکی دیگر حرف می‌زند.")});
  bool otherEnded = false;
  system->PlayConversation(other, [&](bool) { otherEnded = true; });
  ASSERT_TRUE(system->IsPlaying);
  InteractivePoint* ip = Zone();
  ip->DoYourJob(0);
  EXPECT_FALSE(events->IsExistEvent("ep1_timemachine_end"));
  EXPECT_TRUE(events->IsExistEvent("e1_after_the_talk"));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(otherEnded) << "the conversation playing is left alone";
}

}  // namespace
