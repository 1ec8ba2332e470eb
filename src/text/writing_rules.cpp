/*
 * Finds the words of a Persian text that break three mechanical spelling rules, and gives the
 * message for each rule. The text is decoded once into code points with their byte offsets, so the
 * rules compare characters while reported words are cut from the original bytes. It is then split
 * at spaces; each word goes through the three tests in turn, and a hit is kept only if the
 * exceptions do not list it.
 */
#include "text/writing_rules.h"

#include <algorithm>

#include "platform/utf8.h"

namespace text {
namespace {

bool IsArabicLetter(char32_t c) { return (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3) || c == 0x06D5; }
bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }
bool IsLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x00A0; }

constexpr char32_t kHamzaAbove = 0x0654;

// The text's code points, and where each starts in the text (one more for its end).
struct Decoded {
  std::vector<char32_t> cps;
  std::vector<size_t> at;
};
Decoded Decode(std::string_view text) {
  Decoded d;
  for (size_t i = 0; i < text.size();) {
    d.at.push_back(i);
    d.cps.push_back(platform::NextCodePoint(text, i));
  }
  // The extra entry makes at one longer than cps, so a word that runs to the end of the text still
  // has an end offset.
  d.at.push_back(text.size());
  return d;
}

}  // namespace

const char* WritingRule(WritingFault::Kind kind) {
  switch (kind) {
    case WritingFault::Kind::LatinDigit: return "Persian text takes Persian digits (۰۱۲۳۴۵۶۷۸۹)";
    case WritingFault::Kind::SpacedPrefix: return "«می» and «نمی» join their verb with a zero-width non-joiner (می‌خوای)";
    case WritingFault::Kind::EzafeHamza: return "the ezafe after «ه» is written «ه‌ی», not «هٔ»";
  }
  return "";
}

std::vector<WritingFault> CheckWriting(std::string_view text, const std::vector<std::string>& exceptions) {
  const Decoded decoded = Decode(text);
  const std::vector<char32_t>& cps = decoded.cps;
  const auto piece = [&](size_t from, size_t to) {
    return std::string(text.substr(decoded.at[from], decoded.at[to] - decoded.at[from]));
  };
  if (std::none_of(cps.begin(), cps.end(), IsArabicLetter) || std::any_of(cps.begin(), cps.end(), IsPresentationForm)) {
    return {};
  }
  std::vector<WritingFault> faults;
  // The word is compared with its punctuation, so an exception must match it exactly. For
  // SpacedPrefix it is the pair joined by one space, not the prefix alone.
  const auto fault = [&](WritingFault::Kind kind, std::string word) {
    if (std::find(exceptions.begin(), exceptions.end(), word) != exceptions.end()) return;
    faults.push_back({kind, std::move(word)});
  };
  // Word by word: a word runs between spaces.
  for (size_t start = 0; start < cps.size();) {
    while (start < cps.size() && IsSpace(cps[start])) ++start;
    size_t end = start;
    while (end < cps.size() && !IsSpace(cps[end])) ++end;
    if (start == end) break;
    const std::string word = piece(start, end);
    const bool latinWord = std::any_of(cps.begin() + start, cps.begin() + end, IsLatinLetter);
    // Digits inside "{0}" are a placeholder's number, not the text's.
    bool digit = false;
    // In "{0}5" the 0 is at depth 1 and skipped, the 5 at depth 0 and counted. The test for depth
    // > 0 matters because depth is unsigned: a stray '}' would wrap it and hide the digits after
    // it.
    for (size_t i = start, depth = 0; i < end; ++i) {
      if (cps[i] == '{') ++depth;
      if (cps[i] == '}' && depth > 0) --depth;
      if (cps[i] >= '0' && cps[i] <= '9' && depth == 0) digit = true;
    }
    if (digit && !latinWord) fault(WritingFault::Kind::LatinDigit, word);
    // «می» or «نمی» alone, with a word after it (punctuation before it, such as «, stays with it).
    size_t letters = start;
    while (letters < end && !IsArabicLetter(cps[letters])) ++letters;
    const std::u32string_view bare(cps.data() + letters, end - letters);
    // Punctuation after the prefix stays in bare, so «می،» does not match. The bound on end + 1
    // covers a prefix that ends the text.
    if ((bare == U"می" || bare == U"نمی") && end + 1 < cps.size() && cps[end] == ' ' && IsArabicLetter(cps[end + 1])) {
      const size_t next = end + 1;
      size_t nextEnd = next;
      while (nextEnd < cps.size() && !IsSpace(cps[nextEnd])) ++nextEnd;
      fault(WritingFault::Kind::SpacedPrefix, word + " " + piece(next, nextEnd));
    }
    for (size_t i = start + 1; i < end; ++i) {
      if (cps[i] == kHamzaAbove && (cps[i - 1] == 0x0647 || cps[i - 1] == 0x06C0 || cps[i - 1] == 0x06D5)) {
        fault(WritingFault::Kind::EzafeHamza, word);
        break;
      }
    }
    start = end;
  }
  return faults;
}

}  // namespace text
