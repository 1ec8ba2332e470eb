/*
 * Turns the stored reading choices into a ReadingSettings and steps through the choices offered.
 * Load repairs values outside the known range, the setters store what they are given, and the Next
 * functions work out a neighbouring choice without storing it.
 */
#include "conversation/reading_settings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/settings_access.h"

namespace conversation {

namespace {

// A value out of range gives the fallback, not the nearest end: with Instant (3) as `last`, a
// stored 4 or -1 reads as `fallback`. This needs enum values that run from 0 without gaps.
template <typename E>
E Clamped(int32_t stored, E last, E fallback) {
  if (stored < 0 || stored > static_cast<int32_t>(last)) return fallback;
  return static_cast<E>(stored);
}

// A remainder can be negative in C++, hence the added count: index -1 of 4 goes to -1, then 3, and
// stays 3. `count` must be above zero.
int WrapChoice(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

ReadingSettings ReadingSettings::Load() {
  ReadingSettings s;
  // A value the game never writes (an edited save) reads as the default.
  s.speed = Clamped(core::settings::GetInt(kTextSpeedKey, 0), TextSpeed::Instant, TextSpeed::Normal);
  s.size = Clamped(core::settings::GetInt(kTextSizeKey, 0), TextSize::Large, TextSize::Normal);
  const float delay = core::settings::GetFloat(kAutoAdvanceKey, 0);
  // The finite test comes first because clamp would let NaN through. A stored 45 becomes 30 and -2
  // becomes 0.
  s.autoAdvance = std::isfinite(delay) ? std::clamp(delay, 0.0f, 30.0f) : 0.0f;
  s.readAloud = core::settings::GetBool(kReadAloudKey, false);
  return s;
}

bool ReadingSettings::SetSpeed(TextSpeed speed) { return core::settings::SetInt(kTextSpeedKey, static_cast<int32_t>(speed)); }
bool ReadingSettings::SetAutoAdvance(float seconds) { return core::settings::SetFloat(kAutoAdvanceKey, seconds); }
bool ReadingSettings::SetSize(TextSize size) { return core::settings::SetInt(kTextSizeKey, static_cast<int32_t>(size)); }
bool ReadingSettings::SetReadAloud(bool on) { return core::settings::SetBool(kReadAloudKey, on); }

float LetterTimeFactor(TextSpeed speed, bool voiced) {
  switch (speed) {
    case TextSpeed::Normal: return 1;
    case TextSpeed::Slower: return voiced ? 1.0f : 1.6f;  // never behind the voice
    case TextSpeed::Faster: return 0.5f;
    case TextSpeed::Instant: return 0;
  }
  return 1;
}

TextSpeed NextSpeed(TextSpeed current, int step) {
  // The 4 must match the number of TextSpeed values, or stepping would miss a new one.
  return static_cast<TextSpeed>(WrapChoice(static_cast<int>(current) + step, 4));
}

TextSize NextSize(TextSize current, int step) { return static_cast<TextSize>(WrapChoice(static_cast<int>(current) + step, 2)); }

float NextAutoAdvance(float current, int step) {
  const int count = static_cast<int>(std::size(kAutoAdvanceChoices));
  // The nearest offered delay stands for a stored one the page does not offer.
  int at = 0;
  for (int i = 1; i < count; ++i) {
    // The strict comparison keeps the earlier choice on a tie: 3 is as near to 2 as to 4, so it
    // counts as 2 and a step of +1 gives 4.
    if (std::abs(kAutoAdvanceChoices[i] - current) < std::abs(kAutoAdvanceChoices[at] - current)) at = i;
  }
  return kAutoAdvanceChoices[WrapChoice(at + step, count)];
}

std::string_view SpeedName(TextSpeed speed) {
  switch (speed) {
    case TextSpeed::Normal: return "normal";
    case TextSpeed::Slower: return "slower";
    case TextSpeed::Faster: return "faster";
    case TextSpeed::Instant: return "instant";
  }
  return "normal";
}

std::string_view SizeName(TextSize size) { return size == TextSize::Large ? "large" : "normal"; }

}  // namespace conversation
