#pragma once

// One of the two text panels of a conversation (right or left). A line goes through:
//   hidden -> showing (show animation, skipped when the panel is up already) -> typing ->
//   waiting for a tap -> either the next line of the same speaker typed in place, or the hide
//   animation -> hidden, after which the system shows the next line or ends the conversation.
// The show animations ("ShowAvatar", "ShowNull") end by calling EndStartAnimation, the hide
// animation ("Hide") by calling OnEndAniamtion: those notices are part of the panel's animator
// controller (assets/animators/ConversationPanel.json).
//
// Typing counts characters of the broken line (line feeds included). With a voice clip the
// letters keep pace with the voice: seconds per character = clip length / characters of the
// unbroken line. A voiced line with no text shows at once and waits for a tap while the voice
// plays. Typing follows game time, so a pause stops it; the voice is paused with it.
//
// The player's reading comforts (reading_settings.h) are given with each line: the text speed
// scales the time per letter (normal leaves it as above), auto-advance moves on by itself once
// the line is whole and its voice has ended, large text draws bigger and breaks shorter. A line
// read aloud waits, after its show animation, for its spoken clip (made off the game thread),
// then types in step with it as with a recorded voice, after the speaker's name when that is
// spoken first; when nothing can be spoken it types as a line without a voice.

#include <cstdint>
#include <string>

#include "conversation/conversation_avatar.h"
#include "conversation/conversation_data.h"
#include "conversation/reading_settings.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "text/language_handler.h"

namespace conversation {

// The wide layout starts at this width over height.
inline constexpr float kWideAspect = 1.69f;

class ConversationVision : public platform::Component {
 public:
  VisionAlign MyVision = VisionAlign::Right;
  platform::ObjectRef MyObject;
  platform::ComponentRef<platform::UiRect> AvatarPlaceRect;
  platform::ComponentRef<platform::Text> MyText;
  float EachLetterTypeTime = 0.04f;
  platform::ComponentRef<platform::Animator> BaseAnimator;
  platform::ComponentRef<platform::AudioPlayer> AudioPlayer;

  // State of the line shown.
  float _eachLetterTypeTime = 0;
  int32_t LineLength = 0;
  bool isAudible = false;
  std::string currentSplitedText;
  bool messageShowEnd = false;
  text::LanguageHandler::TranslatedText _currentTT;
  platform::ComponentRef<ConversationAvatar> _currentAvatar;  // borrowed from the system
  bool isTyping = false;
  float typingT = 0, typingF = 0, typingD = 0;
  bool FullEnd = false;

  // Set by the system before Active: the reading comforts for the line, and for a line to be
  // read aloud what is said before it (the speaker's name, or nothing).
  ReadingSettings reading;
  bool speakAloud = false;
  std::string spokenLead;
  // Waiting for the spoken clip of the line.
  bool awaitingSpeech() const { return speechWaiting_; }

  void Active(ConversationAvatar* ca, const std::string& clip, const text::LanguageHandler::TranslatedText& tt,
              const std::string& currentFace, platform::Color textColor, int lineLength, int lineLengthWithoutAvatar,
              int lineLengthIpadSize, int lineLengthIpadSizeWithourAvatar);
  void Deactive();
  void EndStartAnimation();
  void GoEndTyping();
  void Hide();
  void OnEndAniamtion();
  void PlayerTouched();
  void GoForEnd(bool withHide, bool fullEnd);
  // Forgets a portrait that is going away.
  void ForgetAvatar(const ConversationAvatar* ca);

  bool shown() const;
  // The text widget's current content (shaped for display).
  std::string shownText() const;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<ConversationVision>& t) {
    t.Field("MyVision", &ConversationVision::MyVision);
    t.Field("MyObject", &ConversationVision::MyObject);
    t.Field("AvatarPlaceRect", &ConversationVision::AvatarPlaceRect);
    t.Field("MyText", &ConversationVision::MyText);
    t.Field("EachLetterTypeTime", &ConversationVision::EachLetterTypeTime);
    t.Field("BaseAnimator", &ConversationVision::BaseAnimator);
    t.Field("AudioPlayer", &ConversationVision::AudioPlayer);
    t.Operation("EndStartAnimation", &ConversationVision::EndStartAnimation);
    t.Operation("OnEndAniamtion", &ConversationVision::OnEndAniamtion);
    t.Operation("PlayerTouched", &ConversationVision::PlayerTouched);
  }

 private:
  void Show(const std::string& visible);
  void TakeDownAvatar();
  void RequestSpeech(const std::string& text);
  // LineLength, the font and the broken text for the window's shape now (the table of Active).
  void Layout();
  void FollowTheWindowShape();
  int lineLengths_[4] = {0, 0, 0, 0};  // wide with and without avatar, narrow with and without
  bool withAvatar_ = false;
  bool wideLayout_ = true;
  float lineSpacing_ = 1.2f;
  float fontSize_ = 26;
  bool voicePausedByHold_ = false;
  bool speechWaiting_ = false;
  bool startWhenSpoken_ = false;  // the show animation ended while the clip was being made
  uint64_t speechRequest_ = 0;
  float typingLead_ = 0;          // seconds of the spoken name before the line's own words
  float autoWaited_ = 0;          // game time the whole line has stood, its voice ended
};

}  // namespace conversation
