#include "conversation/conversation_system.h"

#include "conversation/multi_question_system.h"
#include "conversation/read_lines.h"
#include "core/main_manager.h"
#include "core/story_hooks.h"
#include "platform/audio/audio_clip.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "text/language_handler.h"

namespace conversation {

KUCHEH_COMPONENT(ConversationSystem);

namespace {

// Without a language handler the id itself is the text, which works because a line's DialogueID is
// its Persian text.
text::LanguageHandler::TranslatedText Translated(const std::string& id) {
  if (const text::LanguageHandler* handler = text::LanguageHandler::Instance()) return handler->GetTranslatedText(id);
  return {id, true, true};  // the lines are written in Persian
}

// No handler counts as Persian, in step with Translated, so that the line sizes fit the text it
// returns.
bool LanguageIsPersian() {
  const text::LanguageHandler* handler = text::LanguageHandler::Instance();
  return !handler || handler->CurrentLanguage == text::LanguageHandler::Language::Persian;
}

}  // namespace

void ConversationSystem::OnCreated() {
  Claim();
  Probe("conversation.playing", [this] { return platform::Json(_currentData != nullptr); });
  Probe("conversation.line", [this] { return platform::Json(currentLine()); });
  Probe("conversation.speaker", [this] { return platform::Json(currentSpeaker()); });
  Probe("conversation.waiting", [this] {
    const ConversationVision* v = _currentVision.Get();
    return platform::Json(_currentData != nullptr && v && v->messageShowEnd);
  });
  // The reading comforts as the save holds them now, and the log and skip of this visit.
  Probe("conversation.speed", [] { return platform::Json(std::string(SpeedName(ReadingSettings::Load().speed))); });
  Probe("conversation.auto", [] { return platform::Json(static_cast<double>(ReadingSettings::Load().autoAdvance)); });
  Probe("conversation.size", [] { return platform::Json(std::string(SizeName(ReadingSettings::Load().size))); });
  Probe("conversation.aloud", [] {
    if (!platform::SpeechSynth::Available()) return platform::Json("unavailable");
    return platform::Json(ReadingSettings::Load().readAloud);
  });
  Probe("conversation.log", [this] { return platform::Json(static_cast<double>(log_.size())); });
  Probe("conversation.logOpen", [this] {
    const ConversationLogPage* page = LogPage.Get();
    return platform::Json(page && page->isOpen());
  });
  Probe("conversation.read", [this] { return platform::Json(lineWasRead()); });
  Probe("conversation.skipping", [this] { return platform::Json(skipping()); });
}

void ConversationSystem::OnStarted() {
  IsPlaying = false;
  if (platform::Object* panel = BasePanel.Get(); panel && !_currentData) panel->SetActive(false);
}

std::string ConversationSystem::currentLine() const { return _currentData ? shownLine_ : std::string(); }
std::string ConversationSystem::currentSpeaker() const { return _currentData ? shownSpeaker_ : std::string(); }

void ConversationSystem::PlayConversationAsset(const std::string& path, std::function<void(bool)> onEnd) {
  std::string error;
  // The asset is read before PlayConversation tests IsPlaying, so a broken one is logged even
  // while another conversation runs, and that one is left alone.
  auto data = ConversationData::Load(world().resources(), path, &error);
  if (!data) {
    platform::Log("content error: conversation \"" + path + "\" cannot be played: " + error);
    if (onEnd) onEnd(false);
    return;
  }
  PlayConversation(std::move(data), std::move(onEnd));
}

void ConversationSystem::PlayConversation(std::shared_ptr<const ConversationData> data,
                                          std::function<void(bool)> onEndConversation) {
  if (IsPlaying || !data) {
    if (onEndConversation) onEndConversation(false);
    return;
  }
  IsPlaying = true;
  if (core::CharacterFreeze* story = core::StoryHooks::Freeze()) story->FreezeCharacter();
  if (core::MainManager* main = core::MainManager::Instance()) main->MuteCars();

  platform::Object* panel = BasePanel.Get();
  if (panel) panel->SetActive(true);
  if (ConversationVision* v = RightVision.Get()) v->Deactive();
  if (ConversationVision* v = LeftVision.Get()) v->Deactive();
  _currentVision = {};
  _conversationCounter = 0;
  _lastAvatarUsedIndex = -1;
  shownLine_.clear();
  shownSpeaker_.clear();
  lineWasRead_ = false;
  lastSpokenSpeaker_.clear();
  _currentData = std::move(data);
  _onEndConversation = std::move(onEndConversation);

  _currentAvatars.clear();
  for (const std::string& name : _currentData->Avatars) {
    platform::Object* clone = world().Instantiate(name, panel);
    ConversationAvatar* avatar = clone ? clone->GetComponent<ConversationAvatar>() : nullptr;
    if (!avatar) {
      platform::Log("content error: conversation avatar \"" + name + "\" is not a ConversationAvatar template");
      if (clone) world().Destroy(clone);
    } else {
      avatar->Deactive();
    }
    _currentAvatars.emplace_back(avatar);
  }
  if (OnStartConversationEvent.HasConnections()) {
    std::vector<std::string> names;
    for (const auto& ref : _currentAvatars) names.push_back(ref.Get() ? ref.Get()->CharacterName : std::string());
    OnStartConversationEvent.Raise(names);
  }

  platform::AudioPlayer* startSource = StartSoundSource.Get();
  if (_currentData->IsStartWithCustomSound && startSource && !_currentData->StartSound.empty()) {
    startSource->SetClip(_currentData->StartSound);
    startSource->loop = false;
    startSource->Play();
    startSoundWait_ = After(startSource->clipLength(), [this] { _playConversationList(); });
  } else {
    _playConversationList();
  }
}

// Null means the line is shown without a portrait: it is narration, its index is outside the cast,
// or the entry there holds no living avatar.
ConversationAvatar* ConversationSystem::AvatarOf(const ConversationData::Dialogue& line) {
  if (line.WithoutAvatar) return nullptr;
  if (line.AvatarIndex < 0 || static_cast<size_t>(line.AvatarIndex) >= _currentAvatars.size()) {
    platform::Log("content error: conversation line " + std::to_string(_conversationCounter) + " names avatar " +
                  std::to_string(line.AvatarIndex) + ", which the cast does not have; shown as narration");
    return nullptr;
  }
  return _currentAvatars[static_cast<size_t>(line.AvatarIndex)].Get();
}

void ConversationSystem::_playConversationList() {
  // With three lines the counter ends the talk at 3. A conversation without lines ends here on the
  // first call, as 0 is not below 0.
  if (!_currentData || _conversationCounter >= static_cast<int32_t>(_currentData->Dialogues.size())) {
    EndTalk();
    return;
  }
  const ConversationData::Dialogue& line = _currentData->Dialogues[static_cast<size_t>(_conversationCounter)];
  // Kept in a member because EndVisionDialogue may start this line later, once the panel has
  // finished the one before.
  ca = AvatarOf(line);
  ConversationVision* vision = _currentVision.Get();
  if (!vision) {
    _playNewDialogueStaff(ca);
    return;
  }
  // The same speaker on the same side goes on in place; narration counts by its index too.
  if (_lastAvatarUsedIndex == line.AvatarIndex && vision->MyVision == line.Vision) {
    vision->GoForEnd(false, false);
  } else {
    // Reached when speaker or side changes: after avatar 0 on the right, avatar 0 on the left
    // comes here too. FullEnd is false as more lines follow; EndTalk sets it to true.
    vision->FullEnd = false;
    vision->Hide();
  }
}

void ConversationSystem::_playNewDialogueStaff(ConversationAvatar* speaker) {
  const ConversationData::Dialogue& line = _currentData->Dialogues[static_cast<size_t>(_conversationCounter)];
  _lastAvatarUsedIndex = line.AvatarIndex;
  platform::Color color{1, 1, 1, 1};
  if (line.WithoutAvatar || line.isCustomColor) {
    color = line.TextColor;
  } else if (speaker) {
    color = speaker->TextColor;
  }
  const text::LanguageHandler::TranslatedText tt = Translated(line.DialogueID);
  const bool persian = LanguageIsPersian();
  const int withAvatar = persian ? PersianTextLineSize : EnglishTextLineSize;
  const int withoutAvatar = persian ? PersianTextLineSizeWithoutAvatar : EnglishTextLineSizeWithoutAvatar;
  const std::string clip = line.IsAudible ? line.AudioClip : std::string();
  ConversationVision* vision = (line.Vision == VisionAlign::Left ? LeftVision : RightVision).Get();
  if (!vision) {
    platform::Log("ConversationSystem: no panel for the " + std::string(line.Vision == VisionAlign::Left ? "left" : "right") +
                  " side; the conversation ends");
    FinalVisionFinished();
    return;
  }
  shownLine_ = tt.Text;
  shownSpeaker_ = speaker ? speaker->CharacterName : std::string();
  _currentVision = platform::ComponentRef<ConversationVision>(vision);

  reading_ = ReadingSettings::Load();
  lineWasRead_ = WasLineRead(_currentData->Name, tt.Text);
  const std::string speakerName = speaker ? speaker->NameForPlayers() : std::string();
  log_.Add({speakerName, speaker ? speaker->RestingPicture() : std::string(), tt.Text, color, tt.RTLRequired});
  vision->reading = reading_;
  vision->speakAloud = reading_.readAloud && clip.empty() && platform::SpeechSynth::Available();
  vision->spokenLead.clear();
  if (vision->speakAloud) {
    if (speakerName != lastSpokenSpeaker_) vision->spokenLead = speakerName;
    lastSpokenSpeaker_ = speakerName;
  }
  vision->Active(speaker, clip, tt, line.FaceModeAnim, color, withAvatar, withoutAvatar, EnglishTextLineSize_iPad,
                 EnglishTextLineSizeWithoutAvatar_iPad);
}

void ConversationSystem::OnClickOnScreen() {
  // While game time stands the pause page (or the lost window) has the player's attention.
  if (world().clock().held()) return;
  // During the start sound there is no current panel yet, so a touch does nothing then.
  if (ConversationVision* vision = _currentVision.Get()) vision->PlayerTouched();
}

void ConversationSystem::OpenLog() {
  if (ConversationLogPage* page = LogPage.Get()) page->Open(log_);
}

bool ConversationSystem::skipping() const {
  if (!_currentData) return false;
  return skipButton_ || (world().input().IsKeyHeld("Tab") && !tabStopped_);
}

void ConversationSystem::ToggleSkip() {
  if (skipButton_) {
    skipButton_ = false;
    return;
  }
  if (_currentData) skipButton_ = true;
}

void ConversationSystem::StopSkip() {
  skipButton_ = false;
  if (world().input().IsKeyHeld("Tab")) tabStopped_ = true;
}

void ConversationSystem::LineShownWhole() {
  if (_currentData) MarkLineRead(_currentData->Name, shownLine_);
}

platform::SpeechSynth& ConversationSystem::Speech() {
  if (!speech_) speech_ = std::make_unique<platform::SpeechSynth>(world());
  return *speech_;
}

void ConversationSystem::StepSkip() {
  if (!world().input().IsKeyHeld("Tab")) tabStopped_ = false;
  // A question dialogue waiting for a choice is the player's to answer: skip never chooses, and
  // the button's skip ends there (a held Tab goes on into the chosen question's lines).
  if (const MultiQuestionSystem* questions = MultiQuestionSystem::Instance(); questions && questions->open()) {
    skipButton_ = false;
    return;
  }
  if (!skipping() || world().clock().held()) return;
  ConversationVision* vision = _currentVision.Get();
  if (!vision) return;
  if (!lineWasRead_) {
    StopSkip();  // the first unread line is read as usual
    return;
  }
  if (vision->isTyping || vision->awaitingSpeech()) {
    vision->GoEndTyping();
  } else if (vision->messageShowEnd) {
    vision->PlayerTouched();
  }
}

void ConversationSystem::OnFrame() {
  StepSkip();
  if (platform::Image* skip = SkipButtonPicture.Get()) {
    // The palette's gold while skip runs, its grey blue otherwise.
    skip->SetColor(skipping() ? platform::Color{0.949f, 0.647f, 0.255f, 1} : platform::Color{0.624f, 0.718f, 0.769f, 1});
  }
  if (!_currentData) return;
  const platform::Input& input = world().input();
  const ConversationLogPage* page = LogPage.Get();
  if (page && page->isOpen()) return;  // the log has the keys (and game time is held)
  if (input.WasKeyPressed("L")) {
    OpenLog();
    return;
  }
  if (input.WasKeyPressed("Space") || input.WasKeyPressed("Return")) OnClickOnScreen();
#ifndef NDEBUG
  // A developer's way past a conversation.
  if (input.WasKeyPressed("Z") && !world().clock().held()) FinalVisionFinished();
#endif
}

void ConversationSystem::visionReadyForEnd() {
  // The step comes first, so that ca and the comparison with the last speaker are worked out for
  // the new line.
  ++_conversationCounter;
  _playConversationList();
}

void ConversationSystem::EndVisionDialogue(ConversationVision*) {
  if (_currentData && _conversationCounter < static_cast<int32_t>(_currentData->Dialogues.size())) {
    _playNewDialogueStaff(ca);
  } else {
    EndTalk();
  }
}

void ConversationSystem::EndTalk() {
  if (ConversationVision* vision = _currentVision.Get()) {
    // FullEnd is set before Hide so that the panel already knows this is the end of the talk when
    // it starts to close. Without a panel there is nothing to close and the conversation finishes
    // at once.
    vision->FullEnd = true;
    vision->Hide();
  } else {
    FinalVisionFinished();
  }
}

void ConversationSystem::DestroyAvatars() {
  for (const auto& ref : _currentAvatars) {
    ConversationAvatar* avatar = ref.Get();
    if (!avatar) continue;
    // Both panels drop the avatar before it is destroyed, as either may have shown it during the
    // conversation.
    if (ConversationVision* v = RightVision.Get()) v->ForgetAvatar(avatar);
    if (ConversationVision* v = LeftVision.Get()) v->ForgetAvatar(avatar);
    avatar->Destroy();
  }
  _currentAvatars.clear();
  ca = nullptr;
}

void ConversationSystem::FinalVisionFinished() {
  if (!_currentData) return;  // nothing plays (a late notice, or Z twice)
  startSoundWait_.Cancel();
  DestroyAvatars();
  if (core::MainManager* main = core::MainManager::Instance()) main->UnMuteCars();
  if (platform::Object* panel = BasePanel.Get()) panel->SetActive(false);
  if (ConversationVision* v = RightVision.Get()) v->Deactive();
  if (ConversationVision* v = LeftVision.Get()) v->Deactive();
  std::function<void(bool)> end = std::move(_onEndConversation);
  _onEndConversation = nullptr;
  _currentData = nullptr;
  shownLine_.clear();
  shownSpeaker_.clear();
  lineWasRead_ = false;
  skipButton_ = false;  // the button's skip lasts one conversation
  IsPlaying = false;
  if (end) end(true);
  OnEndConversationEvent.Raise();
  if (core::CharacterFreeze* story = core::StoryHooks::Freeze()) story->UnFreeze();
}

}  // namespace conversation
