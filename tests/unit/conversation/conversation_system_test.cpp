// Playing conversations in the street's panels: same speaker in place, side changes through the
// hide animation, taps while typing and while waiting, typing in step with a voice, refusals,
// a conversation started from another's end, the start sound, the layouts, and pause.

#include <gtest/gtest.h>

#include "conversation/conversation_avatar.h"
#include "conversation_world.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "street/controller/story_gameplay.h"

namespace talktest {
namespace {

using conversation::ConversationAvatar;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class ConversationSystemTest : public ConversationWorld {};

TEST_F(ConversationSystemTest, ItStartsIdleWithThePanelsHidden) {
  // Asserted, not expected, because the lines below go through this pointer.
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(system->BasePanel.Get()->activeSelf());
  EXPECT_FALSE(Right()->shown());
  EXPECT_FALSE(Left()->shown());
  EXPECT_EQ(world.states().Read("conversation.playing"), platform::Json(false));
}

TEST_F(ConversationSystemTest, TheSameSpeakerOnTheSameSideGoesOnInPlaceWithTheNewFace) {
  int ended = 0;
  system->PlayConversation(Cast({Line(1, VisionAlign::Left, "اول", "Smile"), Line(1, VisionAlign::Left, "دوم", "Sad")}),
                           [&](bool done) { ended += done ? 1 : 100; });
  ASSERT_TRUE(RunToWaiting());
  EXPECT_EQ(system->currentVision(), Left());
  EXPECT_EQ(world.states().Read("conversation.speaker"), platform::Json("Javad"));
  // Kept to compare after the tap: going on in place must reuse this avatar object and change just
  // its animation.
  ConversationAvatar* javad = Left()->_currentAvatar.Get();
  ASSERT_NE(javad, nullptr);
  EXPECT_EQ(javad->AvatarGraphic.Get()->currentAnimation(), "Smile");
  Tap();
  // No hide and show between them: the panel is up and already typing the next line.
  EXPECT_TRUE(Left()->shown());
  EXPECT_TRUE(Left()->isTyping);
  EXPECT_NE(Left()->BaseAnimator.Get()->currentStateName(), "Hide");
  EXPECT_EQ(Left()->_currentAvatar.Get(), javad);
  EXPECT_EQ(javad->AvatarGraphic.Get()->currentAnimation(), "Sad");
  EXPECT_EQ(world.states().Read("conversation.line"), platform::Json("دوم"));
  ASSERT_TRUE(RunToWaiting());
  // There is no third line, so this tap ends the conversation. The callback is checked after the
  // hide animation has had time to run.
  Tap();
  Seconds(0.5);  // the hide animation
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(system->BasePanel.Get()->activeSelf());
  EXPECT_EQ(world.states().Read("conversation.playing"), platform::Json(false));
}

TEST_F(ConversationSystemTest, AnotherSpeakerOrSideWaitsForTheHideAnimationThenShows) {
  // Either difference, the side or the speaker, is enough to force the hide. The flag tells which
  // panel the second line should end up in.
  const struct {
    const char* name;
    ConversationData::Dialogue second;
    bool otherPanel;
  } cases[] = {
      {"other side", Line(0, VisionAlign::Right, "دوم"), true},
      {"other speaker, same side", Line(2, VisionAlign::Left, "دوم"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    system->PlayConversation(Cast({Line(1, VisionAlign::Left, "اول"), c.second}), nullptr);
    ASSERT_TRUE(RunToWaiting());
    Tap();
    EXPECT_EQ(Left()->BaseAnimator.Get()->currentStateName(), "Hide") << "the first panel hides first";
    // For the same side this is the panel now hiding, which must finish before it can type the new
    // line.
    ConversationVision* next = c.otherPanel ? Right() : Left();
    EXPECT_FALSE(next->isTyping);
    ASSERT_TRUE(RunToWaiting());
    EXPECT_EQ(system->currentVision(), next);
    EXPECT_EQ(c.otherPanel, !Left()->shown());
    // Each case plays to its end, because a conversation still running would make the next request
    // be refused.
    Tap();
    Seconds(0.5);
    EXPECT_FALSE(system->IsPlaying);
  }
}

TEST_F(ConversationSystemTest, NarrationLinesWithTheSameIndexCountAsOneSpeaker) {
  system->PlayConversation(Cast({Narration("یک"), Narration("دو")}), nullptr);
  ASSERT_TRUE(RunToWaiting());
  // Narration has no speaker name, so the state is an empty string; sameness has to come from the
  // index.
  EXPECT_EQ(world.states().Read("conversation.speaker"), platform::Json(""));
  Tap();
  EXPECT_TRUE(Right()->isTyping);
  EXPECT_NE(Right()->BaseAnimator.Get()->currentStateName(), "Hide");
}

TEST_F(ConversationSystemTest, ATapWhileTypingShowsTheLineAndTheNextMovesOn) {
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "سلام آقا جواد، خوبین؟"), Line(0, VisionAlign::Right, "بعدی")}), nullptr);
  Seconds(0.3);  // the show animation has ended, typing has begun
  ASSERT_TRUE(Right()->isTyping);
  // A copy of the part typed so far, so the check after the tap can tell that more text appeared.
  const std::string partial = Right()->shownText();
  Tap();
  EXPECT_FALSE(Right()->isTyping);
  EXPECT_TRUE(Waiting(Right()));
  EXPECT_NE(Right()->shownText(), partial);
  // The first tap completes the line and no more. If one tap did both, the player would skip text
  // not yet read.
  EXPECT_EQ(system->conversationCounter(), 0);
  Tap();
  EXPECT_EQ(system->conversationCounter(), 1);
}

TEST_F(ConversationSystemTest, ATapDuringTheShowAnimationDoesNothing) {
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "سلام")}), nullptr);
  EXPECT_FALSE(Right()->isTyping);
  // No time has run since PlayConversation, so the panel is still in its show animation: neither
  // typing nor waiting, and the tap has nothing to act on.
  Tap();
  EXPECT_FALSE(Waiting(Right()));
  EXPECT_EQ(system->conversationCounter(), 0);
}

TEST_F(ConversationSystemTest, TypingShowsTheLineShapedLineByLineAndWrappedAtWords) {
  // "اجاره خونه" has 10 characters and the next word would make it 14, over the limit of 12, so
  // the break falls between them.
  system->PersianTextLineSize = 12;
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "اجاره خونه عقب افتاده")}), nullptr);
  ASSERT_TRUE(RunToWaiting());
  text::PersianLang* persian = text::PersianLang::Instance();
  EXPECT_EQ(Right()->currentSplitedText, "اجاره خونه\nعقب افتاده");
  // The split text keeps its reading order; the shown text is shaped afterwards, one line at a
  // time, then joined. Shaping the two lines as one string could mix their order.
  EXPECT_EQ(Right()->shownText(), persian->GetText("اجاره خونه") + "\n" + persian->GetText("عقب افتاده"));
}

TEST_F(ConversationSystemTest, WithAVoiceTheTypingTakesTheClipStretchedByTheLineBreaks) {
  // "aaa bbb" has 7 characters, one over the limit, so each word gets its own line.
  system->PersianTextLineSize = 6;
  auto data = Cast({Line(0, VisionAlign::Right, "aaa bbb ccc")});
  data->Dialogues[0].AudioClip = "audio/Click.wav";
  system->PlayConversation(data, nullptr);
  Seconds(0.3);
  ASSERT_TRUE(Right()->isTyping);
  const double clip = Right()->AudioPlayer.Get()->clipLength();
  // Without a real length the comparison below could pass as 0 equal to 0.
  ASSERT_GT(clip, 0);
  EXPECT_TRUE(Right()->AudioPlayer.Get()->isPlaying());
  // 11 characters spoken, 11 typed ("aaa\nbbb\nccc": the feeds replace the spaces).
  EXPECT_FLOAT_EQ(Right()->typingD, static_cast<float>(clip));
  // "aa bb" has 5 characters and splits in two at this limit. The line feed replaces the space, so
  // 5 characters are typed and the time is 5 letter times.
  system->PersianTextLineSize = 4;
  auto longer = Cast({Line(0, VisionAlign::Right, "aa bb")});
  longer->Dialogues[0].AudioClip = "audio/Click.wav";
  longer->Dialogues[0].IsAudible = false;  // the clip is ignored
  // The first conversation is played out before the second is requested, since a request made
  // during it would be refused.
  ASSERT_TRUE(RunToWaiting());
  Tap();
  Seconds(0.5);
  ASSERT_FALSE(system->IsPlaying);
  system->PlayConversation(longer, nullptr);
  Seconds(0.3);
  EXPECT_FALSE(Right()->isAudible);
  EXPECT_FLOAT_EQ(Right()->typingD, Right()->EachLetterTypeTime * 5);
}

TEST_F(ConversationSystemTest, AVoicedLineWithNoTextShowsAtOnceAndWaitsWhileTheVoicePlays) {
  auto data = Cast({Line(0, VisionAlign::Right, "")});
  // A clip that must still be playing after the 0.3 s below, to show that waiting for a tap does
  // not depend on the voice being over.
  data->Dialogues[0].AudioClip = "audio/MenuMusic.wav";
  system->PlayConversation(data, nullptr);
  Seconds(0.3);
  EXPECT_TRUE(Waiting(Right()));
  EXPECT_TRUE(Right()->AudioPlayer.Get()->isPlaying());
  Tap();  // stops the voice still playing and moves on
  EXPECT_FALSE(Right()->AudioPlayer.Get()->isPlaying());
  Seconds(0.5);
  EXPECT_FALSE(system->IsPlaying);
}

TEST_F(ConversationSystemTest, ARequestWhilePlayingIsRefusedAndTheFirstGoesOn) {
  std::vector<std::string> heard;
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "یک")}), [&](bool d) { heard.push_back(d ? "first true" : "first false"); });
  system->PlayConversation(Cast({Line(1, VisionAlign::Left, "دو")}), [&](bool d) { heard.push_back(d ? "second true" : "second false"); });
  // The refusal is answered inside the call, before any frame has run, and the first
  // conversation's callback is not touched by it.
  EXPECT_EQ(heard, (std::vector<std::string>{"second false"}));
  ASSERT_TRUE(RunToWaiting());
  EXPECT_EQ(world.states().Read("conversation.line"), platform::Json("یک"));
  Tap();
  Seconds(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"second false", "first true"}));
}

TEST_F(ConversationSystemTest, AConversationStartedFromAnEndPlaysAndTheStoryStaysFrozenUntilItEnds) {
  platform::Object* street = world.CreateObject("Street");
  auto* story = street->AddComponent<street::Story_GamePlay>();
  story->SetEnabled(false);  // its start would bring up the core; the freeze stack is what counts
  // The conversation's freeze must reach this object; with another instance in its place the
  // checks below would prove nothing.
  ASSERT_EQ(street::Story_GamePlay::Instance(), story);
  bool secondEnded = false;
  // The end callback starts another conversation, so the system must stop counting as playing
  // before it calls back, or the request would be refused. The first freeze is still held inside
  // the callback, so the character stays frozen across the handover.
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "یک")}), [&](bool) {
    EXPECT_EQ(story->CurrentChracterState, street::Story_GamePlay::CharacterState::Freeze);
    system->PlayConversation(Cast({Line(2, VisionAlign::Left, "دو")}), [&](bool done) { secondEnded = done; });
  });
  EXPECT_FALSE(story->CanMove());
  ASSERT_TRUE(RunToWaiting());
  Tap();
  Seconds(0.5);
  EXPECT_TRUE(system->IsPlaying) << "the second conversation plays";
  EXPECT_FALSE(story->CanMove());
  ASSERT_TRUE(RunToWaiting());
  EXPECT_EQ(world.states().Read("conversation.speaker"), platform::Json("Farid"));
  Tap();
  Seconds(0.5);
  EXPECT_TRUE(secondEnded);
  EXPECT_TRUE(story->CanMove());
  // The nested freezes must have been matched by as many releases; CanMove alone does not show the
  // depth.
  EXPECT_EQ(story->freezeDepth(), 0u);
}

TEST_F(ConversationSystemTest, TheStartSoundComesBeforeTheFirstLineAndAnEmptyConversationEndsWell) {
  auto data = Cast({Line(0, VisionAlign::Right, "یک")});
  data->IsStartWithCustomSound = true;
  data->StartSound = "audio/SplashJingle.wav";
  system->PlayConversation(data, nullptr);
  const double length = system->StartSoundSource.Get()->clipLength();
  // Keeps the wait of length - 0.2 positive and long enough to mean something.
  ASSERT_GT(length, 0.5);
  Seconds(length - 0.2);
  EXPECT_FALSE(Right()->shown());
  // The two waits add up to length + 0.2, so the line has to appear around the end of the sound
  // and not much later.
  Seconds(0.4);
  EXPECT_TRUE(Right()->shown());
  Tap();
  ASSERT_TRUE(RunToWaiting());
  Tap();
  Seconds(0.5);
  bool ended = false;
  // With no lines there is nothing to show or tap, so the callback comes with true inside the call
  // itself.
  system->PlayConversation(Cast({}), [&](bool done) { ended = done; });
  EXPECT_TRUE(ended);
  EXPECT_FALSE(system->IsPlaying);
}

TEST_F(ConversationSystemTest, TheWindowShapeChoosesTheLayout) {
  // The ratios are 1.69, about 1.78 and about 1.33. The first sits on the limit and must count as
  // wide. Each shape is tried with and without an avatar, which must not change the line length or
  // the font size.
  const struct {
    int width, height;
    bool avatar;
    int lineLength;
    float fontSize;
  } cases[] = {
      {1690, 1000, true, 72, 26},  // exactly 1.69: wide
      {1280, 720, false, 72, 26},
      {1024, 768, true, 42, 21},   // 4:3: narrow
      {1024, 768, false, 42, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.avatar ? " with" : " without") << " avatar");
    // Set before the conversation starts, so the panel is laid out for this shape.
    platform::Screen::SetSize(c.width, c.height);
    system->PlayConversation(Cast({c.avatar ? Line(0, VisionAlign::Right, "سلام") : Narration("سلام")}), nullptr);
    Seconds(0.3);
    EXPECT_EQ(Right()->LineLength, c.lineLength);
    EXPECT_EQ(Right()->MyText.Get()->fontSize, c.fontSize);
    EXPECT_EQ(Right()->MyText.Get()->alignment, platform::TextAlignment::UpperRight);
    // The line is finished and dismissed so that the next case starts from an idle system.
    ASSERT_TRUE(RunToWaiting());
    Tap();
    Seconds(0.5);
  }
}

TEST_F(ConversationSystemTest, WhileGameTimeIsHeldNothingTypesAndTapsAreIgnored) {
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "سلام آقا جواد، خوبین؟ چه خبر؟")}), nullptr);
  Seconds(0.4);
  ASSERT_TRUE(Right()->isTyping);
  const float typed = Right()->typingT;
  {
    // The hold lasts as long as this object, so leaving the block lets game time run again.
    platform::TimeHold pause = world.clock().Hold("pause page");
    Seconds(1);
    // If the tap got through, it would complete the line and isTyping would be false.
    Tap();
    EXPECT_TRUE(Right()->isTyping);
    EXPECT_FLOAT_EQ(Right()->typingT, typed);
  }
  // One frame is enough to see typing go on from where it stopped, neither restarted nor jumped to
  // the end.
  Frames(1);
  EXPECT_GT(Right()->typingT, typed);
}

}  // namespace
}  // namespace talktest
