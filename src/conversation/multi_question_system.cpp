/*
 * Runs one question dialogue at a time, from the column of buttons to the caller's callback.
 * PlayMultiQuestion keeps the set in _data and ShowButtons builds the column; a tap or key reaches
 * the system's OnClick through the button, which starts the conversation. When that ends,
 * OnEndQuestion marks the question and either shows the same buttons again or closes through
 * DeactiveSystem. _data is non-null for as long as a dialogue lasts, and asking_ shuts out choices
 * while a conversation plays.
 */
#include "conversation/multi_question_system.h"

#include "conversation/conversation_system.h"
#include "core/story_hooks.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/world.h"
#include "text/language_handler.h"
#include "text/persian_lang.h"

namespace conversation {

KUCHEH_COMPONENT(UI_MultiQuestion_Button);
KUCHEH_COMPONENT(MultiQuestionSystem);

namespace {

constexpr const char* kCloseLabel = "...";
constexpr platform::Color kOpenText{0.969f, 0.945f, 0.890f, 1};    // #F7F1E3
constexpr platform::Color kAskedText{0.624f, 0.718f, 0.769f, 0.8f}; // #9FB7C4

// The digit a button is chosen by, as a Persian reader writes it.
std::string PersianDigit(int32_t n) {
  static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
  return n >= 0 && n <= 9 ? digits[n] : std::string();
}

}  // namespace

// ---- the button ----

void UI_MultiQuestion_Button::Init(int32_t index, const std::string& text, float delay, bool isEnabled,
                                   platform::UiRect* RectParent) {
  // Init also serves a button that has already left the column, so it undoes what
  // PlayGoneAnimation set.
  IsEnabled = isEnabled;
  gone_ = false;
  if (platform::Button* b = MyButton.Get()) b->SetInteractable(isEnabled);
  Index = index;
  platform::Object* root = MyObject.Get() ? MyObject.Get() : &object();
  // A button shown again is already under the column and is not parented twice.
  if (RectParent && root->parent() != &RectParent->object()) root->SetParent(&RectParent->object());
  root->transform().scale = {1, 1, 1};
  if (platform::UiRect* rect = MyRectTransform.Get()) {
    // The column stacks downwards from the top of its rectangle.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->SetSizeDelta({0, kHeight});
    // Index 2 sits at -2 * (64 + 14) = -156, below the two buttons before it.
    rect->SetAnchoredPosition({0, -static_cast<float>(index) * (kHeight + kGap)});
  }
  if (platform::Text* label = MyText.Get()) {
    label->SetText(text);
    label->SetColor(isEnabled ? kOpenText : kAskedText);
  }
  // The close button is always enabled, so only an asked question shows the mark.
  platform::SetShown(Asked, !isEnabled);
  // Places 0 to 8 show the digits 1 to 9; later ones have no digit key and show nothing.
  if (platform::Text* number = MyNumber.Get()) number->SetText(index < 9 ? PersianDigit(index + 1) : "");
  SetHighlighted(false);
  root->SetActive(true);
  if (platform::Animator* animator = MyAnimator.Get()) {
    animator->Play("Hidden");
    animator->SetTrigger("Reset");
  }
  // A start still pending from an earlier Init would otherwise fire its trigger too early.
  start_.Cancel();
  start_ = After(delay, [this] {
    if (platform::Animator* animator = MyAnimator.Get()) animator->SetTrigger("Start");
  });
}

void UI_MultiQuestion_Button::PlayGoneAnimation(bool isClicked) {
  // Blocks OnClick and Choosable until the next Init, while IsEnabled keeps its value.
  gone_ = true;
  start_.Cancel();
  SetHighlighted(false);
  // A leaving button takes no more taps.
  if (platform::Button* b = MyButton.Get()) b->SetInteractable(false);
  if (platform::Animator* animator = MyAnimator.Get()) animator->SetTrigger(isClicked ? "Click" : "Hide");
}

void UI_MultiQuestion_Button::OnClick() {
  // Digit and Return keys call this directly, past the widget's interactable state, so the check
  // has to be here as well.
  if (!IsEnabled || gone_) return;
  if (MultiQuestionSystem* system = MultiQuestionSystem::Instance()) system->OnClick(Index);
}

void UI_MultiQuestion_Button::SetHighlighted(bool on) { platform::SetShown(Highlight, on); }

// ---- the system ----

void MultiQuestionSystem::OnCreated() {
  Claim();
  Probe("question.current", [this] { return _data ? platform::Json(_data->ID) : platform::Json(); });
  Probe("question.open", [this] { return platform::Json(open()); });
  // The marks are read from the save at each probe, so the list follows changes made while the set
  // is open.
  Probe("question.used", [this] {
    platform::Json::Items used;
    if (_data) {
      for (const auto& q : _data->Questions) {
        if (q.Used()) used.emplace_back(q.id);
      }
    }
    return platform::Json(std::move(used));
  });
}

void MultiQuestionSystem::OnStarted() {
  // A set may have begun before this runs, and its panel must stay up.
  if (!_data) platform::SetShown(MyObject, false);
}

int32_t MultiQuestionSystem::QuestionCount() const {
  return _data ? static_cast<int32_t>(_data->Questions.size()) : 0;
}

bool MultiQuestionSystem::open() const { return _data && !asking_ && !Buttons.empty(); }

std::string MultiQuestionSystem::GetText(const std::string& id) const {
  // Without a language handler the key itself is the text, and it still goes through the Persian
  // shaping below.
  text::LanguageHandler::TranslatedText tt{id, true, true};  // the sets are written in Persian
  if (const text::LanguageHandler* handler = text::LanguageHandler::Instance()) tt = handler->GetTranslatedText(id);
  if (!tt.RTLRequired) return tt.Text;
  text::PersianLang* persian = text::PersianLang::Instance();
  return persian ? persian->GetText(tt.Text) : tt.Text;
}

void MultiQuestionSystem::PlayMultiQuestionAsset(const std::string& path, std::function<void(bool)> OnEnd) {
  std::string error;
  auto data = MultiQuestionData::Load(world().resources(), path, &error);
  if (!data) {
    platform::Log("content error: question set \"" + path + "\" cannot be played: " + error);
    if (OnEnd) OnEnd(false);
    return;
  }
  PlayMultiQuestion(std::move(data), std::move(OnEnd));
}

void MultiQuestionSystem::PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data, platform::Vec3 targetPos,
                                            std::function<void(bool)> OnEnd) {
  if (core::CharacterFreeze* story = core::StoryHooks::Freeze()) story->CharacterLookAtPoint(targetPos);
  PlayMultiQuestion(std::move(data), std::move(OnEnd));
  OnStartMultiQuestion.Raise();
}

void MultiQuestionSystem::PlayMultiQuestion(std::shared_ptr<const MultiQuestionData> data,
                                            std::function<void(bool)> OnEnd) {
  // One dialogue at a time: a second caller is answered at once rather than left unheard.
  if (_data || !data) {
    // The running dialogue is left untouched; a null set reports false.
    if (OnEnd) OnEnd(data && data->AllUsed());
    return;
  }
  questionOnEndCall = std::move(OnEnd);
  _data = std::move(data);
  asking_ = false;
  // This comes before the freeze and the buttons, so DeactiveSystem has only the callback and the
  // signal to deal with.
  if (!_data->WithCloseQuestions && _data->AllUsed()) {
    // Nothing could be chosen and nothing would close it.
    DeactiveSystem();
    return;
  }
  ShowButtons(true);
  if (core::CharacterFreeze* story = core::StoryHooks::Freeze()) {
    story->FreezeCharacter();
    // Remembers that a freeze was made, so that DeactiveSystem releases exactly one and the freeze
    // stack stays balanced.
    frozen_ = true;
  }
  platform::SetShown(MyObject, true);
}

void MultiQuestionSystem::ShowButtons(bool rebuild) {
  platform::UiRect* parent = ParentOfButtonsRect.Get();
  const int32_t count = QuestionCount();
  if (rebuild) {
    Buttons.clear();
    // The close button comes last, at the index equal to the question count.
    const int32_t total = count + (_data->WithCloseQuestions ? 1 : 0);
    for (int32_t i = 0; i < total; ++i) {
      platform::Object* clone = world().Instantiate(ButtonTemplate, parent ? &parent->object() : &object());
      UI_MultiQuestion_Button* button = clone ? clone->GetComponent<UI_MultiQuestion_Button>() : nullptr;
      if (!button) {
        platform::Log("content error: question button template \"" + ButtonTemplate +
                      "\" is not a UI_MultiQuestion_Button template");
        if (clone) world().Destroy(clone);
        continue;
      }
      // Named by place, so a script can tap "Questions/Panel/Column/Question2" or ".../Close".
      clone->SetName(i < count ? "Question" + std::to_string(i) : std::string("Close"));
      Buttons.emplace_back(button);
    }
    if (parent) {
      // Three questions and a close button give 4 * (64 + 14) = 312.
      const float height = static_cast<float>(Buttons.size()) * (UI_MultiQuestion_Button::kHeight + UI_MultiQuestion_Button::kGap);
      parent->SetSizeDelta({parent->sizeDelta.x, height});
    }
  }
  for (size_t place = 0; place < Buttons.size(); ++place) {
    UI_MultiQuestion_Button* button = Buttons[place].Get();
    if (!button) continue;
    // A new button takes its place as its index; a button shown again keeps the one it has.
    const int32_t index = rebuild ? static_cast<int32_t>(place) : button->Index;
    // Staggers the entrance from the top: at 0.2 seconds each, index 3 starts after 0.6.
    const float delay = EachButtomDelay * static_cast<float>(index);
    if (index < count) {
      const auto& q = _data->Questions[static_cast<size_t>(index)];
      // Used is read afresh here, which is how a question just marked comes back disabled.
      button->Init(index, GetText(q.QuestionTitleCode), delay, !q.Used(), parent);
    } else {
      button->Init(index, kCloseLabel, delay, true, parent);
    }
  }
  // From -1 a step of +1 lands on the first enabled button.
  highlighted_ = -1;
  MoveHighlight(+1);
}

UI_MultiQuestion_Button* MultiQuestionSystem::ButtonAt(int32_t place) const {
  if (place < 0 || place >= static_cast<int32_t>(Buttons.size())) return nullptr;
  return Buttons[static_cast<size_t>(place)].Get();
}

void MultiQuestionSystem::Highlight(int32_t place) {
  for (int32_t i = 0; i < static_cast<int32_t>(Buttons.size()); ++i) {
    if (UI_MultiQuestion_Button* b = ButtonAt(i)) b->SetHighlighted(i == place);
  }
  // A place of -1 matches no button, so it clears the highlight.
  highlighted_ = place;
}

// To the next enabled button in `step`'s direction, round the column; none when none is enabled.
void MultiQuestionSystem::MoveHighlight(int step) {
  const int32_t n = static_cast<int32_t>(Buttons.size());
  // With no highlight, Down starts before the first place and Up after the last.
  const int32_t from = highlighted_ >= 0 ? highlighted_ : (step > 0 ? -1 : n);
  for (int32_t k = 1; k <= n; ++k) {
    // Adding n keeps the remainder from being negative: with three buttons, Up from 0 gives (-1 +
    // 3) % 3 = 2. An empty column never enters the loop, so n is not zero here.
    const int32_t place = ((from + step * k) % n + n) % n;
    if (UI_MultiQuestion_Button* b = ButtonAt(place); b && b->Choosable()) {
      Highlight(place);
      return;
    }
  }
  Highlight(-1);
}

void MultiQuestionSystem::OnFrame() {
  // Keys are ignored while the clock is held or a conversation plays.
  if (!open() || world().clock().held()) return;
  const platform::Input& input = world().input();
  if (input.WasKeyPressed("Down")) MoveHighlight(+1);
  if (input.WasKeyPressed("Up")) MoveHighlight(-1);
  for (int d = 1; d <= 9; ++d) {
    if (!input.WasKeyPressed(std::to_string(d))) continue;
    if (UI_MultiQuestion_Button* b = ButtonAt(d - 1)) b->OnClick();
    // One digit settles the frame, even if its button is disabled or absent, so Return cannot
    // choose a second one.
    return;
  }
  if (input.WasKeyPressed("Return") || input.WasKeyPressed("Space")) {
    if (UI_MultiQuestion_Button* b = ButtonAt(highlighted_)) b->OnClick();
  }
}

void MultiQuestionSystem::OnClick(int32_t index) {
  // A tap that arrives while a question's conversation plays is dropped.
  if (!open()) return;
  for (const auto& ref : Buttons) {
    if (UI_MultiQuestion_Button* b = ref.Get()) b->PlayGoneAnimation(b->Index == index);
  }
  highlighted_ = -1;
  // An index outside the questions is the close button; OnEndQuestion then closes without marking
  // anything.
  if (index < 0 || index >= QuestionCount()) {
    OnEndQuestion(index);
    return;
  }
  // Set before the conversation is requested, since the callback clears it and may run before that
  // call returns.
  asking_ = true;
  const std::string conversation = _data->Questions[static_cast<size_t>(index)].Data;
  // The callback holds the set, so the pointer comparison below cannot mistake a later set for
  // this one.
  const std::shared_ptr<const MultiQuestionData> asked = _data;
  // A reference rather than a bare pointer, because the system may be gone when the conversation
  // ends.
  const platform::ComponentRef<MultiQuestionSystem> self(this);
  auto ended = [self, asked, index](bool ranToEnd) {
    MultiQuestionSystem* s = self.Get();
    // The dialogue may have been closed meanwhile (DeactiveSystem from a script).
    if (!s || s->_data != asked) return;
    s->asking_ = false;
    if (ranToEnd) {
      s->OnEndQuestion(index);
    } else {
      // Refused (another conversation plays): the same column again, nothing marked.
      s->ShowButtons(false);
    }
  };
  ConversationSystem* system = ConversationSystem::Instance();
  if (!system) {
    platform::Log("MultiQuestionSystem: no conversation system to ask \"" + _data->ID + "\"");
    ended(false);
    return;
  }
  system->PlayConversationAsset(conversation, ended);
}

void MultiQuestionSystem::OnEndQuestion(int32_t index) {
  if (!_data) return;
  const int32_t count = QuestionCount();
  // The mark is written before AllUsed is asked, so the last open question closes the dialogue.
  if (index >= 0 && index < count) _data->Questions[static_cast<size_t>(index)].SetUsed(true);
  if (_data->AllUsed() || index < 0 || index >= count) {
    DeactiveSystem();
    return;
  }
  ShowButtons(false);
}

void MultiQuestionSystem::DeactiveSystem() {
  for (const auto& ref : Buttons) {
    if (UI_MultiQuestion_Button* b = ref.Get()) world().Destroy(&b->object());
  }
  Buttons.clear();
  highlighted_ = -1;
  asking_ = false;
  if (frozen_) {
    frozen_ = false;
    if (core::CharacterFreeze* story = core::StoryHooks::Freeze()) story->UnFreeze();
  }
  // Worked out before _data is dropped, as the callback needs the answer.
  const bool allUsed = _data && _data->AllUsed();
  platform::SetShown(MyObject, false);
  _data.reset();
  // The set and the callback are cleared before the call, so the caller may start another question
  // set from inside it.
  std::function<void(bool)> call = std::move(questionOnEndCall);
  questionOnEndCall = nullptr;
  if (call) call(allUsed);
  OnEndMultiQuestion.Raise();
}

}  // namespace conversation
