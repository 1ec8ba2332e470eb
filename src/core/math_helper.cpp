#include "core/math_helper.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/utf8.h"

namespace core {
namespace {

// Time unit labels, already in presentation forms and visual order (the day word is in plain
// letters, as the boards have always shown it). Each ends in the space before the number.
constexpr const char* kDayLabel = "\u0632\u0648\u0631 ";
constexpr const char* kHourLabel = "\uFE96\uFECB\uFE8E\uFEB3 ";
constexpr const char* kMinuteLabel = "\uFEEA\uFED8\uFEF4\uFED7\uFEA9 ";
constexpr const char* kSecondLabel = "\uFEEA\uFEF4\uFEE7\uFE8E\uFE9B ";
constexpr const char* kAnd = " \u0648 ";

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.295776f;

std::string TwoDigits(int32_t value) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() < 2) digits.insert(0, "0");
  return value < 0 ? "-" + digits : digits;
}

// A UTF-8 text seen as characters: the byte offset where each one starts. Continuation bytes
// never start a character, so a damaged sequence still counts as something instead of failing.
class Utf8Chars {
 public:
  explicit Utf8Chars(std::string_view text) : text_(text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts_.push_back(i);
    }
  }
  int32_t size() const { return static_cast<int32_t>(starts_.size()); }
  char ByteAt(int32_t index) const { return text_[starts_[static_cast<size_t>(index)]]; }
  std::string_view Before(int32_t index) const { return text_.substr(0, Offset(index)); }
  std::string_view From(int32_t index) const { return text_.substr(Offset(index)); }

 private:
  size_t Offset(int32_t index) const {
    return index >= size() ? text_.size() : starts_[static_cast<size_t>(index)];
  }
  std::string_view text_;
  std::vector<size_t> starts_;
};

// Spaces and control whitespace are single bytes in UTF-8, so trimming bytes is safe.
std::string Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The lines of one paragraph in reading order: the first line is the paragraph's visual tail.
std::vector<std::string> LinesOfParagraph(std::string_view paragraph, int32_t lineLength) {
  std::vector<std::string> lines;
  std::string rest(paragraph);
  while (true) {
    Utf8Chars chars(rest);
    if (chars.size() <= lineLength) break;
    int32_t cut = -1;
    // Widened so that a negative line length cannot overflow; it simply finds no space.
    const int64_t from = std::max<int64_t>(0, int64_t{chars.size()} - lineLength);
    for (int64_t i = from; i < chars.size(); ++i) {
      if (chars.ByteAt(static_cast<int32_t>(i)) == ' ') {
        cut = static_cast<int32_t>(i);
        break;
      }
    }
    if (cut < 0) break;  // one word longer than a line: kept whole
    lines.push_back(Trim(chars.From(cut)));
    rest = Trim(chars.Before(cut));
  }
  lines.push_back(Trim(rest));
  return lines;
}

}  // namespace

std::string MathHelper::GetStringWithComma(int32_t n) {
  // Widened first: the magnitude of the most negative int32 does not fit in an int32.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(n));
  const std::string digits = std::to_string(magnitude);
  std::string text = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string MathHelper::GetTimeString(int32_t totalSeconds) {
  std::string result;
  int32_t rest = totalSeconds;
  if (rest > 3600) {
    result = std::to_string(rest / 3600) + ":";
    rest %= 3600;
  }
  result += std::to_string(rest / 60) + "':";
  result += TwoDigits(rest % 60) + "\"";
  return result;
}

std::string MathHelper::GetLongTimeString(int32_t totalSeconds) {
  std::string result;
  int32_t rest = totalSeconds;
  auto putInFront = [&result](const char* label, int32_t number) {
    std::string part = label + std::to_string(number);
    result = result.empty() ? part : part + kAnd + result;
  };
  if (rest >= 86401) {
    putInFront(kDayLabel, rest / 86400);
    rest %= 86400;
  }
  if (rest > 3600) {
    putInFront(kHourLabel, rest / 3600);
    rest %= 3600;
  }
  if (rest >= 60) {
    putInFront(kMinuteLabel, rest / 60);
    rest %= 60;
  }
  if (rest >= 1) putInFront(kSecondLabel, rest);
  return result;
}

float MathHelper::GetEaseFlow(float flow, NemoEaseMode ease) {
  switch (ease) {
    case NemoEaseMode::Linear:
      return flow;
    case NemoEaseMode::CubicIn:
      return flow * flow * flow;
    case NemoEaseMode::CubicOut: {
      float f = flow - 1.0f;
      return f * f * f + 1.0f;
    }
    case NemoEaseMode::CubicInOut: {
      if (flow + flow < 1.0f) return 4.0f * flow * flow * flow;
      float f = flow - 1.0f;
      return (f * f * f * 8.0f + 1.0f) * 0.5f + 0.5f;
    }
  }
  return 0.0f;
}

float MathHelper::ToRadians(float degrees) { return degrees * kDegreesToRadians; }

float MathHelper::ToDegrees(float radians) { return radians * kRadiansToDegrees; }

float MathHelper::GetDegrees(platform::Vec3 p1, platform::Vec3 p2) {
  return std::atan2(p1.y - p2.y, p1.x - p2.x) * kRadiansToDegrees;
}

float MathHelper::GetDegreeStraight(float angle) {
  float straight = std::fmod(angle, 360.0f);
  if (straight < 0.0f) straight += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 itself in float; that is the same as 0.
  if (straight >= 360.0f) straight = 0.0f;
  return straight;
}

float MathHelper::GetNearestDegreeDiffrence(float angle1, float angle2) {
  const float a1 = GetDegreeStraight(angle1);
  const float a2 = GetDegreeStraight(angle2);
  if (a1 == a2) return 0.0f;
  const bool firstIsLarger = a1 > a2;
  const float hi = firstIsLarger ? a1 : a2;
  const float lo = firstIsLarger ? a2 : a1;
  const float direct = hi - lo;
  const float wrap = lo + (360.0f - hi);
  if (direct < wrap) return a2 - a1;
  return firstIsLarger ? wrap : -wrap;
}

bool MathHelper::IsInRange(float value, float rangeMin, float rangeMax) {
  return rangeMin <= value && value <= rangeMax;
}

float MathHelper::GetValueInRange(float value, float min, float max) {
  if (value < min) return 0.0f;
  if (value > max) return 1.0f;
  return (value - min) / (max - min);
}

std::string MathHelper::BreakIntoLines(const std::string& text, int32_t lineLength) {
  int32_t ignored = 0;
  return BreakIntoLines(text, lineLength, ignored);
}

std::string MathHelper::BreakIntoLines(const std::string& text, int32_t lineLength, int32_t& linesCount) {
  std::string output;
  linesCount = 0;
  for (std::string_view paragraph : Paragraphs(text)) {
    for (const std::string& line : LinesOfParagraph(paragraph, lineLength)) {
      output += line;
      output += '\n';
      ++linesCount;
    }
  }
  return output;
}

std::string MathHelper::ConvertUnicodeNameToAsciiName(const std::string& unicodeName) {
  std::string letters;
  for (char16_t unit : platform::Utf8ToUtf16(unicodeName)) letters += static_cast<char>('A' + unit % 26);
  return letters;
}

}  // namespace core
