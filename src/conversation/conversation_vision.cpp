#include "conversation/conversation_vision.h"

#include <algorithm>
#include <cmath>

#include "conversation/conversation_avatar.h"
#include "conversation/conversation_lines.h"
#include "conversation/conversation_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/camera/screen.h"
#include "platform/speech/speech_synth.h"
#include "platform/object.h"
#include "platform/world.h"
#include "text/persian_lang.h"

namespace conversation {

KUCHEH_COMPONENT(ConversationVision);

namespace {

std::string ShapeOneLine(std::string_view line) {
  if (text::PersianLang* persian = text::PersianLang::Instance()) return persian->GetText(line);
  return std::string(line);
}

// With no language handler the answer is true, which keeps the normal font size in Active.
bool IsPersianOrEnglish() {
  const text::LanguageHandler* handler = text::LanguageHandler::Instance();
  if (!handler) return true;
  return handler->CurrentLanguage == text::LanguageHandler::Language::Persian ||
         handler->CurrentLanguage == text::LanguageHandler::Language::English;
}

}  // namespace

// Still true while the hide animation runs, because OnEndAniamtion switches the object off only
// afterwards.
bool ConversationVision::shown() const {
  const platform::Object* o = MyObject.Get();
  return o && o->activeSelf();
}

std::string ConversationVision::shownText() const {
  const platform::Text* t = MyText.Get();
  return t ? t->text : std::string();
}

// The direction comes from _currentTT, so Active must have stored the line first; TakeDownAvatar
// resets it.
void ConversationVision::Show(const std::string& visible) {
  if (platform::Text* t = MyText.Get()) t->SetText(ShapeLines(visible, _currentTT.RTLRequired, ShapeOneLine));
}

void ConversationVision::Active(ConversationAvatar* ca, const std::string& clip,
                                const text::LanguageHandler::TranslatedText& tt, const std::string& currentFace,
                                platform::Color textColor, int lineLength, int lineLengthWithoutAvatar,
                                int lineLengthIpadSize, int lineLengthIpadSizeWithourAvatar) {
  platform::Text* widget = MyText.Get();
  if (widget) widget->SetText("");
  platform::AudioPlayer* voice = AudioPlayer.Get();
  const size_t characters = CountCharacters(tt.Text);
  isAudible = !clip.empty() && voice;
  if (isAudible) {
    voice->SetClip(clip);
    voice->loop = false;
    const double length = voice->clipLength();
    _eachLetterTypeTime = characters > 0 ? static_cast<float>(length / static_cast<double>(characters)) : 0.0f;
  } else {
    _eachLetterTypeTime = EachLetterTypeTime;
  }
  _eachLetterTypeTime *= LetterTimeFactor(reading.speed, isAudible);
  typingLead_ = 0;
  autoWaited_ = 0;
  startWhenSpoken_ = false;
  speechWaiting_ = false;
  ++speechRequest_;  // a clip still being made for an earlier line is not this line's
  if (!isAudible && speakAloud && voice && !tt.Text.empty()) RequestSpeech(tt.Text);
  // A portrait left over from a conversation that was replaced before it ended.
  if (ConversationAvatar* left = _currentAvatar.Get(); left && left != ca) {
    left->Deactive();
    left->Destroy();
    _currentAvatar = {};
  }
  if (ca) {
    _currentAvatar = platform::ComponentRef<ConversationAvatar>(ca);
    ca->Active(AvatarPlaceRect.Get(), currentFace);
  }
  _currentTT = tt;
  messageShowEnd = false;

  lineLengths_[0] = lineLength;
  lineLengths_[1] = lineLengthWithoutAvatar;
  lineLengths_[2] = lineLengthIpadSize;
  lineLengths_[3] = lineLengthIpadSizeWithourAvatar;
  withAvatar_ = ca != nullptr;
  Layout();

  if (widget) {
    widget->SetText("");
    widget->SetLineSpacing(lineSpacing_);
    widget->SetFontSize(fontSize_);
    widget->SetColor(textColor);
    widget->alignment = tt.IsAlignRight ? platform::TextAlignment::UpperRight : platform::TextAlignment::UpperLeft;
    // The game breaks Persian lines itself; the widget must not break them again.
    widget->horizontalOverflow = tt.IsAlignRight ? platform::TextOverflow::Overflow : platform::TextOverflow::Wrap;
  }

  if (shown()) {
    EndStartAnimation();
    return;
  }
  if (platform::Object* o = MyObject.Get()) o->SetActive(true);
  if (platform::Animator* animator = BaseAnimator.Get()) {
    animator->SetTrigger(ca ? "ShowAvatar" : "ShowNull");
  } else {
    EndStartAnimation();  // a panel without animations shows at once
  }
}

void ConversationVision::Layout() {
  const text::LanguageHandler::TranslatedText& tt = _currentTT;
  wideLayout_ = platform::Screen::aspect() >= kWideAspect;
  float lineSpacing = tt.IsAlignRight ? 1.2f : 0.9f;
  float fontSize = 0;
  if (wideLayout_) {
    LineLength = withAvatar_ ? lineLengths_[0] : lineLengths_[1];
    fontSize = tt.IsAlignRight ? 26 : 23;
    // Longer languages would not fit four lines at the normal size.
    if (!IsPersianOrEnglish() && GetLines(tt.Text, LineLength).size() > 3) {
      fontSize = 21;
      lineSpacing = 0.7f;
    }
  } else {
    LineLength = withAvatar_ ? lineLengths_[2] : lineLengths_[3];
    fontSize = tt.IsAlignRight ? 21 : 18;
  }
  if (reading.size == TextSize::Large) {
    // Bigger letters on shorter lines: the box holds the same width of text.
    fontSize = std::round(fontSize * kLargeTextScale);
    if (LineLength > 0) LineLength = std::max(1, static_cast<int>(std::lround(LineLength / kLargeTextScale)));
  }
  currentSplitedText = GetLiensAsString(GetLines(tt.Text, LineLength));
  lineSpacing_ = lineSpacing;
  fontSize_ = fontSize;
}

void ConversationVision::FollowTheWindowShape() {
  // A window made wider or narrower mid-line takes the line to the other layout at once.
  if ((platform::Screen::aspect() >= kWideAspect) == wideLayout_ || (!isTyping && !messageShowEnd)) return;
  Layout();
  if (platform::Text* widget = MyText.Get()) {
    widget->SetLineSpacing(lineSpacing_);
    widget->SetFontSize(fontSize_);
  }
  if (messageShowEnd) Show(currentSplitedText);
}

void ConversationVision::Deactive() {
  if (platform::Object* o = MyObject.Get()) o->SetActive(false);
}

void ConversationVision::RequestSpeech(const std::string& text) {
  ConversationSystem* system = ConversationSystem::Instance();
  if (!system) return;
  speechWaiting_ = true;
  const uint64_t request = speechRequest_;
  platform::ComponentRef<ConversationVision> self(this);
  system->Speech().Speak(spokenLead, text, [self, request](const platform::SpokenLine& spoken) {
    ConversationVision* v = self.Get();
    if (!v || v->speechRequest_ != request || !v->speechWaiting_) return;
    v->speechWaiting_ = false;
    platform::AudioPlayer* voice = v->AudioPlayer.Get();
    if (!spoken.clip.empty() && voice) {
      voice->SetClip(spoken.clip);
      voice->loop = false;
      v->isAudible = true;
      // As with a recorded voice: the line's own words over its characters.
      const size_t characters = CountCharacters(v->_currentTT.Text);
      const double words = std::max(0.0, spoken.seconds - spoken.leadSeconds);
      v->_eachLetterTypeTime = characters > 0 ? static_cast<float>(words / static_cast<double>(characters)) : 0.0f;
      v->_eachLetterTypeTime *= LetterTimeFactor(v->reading.speed, true);
      v->typingLead_ = static_cast<float>(spoken.leadSeconds);
    }
    if (v->startWhenSpoken_) {
      v->startWhenSpoken_ = false;
      v->EndStartAnimation();
    }
  });
}

void ConversationVision::EndStartAnimation() {
  if (speechWaiting_) {
    startWhenSpoken_ = true;  // typing starts with the voice
    return;
  }
  if (isAudible) {
    if (platform::AudioPlayer* voice = AudioPlayer.Get()) voice->Play();
  }
  typingT = -typingLead_;  // the letters wait while the speaker's name is said
  typingF = 0;
  isTyping = true;
  typingD = _eachLetterTypeTime * static_cast<float>(CountCharacters(currentSplitedText));
}

void ConversationVision::OnFrame() {
  FollowTheWindowShape();
  // The voice keeps to game time as the letters do: it waits while the game stands still.
  if (platform::AudioPlayer* voice = AudioPlayer.Get()) {
    const bool held = world().clock().held();
    if (held && voice->isPlaying()) {
      voice->Pause();
      voicePausedByHold_ = true;
    } else if (!held && voicePausedByHold_) {
      voice->UnPause();
      voicePausedByHold_ = false;
    }
  }
  if (messageShowEnd && reading.autoAdvance > 0) {
    // Auto-advance counts from the end of the voice, in game time (a pause holds it).
    const platform::AudioPlayer* voice = AudioPlayer.Get();
    if (isAudible && voice && (voice->isPlaying() || voice->isPaused())) {
      autoWaited_ = 0;
    } else {
      autoWaited_ += static_cast<float>(world().clock().frameTime());
      if (autoWaited_ >= reading.autoAdvance && !world().clock().held()) {
        autoWaited_ = 0;
        PlayerTouched();
        return;
      }
    }
  }
  if (!isTyping) return;
  typingT += static_cast<float>(world().clock().frameTime());
  if (typingD <= 0) {
    GoEndTyping();
    return;
  }
  typingF = typingT / typingD;
  if (typingF >= 1) {
    GoEndTyping();
    return;
  }
  const size_t visible = VisibleCharacters(typingF, CountCharacters(currentSplitedText));
  Show(LeadingCharacters(currentSplitedText, visible));
}

void ConversationVision::GoEndTyping() {
  isTyping = false;
  // A line shown whole before its spoken clip came (skipped) is not spoken late.
  if (speechWaiting_) ++speechRequest_;
  speechWaiting_ = false;
  startWhenSpoken_ = false;
  Show(currentSplitedText);
  messageShowEnd = true;
  autoWaited_ = 0;
  if (ConversationSystem* system = ConversationSystem::Instance()) system->LineShownWhole();
}

// Both branches lead to OnEndAniamtion, through the animator's notice or directly, so the system
// hears of the end even without an animator.
void ConversationVision::Hide() {
  if (platform::Animator* animator = BaseAnimator.Get(); animator && shown()) {
    animator->SetTrigger("Hide");
  } else {
    OnEndAniamtion();  // nothing to animate: the hide is over at once
  }
}

// Only lets go of the portrait, without destroying it, as the panel merely borrows it.
void ConversationVision::TakeDownAvatar() {
  if (ConversationAvatar* ca = _currentAvatar.Get()) ca->Deactive();
  _currentAvatar = {};
  _currentTT = {};
}

void ConversationVision::OnEndAniamtion() {
  Deactive();
  // The panel is cleared before the system is told, because the system may put the next line on
  // this same panel from within the call; clearing later would wipe that line.
  TakeDownAvatar();
  ConversationSystem* system = ConversationSystem::Instance();
  if (FullEnd) {
    if (system) system->FinalVisionFinished();
  } else if (system) {
    system->EndVisionDialogue(this);
  }
}

// The first tap completes the text and leaves the voice running; the next stops the voice and
// moves on. Taps during the show or hide animation do nothing, as neither flag is set then.
void ConversationVision::PlayerTouched() {
  if (isTyping) {
    GoEndTyping();
    return;
  }
  if (!messageShowEnd) return;
  if (isAudible) {
    if (platform::AudioPlayer* voice = AudioPlayer.Get(); voice && (voice->isPlaying() || voice->isPaused())) voice->Stop();
  }
  // Cleared before the notice, so another tap cannot report the same line twice.
  messageShowEnd = false;
  if (ConversationSystem* system = ConversationSystem::Instance()) system->visionReadyForEnd();
}

void ConversationVision::GoForEnd(bool withHide, bool fullEnd) {
  FullEnd = fullEnd;
  if (withHide) {
    Hide();
    return;
  }
  // The panel object stays active here, so the next Active finds it shown and types in place.
  TakeDownAvatar();
  if (ConversationSystem* system = ConversationSystem::Instance()) system->EndVisionDialogue(this);
}

void ConversationVision::ForgetAvatar(const ConversationAvatar* ca) {
  // The comparison protects a newer portrait from being dropped when an older one goes away.
  if (_currentAvatar.Get() == ca) _currentAvatar = {};
}

}  // namespace conversation
