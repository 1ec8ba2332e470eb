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
// A request while a conversation plays is refused (its callback hears `false` at once), so the
// one playing is never cut off and every caller is answered. The end callback may start the
// next conversation straight away.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversation/conversation_avatar.h"
#include "conversation/conversation_data.h"
#include "conversation/conversation_vision.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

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

  void PlayConversation(std::shared_ptr<const ConversationData> data, std::function<void(bool)> onEndConversation);
  // The conversation asset at `path` ("conversations/Ep1_Javad"); a missing or broken asset is
  // logged and the callback hears false.
  void PlayConversationAsset(const std::string& path, std::function<void(bool)> onEndConversation = nullptr);

  void EndVisionDialogue(ConversationVision* vision);
  void visionReadyForEnd();
  void FinalVisionFinished();
  void EndTalk();
  void OnClickOnScreen();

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
    t.Operation("OnClickOnScreen", &ConversationSystem::OnClickOnScreen);
    t.Operation("PlayConversation", [](ConversationSystem& s, const platform::Json& j) {
      s.PlayConversationAsset(j.IsString() ? j.AsString() : std::string());
    });
  }

 private:
  void _playConversationList();
  void _playNewDialogueStaff(ConversationAvatar* ca);
  ConversationAvatar* AvatarOf(const ConversationData::Dialogue& line);
  void DestroyAvatars();

  std::shared_ptr<const ConversationData> _currentData;
  std::function<void(bool)> _onEndConversation;
  int32_t _conversationCounter = 0;
  std::vector<platform::ComponentRef<ConversationAvatar>> _currentAvatars;
  platform::ComponentRef<ConversationVision> _currentVision;
  int32_t _lastAvatarUsedIndex = -1;
  ConversationAvatar* ca = nullptr;
  platform::TimerHandle startSoundWait_;
  std::string shownLine_, shownSpeaker_;
};

}  // namespace conversation
