/*
 * Takes the frame time off timeRemaining on each physics step, and on the first step that finds
 * nothing left opens the panel and sets the time to exactly zero. Show writes the text through
 * Format, and the level.timeLeft state reads the same field.
 */
#include "levels/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/object.h"
#include "platform/world.h"
#include "tutorial/tut_manager.h"

namespace levels {

KUCHEH_COMPONENT(Timer);

namespace {
constexpr int32_t kStepsPerDisplay = 50;
}

std::string Timer::Format(float seconds) {
  // For 100 seconds floor(1.67) gives 1 and the remainder is 40, so "01:40"; a slightly negative
  // time floors to -1 and is raised to 0.
  const double minutes = std::max(0.0, std::floor(seconds / 60.0));
  const double rest = std::max(0.0, std::floor(std::fmod(static_cast<double>(seconds), 60.0)));
  char text[32];
  std::snprintf(text, sizeof text, "%02.0f:%02.0f", minutes, rest);
  return text;
}

void Timer::OnCreated() {
  world().states().Register("level.timeLeft", [this] { return platform::Json(static_cast<double>(timeRemaining)); }, this);
}

void Timer::OnDestroyed() { world().states().Unregister("level.timeLeft", this); }

void Timer::OnStarted() { Show(); }

void Timer::Show() {
  if (auto* text = timerText.Get()) text->SetText(Format(timeRemaining));
}

void Timer::OnPhysicsStep() {
  if (auto* tut = tutorial::TutManager::Instance(); tut && tut->isInTutorial) return;
  if (timeRemaining > 0) {
    timeRemaining -= static_cast<float>(world().clock().frameTime());
  } else {
    platform::Object* panel = gameOverPanel.Get();
    // An open panel ends the step here, so number stops and the text is no longer rewritten.
    if (panel && panel->activeSelf()) return;
    if (panel) panel->SetActive(true);
    timeRemaining = 0;
  }
  if (number % kStepsPerDisplay == 0) Show();
  ++number;
}

}  // namespace levels
