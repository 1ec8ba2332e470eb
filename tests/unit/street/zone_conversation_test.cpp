// A zone's conversation job on the game's own conversation panels: a conversation that runs to
// its end raises the job's end event before the next job starts, and one refused because
// another is playing lets the chain go on without it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../conversation/conversation_world.h"
#include "platform/object.h"
#include "story/event_manager.h"
#include "street/people/story_npc.h"
#include "street/zones/interactive_point.h"
#include "fake_character.h"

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

  // A person at x 10 facing left, whom the zone's conversation job names.
  street::Story_NPC* Person(InteractivePoint* ip, const std::string& speaker) {
    platform::Object* o = world.CreateObject("Listener");
    o->transform().position = {10, 0, 0};
    o->transform().scale = {-1, 1, 1};
    auto* npc = o->AddComponent<street::Story_NPC>();
    npc->Name = "Listener";
    npc->Speaker = speaker;
    ip->Jobs[0].Npc = "Listener";
    return npc;
  }

  GameEvents::EventManager* events = nullptr;
  int ends = 0;
  platform::Object* rezaBody = world.CreateObject("Reza");
  streettest::FakeCharacter reza{*rezaBody};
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

TEST_F(ZoneConversation, ThePersonSpokenToFacesRezaTalksOnItsLinesAndTurnsBackWhenTheTalkEnds) {
  rezaBody->transform().position.x = 14;
  InteractivePoint* ip = Zone();
  // The time machine's talk is Reza's own: a body that speaks as Reza shows the talk pose on
  // his lines and not on the narration's.
  street::Story_NPC* npc = Person(ip, "Reza");
  ip->DoYourJob(0);
  ASSERT_TRUE(system->IsPlaying);
  EXPECT_GT(npc->object().transform().scale.x, 0) << "turned to Reza, on its right";
  bool talked = false, quietOnNarration = false;
  for (int i = 0; i < 2000 && system->IsPlaying; ++i) {
    if (auto* v = system->currentVision(); v && v->messageShowEnd) {
      Tap();
    } else {
      Frames(1);
    }
    if (system->IsPlaying && system->currentSpeaker() == "Reza" && npc->talking()) talked = true;
    if (system->IsPlaying && system->currentSpeaker().empty() && !npc->talking()) quietOnNarration = true;
  }
  ASSERT_FALSE(system->IsPlaying);
  Frames(1);
  EXPECT_TRUE(talked);
  EXPECT_TRUE(quietOnNarration);
  EXPECT_FALSE(npc->talking());
  EXPECT_LT(npc->object().transform().scale.x, 0) << "facing as before";
  EXPECT_EQ(ends, 1);
}

TEST_F(ZoneConversation, AfterARefusedConversationThePersonSpokenToTurnsBackToo) {
  rezaBody->transform().position.x = 14;
  auto other = Cast({talktest::Narration("یکی دیگر حرف می‌زند.")});
  system->PlayConversation(other, [](bool) {});
  InteractivePoint* ip = Zone();
  street::Story_NPC* npc = Person(ip, "");
  ip->DoYourJob(0);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(npc->looking());
  EXPECT_LT(npc->object().transform().scale.x, 0);
}

}  // namespace
