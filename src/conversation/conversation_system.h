#pragma once

// Plays authored conversations (conversation_data.h) in the two panels of the conversation UI.
// While one plays the story character is frozen (Story_GamePlay's freeze stack) and the street
// traffic is muted; the caller hears `true` once the last line has been dismissed.
//
// Lines are strictly one after another. A line of the same speaker (same AvatarIndex) on the
// same side goes on in the panel that is up, without hiding it; any other line first hides the
// panel, and appears when its hide animation has ended. Taps reach the system through the
// full-screen catcher of BasePanel (its button calls OnClickOnScreen); Space and Enter do the
// same on a keyboard. A tap while typing shows the whole line, the next one moves on. Nothing
// answers while game time stands (the pause page, a lost focus).
//
// The reading comforts (reading_settings.h) are read from the save for every line. Every line
// shown goes into the log (conversation_log.h), which the log page shows (a button on the panel,
// the L key, the pause page). A line shown whole is marked read in the save (read_lines.h); skip
// (the held Tab key, or the skip button for the rest of a conversation) runs through read lines,
// and stops at the first unread one and whenever a question dialogue waits for a choice; after
// such a stop a held Tab must be let go and pressed again. A line without a voice clip is read
// aloud when the player asked for it, the speaker's name first when the speaker changes.
//
// A request while a conversation plays is refused (its callback hears `false` at once), so the
// one playing is never cut off and every caller is answered. The end callback may start the
// next conversation straight away.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversation/conversation_avatar.h"
#include "conversation/conversation_log.h"
#include "conversation/conversation_log_page.h"
#include "conversation/conversation_data.h"
#include "conversation/conversation_vision.h"
#include "conversation/reading_settings.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/speech/speech_synth.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"

namespace conversation {

class ConversationSystem : public platform::Component, public platform::Singleton<ConversationSystem> {
 public:
  platform::Signal<const std::vector<std::string>&> OnStartConversationEvent;
  platform::Signal<> OnEndConversationEvent;

  platform::ObjectRef BasePanel;
  platform::ComponentRef<ConversationVision> RightVision;
  platform::ComponentRef<ConversationVision> LeftVision;
  bool IsPlaying = false;
  int32_t PersianTextLineSize = 60;
  int32_t PersianTextLineSizeWithoutAvatar = 80;
  int32_t EnglishTextLineSize = 60;
  int32_t EnglishTextLineSize_iPad = 45;
  int32_t EnglishTextLineSizeWithoutAvatar = 80;
  int32_t EnglishTextLineSizeWithoutAvatar_iPad = 60;
  platform::ComponentRef<platform::AudioPlayer> StartSoundSource;
  platform::ComponentRef<ConversationLogPage> LogPage;
  // The skip button's picture: lit while skip runs.
  platform::ComponentRef<platform::Image> SkipButtonPicture;

  void PlayConversation(std::shared_ptr<const ConversationData> data, std::function<void(bool)> onEndConversation);
  // The conversation asset at `path` ("conversations/Ep1_Javad"); a missing or broken asset is
  // logged and the callback hears false.
  void PlayConversationAsset(const std::string& path, std::function<void(bool)> onEndConversation = nullptr);

  void EndVisionDialogue(ConversationVision* vision);
  void visionReadyForEnd();
  void FinalVisionFinished();
  void EndTalk();
  void OnClickOnScreen();

  // The log page (the panel's button, L, the pause page); L and the page's own close shut it.
  void OpenLog();
  // The skip button: runs through read lines until the first unread one or the end of this
  // conversation; a second press stops it.
  void ToggleSkip();
  bool skipping() const;
  // The panel tells when the line is whole: it counts as read from now on.
  void LineShownWhole();
  // Made on first use; lines read aloud go through it.
  platform::SpeechSynth& Speech();

  const ConversationLog& log() const { return log_; }
  // Whether the line shown was read in an earlier showing (before this one marked it).
  bool lineWasRead() const { return _currentData != nullptr && lineWasRead_; }

  // What scripts and tests read.
  const ConversationData* currentData() const { return _currentData.get(); }
  int32_t conversationCounter() const { return _conversationCounter; }
  ConversationVision* currentVision() const { return _currentVision.Get(); }
  // The plain text and the speaker's name of the line shown; empty when none.
  std::string currentLine() const;
  std::string currentSpeaker() const;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  static void Describe(platform::TypeBuilder<ConversationSystem>& t) {
    t.Field("BasePanel", &ConversationSystem::BasePanel);
    t.Field("RightVision", &ConversationSystem::RightVision);
    t.Field("LeftVision", &ConversationSystem::LeftVision);
    t.Field("PersianTextLineSize", &ConversationSystem::PersianTextLineSize);
    t.Field("PersianTextLineSizeWithoutAvatar", &ConversationSystem::PersianTextLineSizeWithoutAvatar);
    t.Field("EnglishTextLineSize", &ConversationSystem::EnglishTextLineSize);
    t.Field("EnglishTextLineSize_iPad", &ConversationSystem::EnglishTextLineSize_iPad);
    t.Field("EnglishTextLineSizeWithoutAvatar", &ConversationSystem::EnglishTextLineSizeWithoutAvatar);
    t.Field("EnglishTextLineSizeWithoutAvatar_iPad", &ConversationSystem::EnglishTextLineSizeWithoutAvatar_iPad);
    t.Field("StartSoundSource", &ConversationSystem::StartSoundSource);
    t.Field("LogPage", &ConversationSystem::LogPage);
    t.Field("SkipButtonPicture", &ConversationSystem::SkipButtonPicture);
    t.Operation("OnClickOnScreen", &ConversationSystem::OnClickOnScreen);
    t.Operation("OpenLog", &ConversationSystem::OpenLog);
    t.Operation("ToggleSkip", &ConversationSystem::ToggleSkip);
    t.Operation("PlayConversation", [](ConversationSystem& s, const platform::Json& j) {
      s.PlayConversationAsset(j.IsString() ? j.AsString() : std::string());
    });
  }

 private:
  void _playConversationList();
  void _playNewDialogueStaff(ConversationAvatar* ca);
  ConversationAvatar* AvatarOf(const ConversationData::Dialogue& line);
  void DestroyAvatars();
  void StopSkip();
  void StepSkip();

  std::shared_ptr<const ConversationData> _currentData;
  std::function<void(bool)> _onEndConversation;
  int32_t _conversationCounter = 0;
  std::vector<platform::ComponentRef<ConversationAvatar>> _currentAvatars;
  platform::ComponentRef<ConversationVision> _currentVision;
  int32_t _lastAvatarUsedIndex = -1;
  ConversationAvatar* ca = nullptr;
  platform::TimerHandle startSoundWait_;
  std::string shownLine_, shownSpeaker_;
  ReadingSettings reading_;
  ConversationLog log_;
  bool lineWasRead_ = false;
  bool skipButton_ = false;
  bool tabStopped_ = false;  // skip stopped while Tab was held: it waits for the key to be let go
  std::string lastSpokenSpeaker_;
  std::unique_ptr<platform::SpeechSynth> speech_;
};

}  // namespace conversation
