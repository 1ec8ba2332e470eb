/*
 * Turns a string into display lines in two passes: BreakTextLines cuts at "\n", then Wrap fills
 * each piece greedily by words, measuring with the caller's width function. The script test picks
 * which end of the line the words are taken from.
 */
#include "platform/ui/text_lines.h"

#include <cstdint>

#include "platform/utf8.h"

namespace platform {
namespace {

bool IsArabicScript(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  // Running one step past the end closes the last word; the i > start test drops the empty words
  // between repeated spaces.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      if (i > start) words.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

std::string Join(const std::vector<std::string_view>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (i > from) out += ' ';
    out += words[i];
  }
  return out;
}

void Wrap(std::string_view line, float maxWidth, const TextWidth& width, std::vector<std::string>& out) {
  // A line that fits keeps its spaces untouched, while a broken one is rejoined with single
  // spaces.
  if (width(line) <= maxWidth) {
    out.emplace_back(line);
    return;
  }
  const auto words = Words(line);
  // Only spaces, yet too wide: one empty line keeps its height.
  if (words.empty()) {
    out.emplace_back();
    return;
  }
  if (!IsRightToLeftLine(line)) {
    size_t begin = 0;
    while (begin < words.size()) {
      // One word is taken unmeasured, so an overlong word cannot stall the loop.
      size_t end = begin + 1;
      while (end < words.size() && width(Join(words, begin, end + 1)) <= maxWidth) ++end;
      out.push_back(Join(words, begin, end));
      begin = end;
    }
    return;
  }
  // Fills from the right end but joins in stored order: "a b c d" with room for two words gives "c
  // d", then "a b".
  size_t end = words.size();
  while (end > 0) {
    size_t begin = end - 1;
    while (begin > 0 && width(Join(words, begin - 1, end)) <= maxWidth) --begin;
    out.push_back(Join(words, begin, end));
    end = begin;
  }
}

}  // namespace

bool IsRightToLeftLine(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    if (IsArabicScript(NextCodePoint(line, i))) return true;
  }
  return false;
}

std::vector<std::string> BreakTextLines(std::string_view text, float maxWidth, bool wrap, const TextWidth& width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The step at text.size() closes the last line, so "" gives one empty line and "a\n" gives two
  // lines.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    const std::string_view line = text.substr(start, i - start);
    if (wrap) {
      Wrap(line, maxWidth, width, lines);
    } else {
      lines.emplace_back(line);
    }
    start = i + 1;
  }
  return lines;
}

}  // namespace platform
