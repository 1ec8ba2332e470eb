#pragma once

// The player's reading comforts for conversations, kept in the save (each change is one stored
// value) and read again for every line, so a change on the options page holds from the next line:
//   - text speed: "normal" types as the conversation always has (a voice's pace, or the panel's
//     time per letter), "slower" and "faster" stretch or squeeze the time per letter, "instant"
//     shows a line whole. The letters never fall behind a voice: with one, "slower" keeps its pace.
//   - auto-advance: the seconds the next line waits after a line is whole and its voice has
//     ended; 0 waits for a tap, as the conversation always has.
//   - text size: "large" draws the lines bigger and breaks them shorter, so they still fit.
//   - read aloud: a line without a voice clip is spoken by the speech synthesiser (when the
//     game was built with one and its Persian voice loads).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace conversation {

enum class TextSpeed { Normal, Slower, Faster, Instant };
enum class TextSize { Normal, Large };

struct ReadingSettings {
  TextSpeed speed = TextSpeed::Normal;
  float autoAdvance = 0;  // seconds; 0: the player moves on
  TextSize size = TextSize::Normal;
  bool readAloud = false;

  // What the save holds (the defaults for what it does not).
  static ReadingSettings Load();

  // One stored value each; false when the save refused it.
  static bool SetSpeed(TextSpeed speed);
  static bool SetAutoAdvance(float seconds);
  static bool SetSize(TextSize size);
  static bool SetReadAloud(bool on);
};

// The keys in the save.
inline constexpr const char* kTextSpeedKey = "Reading-TextSpeed";
inline constexpr const char* kAutoAdvanceKey = "Reading-AutoAdvance";
inline constexpr const char* kTextSizeKey = "Reading-TextSize";
inline constexpr const char* kReadAloudKey = "Reading-ReadAloud";

// The delays the options page offers, in the order it steps through them.
inline constexpr float kAutoAdvanceChoices[] = {0, 1, 2, 4};
// How much larger the large text is.
inline constexpr float kLargeTextScale = 1.25f;

// The time per letter at `speed` as a factor of the normal one (0: the line shows whole).
float LetterTimeFactor(TextSpeed speed, bool voiced);

// The next choice after `current`, wrapping round (the options page's taps and keys); `step` is
// +1 or -1.
TextSpeed NextSpeed(TextSpeed current, int step = 1);
float NextAutoAdvance(float current, int step = 1);
TextSize NextSize(TextSize current, int step = 1);

// The names scripts and the report use: "normal", "slower", "faster", "instant"; "normal", "large".
std::string_view SpeedName(TextSpeed speed);
std::string_view SizeName(TextSize size);

}  // namespace conversation
