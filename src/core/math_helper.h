#pragma once

// Small shared helpers: amounts with thousands separators, countdown and long Persian time
// texts, easing curves, angle arithmetic, range tests, a line breaker for display-ready
// Persian text and a name-to-letters code. Stateless; nothing here fails.
//
// Texts are UTF-8. Where a helper works on characters of text it counts characters (code
// points), not bytes, because the texts are Persian and every letter takes two or three bytes.

#include <cstdint>
#include <string>

#include "core/nemo_ease_mode.h"
#include "platform/math_types.h"

namespace core {

class MathHelper {
 public:
  MathHelper() = delete;

  // 1234567 -> "1,234,567", -1500 -> "-1,500".
  static std::string GetStringWithComma(int32_t n);
  // Compact countdown: 125 -> 2':05" and 3725 -> 1:2':05". Hours appear only above 3600 s,
  // so exactly one hour reads 60':00".
  static std::string GetTimeString(int32_t totalSeconds);
  // Days, hours, minutes and seconds in Persian, built for right-to-left display: the
  // smallest unit stands leftmost, parts joined by " و ". Nothing for zero or less.
  static std::string GetLongTimeString(int32_t totalSeconds);

  // Maps a flight's progress (0..1) through the curve; an unknown curve gives 0.
  static float GetEaseFlow(float flow, NemoEaseMode ease);

  static float ToRadians(float degrees);
  static float ToDegrees(float radians);
  // Direction from p2 to p1 in the picture plane (x and y only), in degrees.
  static float GetDegrees(platform::Vec3 p1, platform::Vec3 p2);
  // The same angle in [0, 360).
  static float GetDegreeStraight(float angle);
  // The signed shortest turn from angle1 to angle2; a half turn is +180 when angle1 is the
  // larger (after bringing both into [0, 360)) and -180 otherwise.
  static float GetNearestDegreeDiffrence(float angle1, float angle2);

  static bool IsInRange(float value, float rangeMin, float rangeMax);
  // 0 below min, 1 above max, the linear position in between (not-a-number when min == max
  // and value == min).
  static float GetValueInRange(float value, float min, float max);

  // Breaks display-ready (visual order) Persian text into lines of at most lineLength
  // characters, each ending in a line feed. The logical start of a paragraph is its visual
  // end, so each line is cut from the end, at the first space that leaves at most lineLength
  // characters behind it; a word longer than a line stays whole.
  static std::string BreakIntoLines(const std::string& text, int32_t lineLength);
  static std::string BreakIntoLines(const std::string& text, int32_t lineLength, int32_t& linesCount);

  // Each UTF-16 unit c of the name becomes the letter 'A' + c mod 26 ("abc" -> "TUV").
  static std::string ConvertUnicodeNameToAsciiName(const std::string& unicodeName);
};

}  // namespace core
