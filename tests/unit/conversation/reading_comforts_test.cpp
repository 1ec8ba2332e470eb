// The reading comforts of conversations: each text speed against the normal typing, auto-advance
// after the voice, the text size, the log (ten lines, a restart, its limit) and its page, skip
// through lines read in an earlier play (stopping at an unread or rewritten line and at a
// question), the settings across a restart, and lines read aloud.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../support/conversation_world.h"
#include "conversation/conversation_lines.h"
#include "conversation/conversation_log_page.h"
#include "conversation/conversation_system.h"
#include "conversation/multi_question_data.h"
#include "conversation/multi_question_system.h"
#include "conversation/read_lines.h"
#include "conversation/reading_settings.h"
#include "core/settings_access.h"
#include "platform/audio/audio_player.h"
#include "platform/camera/screen.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/speech/speech_synth.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "text/persian_lang.h"

namespace readingtest {
namespace {

using conversation::ConversationData;
using conversation::ConversationSystem;
using conversation::ConversationVision;
using conversation::ReadingSettings;
using conversation::TextSize;
using conversation::TextSpeed;
using conversation::VisionAlign;

ConversationData::Dialogue Line(int avatar, VisionAlign side, std::string text) {
  ConversationData::Dialogue d;
  d.AvatarIndex = avatar;
  d.Vision = side;
  d.DialogueID = std::move(text);
  d.FaceModeAnim = "Normal";
  return d;
}

ConversationData::Dialogue Narration(std::string text) {
  ConversationData::Dialogue d;
  d.AvatarIndex = -1;
  d.WithoutAvatar = true;
  d.DialogueID = std::move(text);
  return d;
}

class ReadingComfortsTest : public testsupport::ConversationWorld {
 public:
  ReadingComfortsTest() { Open(); }
  ~ReadingComfortsTest() override {
    CloseWorld();
    platform::Screen::Reset();
  }

  void Open() {
    platform::Screen::Reset();
    OpenWorld();
    if (HasFatalFailure()) return;
    system = ConversationSystem::Instance();
    ASSERT_NE(system, nullptr);
  }
  void Restart() {
    CloseWorld();
    Open();
  }

  std::shared_ptr<ConversationData> Cast(std::vector<ConversationData::Dialogue> lines, std::string name = "") {
    auto data = std::make_shared<ConversationData>();
    data->Avatars = {"Avatar_Reza", "Avatar_Javad", "Avatar_Farid"};
    data->Dialogues = std::move(lines);
    data->Name = std::move(name);
    return data;
  }
  ConversationVision* Right() const { return system->RightVision.Get(); }
  bool RunToWaiting(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (ConversationVision* v = system->currentVision(); v && v->messageShowEnd && system->currentData()) return true;
      world->RunFrame(kFrame);
    }
    return false;
  }
  bool RunToTyping(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (ConversationVision* v = system->currentVision(); v && v->isTyping) return true;
      world->RunFrame(kFrame);
    }
    return false;
  }
  // Taps through the conversation that plays to its end.
  void ReadThrough() {
    while (system->currentData()) {
      ASSERT_TRUE(RunToWaiting());
      system->OnClickOnScreen();
      Seconds(0.5);
    }
  }
  platform::Json State(const std::string& name) const { return world->states().Read(name); }
  conversation::ConversationLogPage* Page() const { return system->LogPage.Get(); }

  ConversationSystem* system = nullptr;
};

TEST_F(ReadingComfortsTest, AnUntouchedSaveReadsAsTheConversationsOwnWay) {
  const ReadingSettings s = ReadingSettings::Load();
  EXPECT_EQ(s.speed, TextSpeed::Normal);
  EXPECT_EQ(s.autoAdvance, 0);
  EXPECT_EQ(s.size, TextSize::Normal);
  EXPECT_FALSE(s.readAloud);
  EXPECT_EQ(State("conversation.speed"), platform::Json("normal"));
  EXPECT_EQ(State("conversation.auto"), platform::Json(0.0));
  // Values the game never writes read as the defaults.
  core::settings::SetInt(conversation::kTextSpeedKey, 17);
  core::settings::SetFloat(conversation::kAutoAdvanceKey, -3);
  core::settings::SetInt(conversation::kTextSizeKey, -1);
  const ReadingSettings odd = ReadingSettings::Load();
  EXPECT_EQ(odd.speed, TextSpeed::Normal);
  EXPECT_EQ(odd.autoAdvance, 0);
  EXPECT_EQ(odd.size, TextSize::Normal);
}

TEST_F(ReadingComfortsTest, EachSpeedScalesTheTypingOfTheNormalOneAndNeverFallsBehindAVoice) {
  const std::string text = "سلام آقا جواد، خوبین؟";
  const struct {
    TextSpeed speed;
    float silent;  // of the letter time without a voice
    float voiced;  // of the clip's pace
  } cases[] = {
      {TextSpeed::Normal, 1, 1},
      {TextSpeed::Slower, 1.6f, 1},
      {TextSpeed::Faster, 0.5f, 0.5f},
      {TextSpeed::Instant, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(conversation::SpeedName(c.speed)));
    ASSERT_TRUE(ReadingSettings::SetSpeed(c.speed));
    for (bool voiced : {false, true}) {
      SCOPED_TRACE(voiced ? "voiced" : "silent");
      auto data = Cast({Line(0, VisionAlign::Right, text)});
      if (voiced) data->Dialogues[0].AudioClip = "audio/SplashJingle.wav";
      system->PlayConversation(data, nullptr);
      Seconds(0.3);  // the show animation
      const float chars = static_cast<float>(conversation::CountCharacters(Right()->currentSplitedText));
      const float normal = voiced ? static_cast<float>(Right()->AudioPlayer.Get()->clipLength()) /
                                        static_cast<float>(conversation::CountCharacters(text)) * chars
                                  : Right()->EachLetterTypeTime * chars;
      if (c.speed == TextSpeed::Instant) {
        EXPECT_TRUE(Right()->messageShowEnd) << "the line stands whole at once";
      } else {
        ASSERT_TRUE(Right()->isTyping);
        EXPECT_FLOAT_EQ(Right()->typingD, normal * (voiced ? c.voiced : c.silent));
      }
      ASSERT_TRUE(RunToWaiting());
      system->OnClickOnScreen();
      Seconds(0.5);
      ASSERT_EQ(system->currentData(), nullptr);
    }
  }
}

TEST_F(ReadingComfortsTest, AutoAdvanceWaitsForTheVoiceToEndThenItsDelayAndAPauseHoldsIt) {
  ASSERT_TRUE(ReadingSettings::SetAutoAdvance(1));
  auto data = Cast({Line(0, VisionAlign::Right, "aa"), Line(1, VisionAlign::Left, "بعدی"), Line(1, VisionAlign::Left, "آخری")});
  data->Dialogues[0].AudioClip = "audio/SplashJingle.wav";
  system->PlayConversation(data, nullptr);
  ASSERT_TRUE(RunToTyping());
  platform::AudioPlayer* voice = Right()->AudioPlayer.Get();
  const double clip = voice->clipLength();
  ASSERT_GT(clip, 1.0);
  // A tap shows the line whole while the voice goes on: the line waits for the voice.
  Seconds(0.2);
  system->OnClickOnScreen();
  ASSERT_TRUE(Right()->messageShowEnd);
  ASSERT_TRUE(voice->isPlaying());
  Seconds(voice->clipLength() - voice->time() - 0.1);
  EXPECT_EQ(system->conversationCounter(), 0) << "moved on while the voice still spoke";
  Seconds(0.2 + 0.8);  // the voice ended: not yet a second since
  EXPECT_EQ(system->conversationCounter(), 0);
  Seconds(0.3);
  EXPECT_EQ(system->conversationCounter(), 1);
  // A line without a voice waits the delay from the moment it stands whole; a pause holds it.
  ASSERT_TRUE(RunToWaiting());
  Seconds(0.5);
  {
    platform::TimeHold pause = world->clock().Hold("pause page");
    Seconds(2);
    EXPECT_EQ(system->conversationCounter(), 1);
  }
  Seconds(0.4);
  EXPECT_EQ(system->conversationCounter(), 1);
  Seconds(0.2);
  EXPECT_EQ(system->conversationCounter(), 2);
}

TEST_F(ReadingComfortsTest, LargeTextIsBiggerOnShorterLinesAtEveryWidth) {
  const struct {
    int width, height;
    int lineLength;
    float fontSize;
  } cases[] = {{1280, 720, 58, 33}, {1024, 768, 34, 26}, {2520, 1080, 58, 33}};
  ASSERT_TRUE(ReadingSettings::SetSize(TextSize::Large));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    platform::Screen::SetSize(c.width, c.height);
    system->PlayConversation(Cast({Line(0, VisionAlign::Right, "سلام")}), nullptr);
    Seconds(0.3);
    EXPECT_EQ(Right()->LineLength, c.lineLength);
    EXPECT_EQ(Right()->MyText.Get()->fontSize, c.fontSize);
    ReadThrough();
  }
  // A window made narrower mid-line takes the line to the narrow layout at once.
  platform::Screen::SetSize(1280, 720);
  system->PlayConversation(Cast({Line(0, VisionAlign::Right, "قدیمیا گفتن کار عار نیست. بیا پشت پیشخون، بسته‌ها رو جور کن و به صاحبش برسون.")}), nullptr);
  ASSERT_TRUE(RunToWaiting());
  EXPECT_EQ(Right()->currentSplitedText.find('\n'), Right()->currentSplitedText.rfind('\n')) << "two lines when wide";
  platform::Screen::SetSize(1024, 768);
  Frames(1);
  EXPECT_EQ(Right()->LineLength, 34);
  EXPECT_EQ(Right()->MyText.Get()->fontSize, 26);
  EXPECT_EQ(Right()->currentSplitedText, conversation::GetLiensAsString(conversation::GetLines(Right()->_currentTT.Text, 34)));
  EXPECT_EQ(Right()->shownText(), conversation::ShapeLines(Right()->currentSplitedText, true, [](std::string_view l) {
              return text::PersianLang::Instance()->GetText(l);
            }));
}

TEST_F(ReadingComfortsTest, TheLogKeepsEveryLineOfTheVisitWithItsSpeakerAndStartsEmptyAfterARestart) {
  std::vector<ConversationData::Dialogue> lines;
  for (int i = 0; i < 10; ++i) {
    lines.push_back(i % 3 == 2 ? Narration("روایت " + std::to_string(i))
                               : Line(i % 3, i % 2 ? VisionAlign::Left : VisionAlign::Right, "جمله‌ی " + std::to_string(i)));
  }
  system->PlayConversation(Cast({lines.begin(), lines.begin() + 4}), nullptr);
  ReadThrough();
  system->PlayConversation(Cast({lines.begin() + 4, lines.end()}), nullptr);
  ReadThrough();
  EXPECT_EQ(State("conversation.log"), platform::Json(10.0));
  const auto& log = system->log().entries();
  ASSERT_EQ(log.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(log[static_cast<size_t>(i)].text, lines[static_cast<size_t>(i)].DialogueID);
  EXPECT_EQ(log[0].speaker, "رضا");
  EXPECT_EQ(log[0].portrait, "portraits/Reza_Normal.svg");
  EXPECT_EQ(log[1].speaker, "جواد");
  EXPECT_EQ(log[2].speaker, "");
  EXPECT_EQ(log[2].portrait, "");

  Restart();
  EXPECT_EQ(State("conversation.log"), platform::Json(0.0));
  system->OpenLog();
  Frames(1);
  ASSERT_TRUE(Page()->isOpen());
  EXPECT_TRUE(Page()->EmptyText.Get()->object().activeSelf());
}

TEST_F(ReadingComfortsTest, AtItsLimitTheLogDropsTheOldestLines) {
  std::vector<ConversationData::Dialogue> lines;
  for (size_t i = 0; i < conversation::ConversationLog::kLimit + 5; ++i) lines.push_back(Narration("خط " + std::to_string(i)));
  ASSERT_TRUE(ReadingSettings::SetSpeed(TextSpeed::Instant));
  system->PlayConversation(Cast(lines), nullptr);
  ReadThrough();
  const auto& log = system->log().entries();
  ASSERT_EQ(log.size(), conversation::ConversationLog::kLimit);
  EXPECT_EQ(log.front().text, "خط 5");
  EXPECT_EQ(log.back().text, "خط " + std::to_string(conversation::ConversationLog::kLimit + 4));
}

TEST_F(ReadingComfortsTest, TheLogPageHoldsTheConversationWhereItWasAndScrolls) {
  std::vector<ConversationData::Dialogue> lines;
  for (int i = 0; i < 6; ++i) lines.push_back(Line(i % 2, VisionAlign::Right, "جمله‌ی شماره‌ی " + std::to_string(i)));
  lines.push_back(Line(1, VisionAlign::Left, "سلام آقا جواد، خوبین؟ چه خبر از کوچه؟"));
  system->PlayConversation(Cast(lines), nullptr);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(RunToWaiting());
    system->OnClickOnScreen();
  }
  ASSERT_TRUE(RunToTyping());
  Seconds(0.2);
  ConversationVision* typing = system->currentVision();
  ASSERT_TRUE(typing->isTyping);
  Press("L");
  ASSERT_TRUE(Page()->isOpen());
  const float typed = typing->typingT;
  EXPECT_TRUE(world->clock().held());
  EXPECT_EQ(State("conversation.logOpen"), platform::Json(true));
  // The newest four lines show, the one being typed at the bottom.
  EXPECT_EQ(Page()->firstShown(), 3u);
  const platform::Text* bottom = Page()->Rows[3].Get()->Find("Line")->GetComponent<platform::Text>();
  EXPECT_EQ(bottom->text, text::PersianLang::Instance()->GetText("سلام آقا جواد، خوبین؟ چه خبر از کوچه؟"));
  EXPECT_EQ(Page()->Rows[3].Get()->Find("Name")->GetComponent<platform::Text>()->text, text::PersianLang::Instance()->GetText("جواد"));
  Seconds(1);
  system->OnClickOnScreen();  // a tap meant for the page does not reach the conversation
  EXPECT_FLOAT_EQ(typing->typingT, typed);
  Press("Up");
  Press("Up");
  EXPECT_EQ(Page()->firstShown(), 1u);
  for (int i = 0; i < 5; ++i) Press("Up");
  EXPECT_EQ(Page()->firstShown(), 0u);
  Press("Down");
  EXPECT_EQ(Page()->firstShown(), 1u);
  Press("L");
  EXPECT_FALSE(Page()->isOpen());
  EXPECT_FALSE(world->clock().held());
  EXPECT_TRUE(typing->isTyping);
  EXPECT_EQ(system->conversationCounter(), 6);
  Frames(1);
  EXPECT_GT(typing->typingT, typed);
}

TEST_F(ReadingComfortsTest, HeldTabRunsThroughLinesReadInAnEarlierPlayAndStopsAtTheFirstUnreadOne) {
  const std::vector<ConversationData::Dialogue> first = {Line(0, VisionAlign::Right, "یک"), Line(1, VisionAlign::Left, "دو"),
                                                         Line(1, VisionAlign::Left, "سه، و این یکی جمله‌ی درازی است که تا آخر دیده نشد."),
                                                         Narration("چهار")};
  system->PlayConversation(Cast(first, "conversations/Test"), nullptr);
  ASSERT_TRUE(RunToWaiting());
  EXPECT_EQ(State("conversation.read"), platform::Json(false));
  system->OnClickOnScreen();
  ASSERT_TRUE(RunToWaiting());
  system->OnClickOnScreen();  // the third and fourth lines are never shown whole
  Seconds(0.1);
  system->FinalVisionFinished();

  Restart();
  // The writer rewrote the second line since: it counts as unread.
  std::vector<ConversationData::Dialogue> second = first;
  second[1].DialogueID = "دو، از نو";
  system->PlayConversation(Cast(first, "conversations/Test"), nullptr);
  world->input().KeyDown("Tab");
  Seconds(1);
  EXPECT_EQ(system->conversationCounter(), 2) << "through the two read lines to the first unread one";
  EXPECT_EQ(State("conversation.read"), platform::Json(false));
  EXPECT_EQ(State("conversation.skipping"), platform::Json(false));
  ASSERT_TRUE(RunToWaiting());
  system->OnClickOnScreen();
  Seconds(1);
  EXPECT_EQ(system->conversationCounter(), 3) << "a held Tab stays stopped until it is let go";
  world->input().KeyUp("Tab");
  ASSERT_TRUE(RunToWaiting());
  system->OnClickOnScreen();
  Seconds(0.5);
  ASSERT_EQ(system->currentData(), nullptr);

  system->PlayConversation(Cast(second, "conversations/Test"), nullptr);
  Seconds(0.1);
  EXPECT_EQ(State("conversation.read"), platform::Json(true));
  system->ToggleSkip();  // the panel's button
  Seconds(1);
  EXPECT_EQ(system->conversationCounter(), 1);
  EXPECT_EQ(State("conversation.line"), platform::Json("دو، از نو"));
  EXPECT_FALSE(system->skipping());
}

TEST_F(ReadingComfortsTest, SkipStopsAtEveryQuestionOfAQuestionDialogue) {
  auto set = std::make_shared<conversation::MultiQuestionData>();
  set->ID = "SkipTest";
  for (const char* c : {"conversations/TimeMachine_Battery", "conversations/TimeMachine_Hands"}) {
    conversation::MultiQuestionData::Question q;
    q.QuestionTitleCode = "پرسش";
    q.Data = c;
    set->Questions.push_back(q);
  }
  set->WithCloseQuestions = true;
  set->MakeID();
  // Every line of the first question's conversation was read in an earlier play.
  auto battery = ConversationData::Load(world->resources(), "conversations/TimeMachine_Battery", nullptr);
  ASSERT_TRUE(battery);
  for (const auto& line : battery->Dialogues) conversation::MarkLineRead(battery->Name, line.DialogueID);

  auto* questions = conversation::MultiQuestionSystem::Instance();
  questions->PlayMultiQuestion(set, nullptr);
  Seconds(1);
  ASSERT_TRUE(questions->open());
  world->input().KeyDown("Tab");
  Frames(2);
  Press("1");
  Seconds(3);
  EXPECT_EQ(system->currentData(), nullptr) << "the read conversation was skipped through";
  EXPECT_TRUE(questions->open()) << "the column waits for the player's choice";
  Seconds(2);
  EXPECT_TRUE(questions->open());
  EXPECT_EQ(State("question.used"), *platform::Json::Parse(R"(["SkipTest-0"])", nullptr));
  world->input().KeyUp("Tab");
}

TEST_F(ReadingComfortsTest, TheSettingsSurviveARestart) {
  ASSERT_TRUE(ReadingSettings::SetSpeed(TextSpeed::Faster));
  ASSERT_TRUE(ReadingSettings::SetAutoAdvance(conversation::NextAutoAdvance(conversation::NextAutoAdvance(0))));
  ASSERT_TRUE(ReadingSettings::SetSize(TextSize::Large));
  ASSERT_TRUE(ReadingSettings::SetReadAloud(true));
  Restart();
  const ReadingSettings s = ReadingSettings::Load();
  EXPECT_EQ(s.speed, TextSpeed::Faster);
  EXPECT_EQ(s.autoAdvance, 2);
  EXPECT_EQ(s.size, TextSize::Large);
  EXPECT_TRUE(s.readAloud);
  EXPECT_EQ(State("conversation.speed"), platform::Json("faster"));
  EXPECT_EQ(State("conversation.auto"), platform::Json(2.0));
  EXPECT_EQ(State("conversation.size"), platform::Json("large"));
}

TEST_F(ReadingComfortsTest, TheChoicesStepRoundInBothDirections) {
  EXPECT_EQ(conversation::NextSpeed(TextSpeed::Instant), TextSpeed::Normal);
  EXPECT_EQ(conversation::NextSpeed(TextSpeed::Normal, -1), TextSpeed::Instant);
  EXPECT_EQ(conversation::NextAutoAdvance(0), 1);
  EXPECT_EQ(conversation::NextAutoAdvance(4), 0);
  EXPECT_EQ(conversation::NextAutoAdvance(0, -1), 4);
  EXPECT_EQ(conversation::NextAutoAdvance(1.8f), 4) << "a stored delay not offered counts as the nearest one";
  EXPECT_EQ(conversation::NextSize(TextSize::Large), TextSize::Normal);
}

class ReadAloudTest : public ReadingComfortsTest {
 protected:
  void SetUp() override {
    if (!platform::SpeechSynth::Available()) GTEST_SKIP() << "this build or machine has no Persian speech (espeak-ng)";
  }
  // The spoken clip is made on the speech thread in real time, while frames here take none: a
  // frame every few milliseconds until the line types (ten seconds at most).
  bool RunToSpokenTyping() {
    for (int i = 0; i < 2000; ++i) {
      if (ConversationVision* v = system->currentVision(); v && v->isTyping) return true;
      world->RunFrame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Plays one line aloud and answers the clip's length and the typing time once typing starts.
  std::pair<double, float> Spoken(ConversationData::Dialogue line) {
    system->PlayConversation(Cast({std::move(line)}), nullptr);
    EXPECT_TRUE(RunToSpokenTyping());
    ConversationVision* v = system->currentVision();
    const double length = v->AudioPlayer.Get()->clipLength();
    EXPECT_TRUE(v->isAudible);
    EXPECT_TRUE(v->AudioPlayer.Get()->isPlaying());
    const std::pair<double, float> out{length, v->typingD};
    ReadThrough();
    return out;
  }
};

TEST_F(ReadAloudTest, ALineReadAloudSoundsLongerTheLongerItIsAndTheTypingFollowsIt) {
  ASSERT_TRUE(ReadingSettings::SetReadAloud(true));
  const uint64_t before = platform::SpeechSynth::SynthesisedCount();
  const std::string shortLine = "سلام.";
  const std::string longLine = "سلام آقا جواد، امروز صبح زود رفتم نانوایی و نان تازه گرفتم.";
  const auto [shortClip, shortTyping] = Spoken(Narration(shortLine));
  const auto [longClip, longTyping] = Spoken(Narration(longLine));
  RecordProperty("shortSeconds", std::to_string(shortClip));
  RecordProperty("longSeconds", std::to_string(longClip));
  EXPECT_EQ(platform::SpeechSynth::SynthesisedCount(), before + 2);
  EXPECT_GT(shortClip, 0.2);
  EXPECT_GT(longClip, 2 * shortClip);
  // The letters keep pace with the words, as with a recorded voice (narration: no name first).
  for (const auto& [clip, typing, text] : {std::tuple{shortClip, shortTyping, shortLine}, std::tuple{longClip, longTyping, longLine}}) {
    const double broken = static_cast<double>(conversation::CountCharacters(conversation::GetLiensAsString(conversation::GetLines(text, 72))));
    EXPECT_NEAR(typing, clip * broken / static_cast<double>(conversation::CountCharacters(text)), 1e-3);
  }
}

TEST_F(ReadAloudTest, TheSpeakersNameComesFirstWhenTheSpeakerChangesAndTheLettersWaitForIt) {
  ASSERT_TRUE(ReadingSettings::SetReadAloud(true));
  system->PlayConversation(Cast({Line(1, VisionAlign::Left, "سلام."), Line(1, VisionAlign::Left, "سلام.")}), nullptr);
  ASSERT_TRUE(RunToSpokenTyping());
  ConversationVision* v = system->currentVision();
  const double named = v->AudioPlayer.Get()->clipLength();
  EXPECT_LT(v->typingT, 0) << "the letters wait while the name is said";
  ASSERT_TRUE(RunToWaiting());
  system->OnClickOnScreen();
  ASSERT_TRUE(RunToSpokenTyping());
  const double plain = v->AudioPlayer.Get()->clipLength();
  EXPECT_GT(named, plain + 0.2) << "the same speaker again: no name";
}

TEST_F(ReadAloudTest, WithTheSettingOffOrARecordedVoiceNothingIsSynthesised) {
  const uint64_t before = platform::SpeechSynth::SynthesisedCount();
  system->PlayConversation(Cast({Narration("سلام، این خط با صدا خوانده نمی‌شود.")}), nullptr);
  ASSERT_TRUE(RunToTyping());
  EXPECT_FALSE(system->currentVision()->isAudible);
  ReadThrough();
  ASSERT_TRUE(ReadingSettings::SetReadAloud(true));
  auto voiced = Cast({Narration("سلام")});
  voiced->Dialogues[0].AudioClip = "audio/Click.wav";
  system->PlayConversation(voiced, nullptr);
  ASSERT_TRUE(RunToTyping());
  EXPECT_EQ(system->currentVision()->AudioPlayer.Get()->clip, "audio/Click.wav");
  ReadThrough();
  Seconds(1);
  EXPECT_EQ(platform::SpeechSynth::SynthesisedCount(), before);
}

}  // namespace
}  // namespace readingtest
