/*
 * Turns the service's plain text into a GiftAnswer in one forward pass. ReadGiftAnswer pulls lines
 * from a Lines cursor, which counts them as it goes, so Malformed can name the line read last. A
 * gift is added once its closing line is found, and a fault returns a fresh answer, which drops
 * the gifts gathered before it.
 */
#include "online/gifts/gift_answer.h"

#include <algorithm>
#include <charconv>

#include "platform/services/service_paths.h"
#include "platform/utf8.h"

namespace online {

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// After the last line the position is one past the text's size, so a text ending in "\n" still
// yields a final empty line, and an empty text yields one empty line. Next needs AtEnd to be
// false, since substr throws when at_ is beyond the size.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ > text_.size(); }
  int number() const { return number_; }
  std::string_view Next() {
    size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = end + 1;
    ++number_;
    return line;
  }
  // Skips blank lines; false when only blank lines were left.
  bool SkipBlank() {
    while (!AtEnd()) {
      const size_t before = at_;
      const int numberBefore = number_;
      if (!Trimmed(Next()).empty()) {
        // Steps back over the non-blank line just read, position and count together, so the
        // caller's Next returns it.
        at_ = before;
        number_ = numberBefore;
        return true;
      }
    }
    return false;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
};

bool ReadInt(std::string_view line, int* out) {
  const std::string_view number = Trimmed(line);
  if (number.empty()) return false;
  // The check on `end` refuses trailing text: "12" passes, "12a" stops at the "a" and fails. A
  // leading "+" and a value beyond int fail too. After a failure *out may still have been written.
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), *out);
  return ec == std::errc() && end == number.data() + number.size();
}

GiftAnswer Malformed(const Lines& lines, const std::string& why) {
  GiftAnswer answer;
  answer.kind = GiftAnswer::Kind::Malformed;
  answer.problem = "line " + std::to_string(lines.number()) + ": " + why;
  return answer;
}

}  // namespace

GiftAnswer ReadGiftAnswer(std::string_view text) {
  Lines lines(text);
  std::string first(Trimmed(lines.Next()));
  std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  GiftAnswer answer;
  if (first.rfind("done", 0) != 0) return answer;
  while (answer.gifts.size() < static_cast<size_t>(platform::services::kGiftsPerAnswer) && lines.SkipBlank()) {
    int category = 0;
    int item = 0;
    if (!ReadInt(lines.Next(), &category)) return Malformed(lines, "the category is not a whole number");
    // "done\n-1" has no line left here and Next would throw. "done\n-1\n" still has an empty line,
    // which then fails as the item.
    if (lines.AtEnd()) return Malformed(lines, "the gift ends before its item number");
    if (!ReadInt(lines.Next(), &item)) return Malformed(lines, "the item is not a whole number");
    std::string reason;
    int reasonLines = 0;
    bool closed = false;
    while (!lines.AtEnd()) {
      const std::string_view line = lines.Next();
      if (line.rfind("---", 0) == 0) {
        closed = true;
        break;
      }
      // Counting lines, not testing `reason` for emptiness, keeps the "\n" after a blank first
      // line and lets a single blank line count as a reason.
      if (reasonLines++ > 0) reason += '\n';
      reason += line;
      if (reason.size() > kLongestGiftReason) return Malformed(lines, "the reason is longer than 2000 bytes");
    }
    if (!closed) return Malformed(lines, "the gift is not closed by a --- line");
    if (reasonLines == 0) return Malformed(lines, "the gift has no reason");
    // Kept in the save and shown as it is: made sound UTF-8 here, once.
    answer.gifts.emplace_back(category, item, platform::Utf16ToUtf8(platform::Utf8ToUtf16(reason)));
  }
  if (answer.gifts.empty()) return answer;
  answer.kind = GiftAnswer::Kind::Gifts;
  return answer;
}

}  // namespace online
