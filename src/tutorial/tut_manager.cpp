/*
 * Runs a level's tutorial as a list of instructions typed into a panel, with currentTextIndex as
 * the current step. OnStarted opens the panel unless the setting under sceneName is already
 * nonzero. TextEnded and TutIsDone move the index, and DoTutActions then applies the flags of the
 * step just before it; ShowNextText opens the panel for the current step and stores the finished
 * setting at the last one. The typing routine and SkipTyping share typing_ and hasStartedRoutine,
 * so that a tap can complete the text.
 */
#include "tutorial/tut_manager.h"

#include "core/settings_access.h"
#include "platform/object.h"
#include "platform/shown.h"
#include "platform/utf8.h"
#include "platform/world.h"
#include "text/persian_lang.h"
#include "text/persian_lines.h"

namespace tutorial {

KUCHEH_COMPONENT(TutManager);

namespace {

constexpr double kCharacterSeconds = 0.1;

// Shaped for display by the scene's Persian layer, or by a converter of our own in a level
// opened without the core (tests, tools).
std::string ForDisplay(const std::string& logical) {
  std::string lines = text::GetLines(logical);
  // The panel shows the instruction's own lines only, not the empty line above them.
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  if (auto* persian = text::PersianLang::Instance()) return persian->GetText(lines);
  static const text::PersianChar convertor;
  return convertor.DisplayPersianText(std::string_view(lines));
}

}  // namespace

void TutManager::OnCreated() {
  if (Instance() && Instance() != this) {
    // OnStarted tests this flag, so a second manager neither opens the panel nor writes the
    // setting. Returning before Claim leaves the first instance in place.
    duplicate_ = true;
    world().Destroy(&object());
    return;
  }
  Claim();
  Probe("tutorial.step", [this] { return platform::Json(static_cast<int64_t>(currentTextIndex)); });
  Probe("tutorial.running", [this] { return platform::Json(isInTutorial); });
  Probe("tutorial.typing", [this] { return platform::Json(hasStartedRoutine); });
}

void TutManager::OnStarted() {
  if (duplicate_) return;
  if (DontPlay) {
    // Stores the same value as a finished tutorial, so later starts stay closed even with DontPlay
    // off.
    core::settings::SetInt(sceneName, 1);
    SetShown(tutCanvas, false);
    return;
  }
  if (core::settings::GetInt(sceneName, 0) != 0) {
    SetShown(tutCanvas, false);
    return;
  }
  isInTutorial = true;
  SetPanelOpen(true);
  StartTyping();
}

// The panel, the pause button and the worker change together: while the panel is open, the button
// is disabled and the worker held.
void TutManager::SetPanelOpen(bool open) {
  SetShown(tutCanvas, open);
  if (auto* pause = pauseButton.Get()) pause->SetInteractable(!open);
  HoldWorker(open);
}

void TutManager::HoldWorker(bool held) {
  platform::Object* worker = mover.Get();
  if (!worker) return;
  for (const auto& c : worker->components()) {
    if (auto* m = dynamic_cast<TutorialMover*>(c.get())) m->MoverInTuturial(held);
  }
}

void TutManager::Display(const std::string& partial) {
  if (auto* widget = tutText.Get()) widget->SetText(ForDisplay(partial));
}

void TutManager::StartTyping() {
  if (!Inside(currentTextIndex)) return;
  // Two routines running at once would both write to tutText, so the earlier one ends first.
  typing_.Cancel();
  const TutText& step = texts[currentTextIndex];
  typing_ = StartRoutine(TypeText(step.tutText, step.shouldActivateNextButton));
}

// The text is taken by value because the routine outlives the call and needs its own copy across
// the waits.
platform::Routine TutManager::TypeText(std::string text, bool activateNext) {
  SetShown(nextButton, false);
  co_await platform::Wait(kCharacterSeconds);
  hasStartedRoutine = true;
  Display("");
  size_t i = 0;
  while (i < text.size()) {
    // Moves i past a whole code point, so the prefix never ends inside a UTF-8 sequence: a
    // two-byte letter takes i from 0 to 2.
    platform::NextCodePoint(text, i);
    Display(text.substr(0, i));
    co_await platform::Wait(kCharacterSeconds);
  }
  if (activateNext) SetShown(nextButton, true);
  hasStartedRoutine = false;
}

// A tap while an instruction is being typed shows all of it at once.
void TutManager::OnLateFrame() {
  if (world().input().WasPointerPressed()) SkipTyping();
}

bool TutManager::panelShown() const {
  const platform::Object* canvas = tutCanvas.Get();
  return canvas && canvas->activeInHierarchy();
}

void TutManager::SkipTyping() {
  if (!Inside(currentTextIndex) || !hasStartedRoutine || !panelShown()) return;
  typing_.Cancel();
  // The cancelled routine never reaches its last lines, so the flag and the next button are
  // handled here.
  hasStartedRoutine = false;
  const TutText& step = texts[currentTextIndex];
  Display(step.tutText);
  if (step.shouldActivateNextButton) SetShown(nextButton, true);
}

void TutManager::TextEnded() {
  if (currentTextIndex < 0) return;
  ++currentTextIndex;
  DoTutActions();
}

void TutManager::TutIsDone(int32_t nextTutIndex) {
  // The flags of the step before are read, so there must be one.
  if (nextTutIndex < 1) return;
  currentTextIndex = nextTutIndex;
  // Frees the worker even when the step before does not close the panel; TextEnded leaves it held
  // in that case.
  HoldWorker(false);
  DoTutActions();
}

void TutManager::DoTutActions() {
  SetShown(smallGuidePanelLeft, false);
  SetShown(smallGuidePanelRight, false);
  // Past the last step the previous flags still count: with 4 texts and index 4, nothing is typed,
  // but step 3 can close the panel.
  const bool hasPrevious = Inside(currentTextIndex - 1);
  if (Inside(currentTextIndex)) {
    StartTyping();
    if (hasPrevious) {
      SetShown(smallGuidePanelLeft, texts[currentTextIndex - 1].leftGuide);
      SetShown(smallGuidePanelRight, texts[currentTextIndex - 1].rightGuide);
    }
  }
  if (hasPrevious && texts[currentTextIndex - 1].shouldCloseTutPanel) SetPanelOpen(false);
  if (currentTextIndex == 6) SetShown(arrow, false);
}

// Does not move the index, so typing of the current step starts again from its first character.
void TutManager::ShowNextText() {
  SetShown(smallGuidePanelLeft, false);
  SetShown(smallGuidePanelRight, false);
  if (currentTextIndex == 5) SetShown(arrow, true);
  if (auto* widget = tutText.Get()) widget->SetText("");
  if (Inside(currentTextIndex)) {
    StartTyping();
    SetPanelOpen(true);
  }
  // The tutorial counts as finished once the last step is shown, before it is typed out. Without
  // the empty test, a size of 0 would give -1 and match an index of -1.
  if (!texts.empty() && currentTextIndex == static_cast<int32_t>(texts.size()) - 1) {
    core::settings::SetInt(sceneName, 1);
    isInTutorial = false;
  }
}

}  // namespace tutorial
