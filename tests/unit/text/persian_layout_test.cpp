// The line layout against two references: the Unicode conformance data for the algorithm it
// follows, and FriBidi, a full implementation, on generated mixed lines.

#include <fribidi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "text/persian_char.h"
#include "text/persian_layout.h"

namespace {

using text::BidiClass;

std::string Hex(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

std::u32string Utf32(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) out.push_back(platform::NextCodePoint(utf8, i));
  return out;
}

bool IsDirectionControl(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// Every right-to-left case of the conformance file without direction controls and paragraph
// separators (which the layout deliberately does not take): the resolved level of each
// character must be the file's.
TEST(PersianLayout, LevelsMatchTheUnicodeConformanceCases) {
  std::ifstream in("/usr/share/unicode/BidiCharacterTest.txt");
  ASSERT_TRUE(in) << "the unicode-data package provides the conformance cases";
  std::string line;
  size_t checked = 0, failed = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ';');) f.push_back(field);
    if (f.size() < 4 || f[1] != "1") continue;
    std::u32string cps;
    std::istringstream hex(f[0]);
    for (std::string h; hex >> h;) cps.push_back(static_cast<char32_t>(std::stoul(h, nullptr, 16)));
    bool skip = false;
    for (char32_t c : cps) skip |= IsDirectionControl(c) || text::BidiClassOf(c) == BidiClass::B;
    if (skip) continue;
    std::vector<std::string> want;
    std::istringstream levels(f[3]);
    for (std::string l; levels >> l;) want.push_back(l);
    ASSERT_EQ(want.size(), cps.size()) << line;

    std::u32string visual(cps.size(), U'\0');
    std::vector<uint8_t> got(cps.size());
    text::LayOutLine(cps.data(), cps.size(), visual.data(), got.data());
    ++checked;
    for (size_t i = 0; i < cps.size(); ++i) {
      if (want[i] == "x" || std::to_string(got[i]) == want[i]) continue;
      if (++failed <= 10) ADD_FAILURE() << "at " << i << ": " << line << "\n  got level " << int(got[i]);
      break;
    }
  }
  EXPECT_GT(checked, 20000u);
  EXPECT_EQ(failed, 0u) << "of " << checked;
}

// FriBidi's answer for one line: shaped with the same presentation forms, laid out in a
// right-to-left paragraph, marks after their letters, brackets mirrored. FriBidi keeps the
// alef of a lam-alef ligature as an invisible U+FEFF; the game's conversion drops it.
std::u32string FriBidi(const std::u32string& line) {
  std::vector<FriBidiChar> in(line.begin(), line.end()), out(line.size() + 1);
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  EXPECT_NE(fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(), nullptr,
                            nullptr, nullptr),
            0);
  std::u32string visual;
  for (size_t i = 0; i < line.size(); ++i) {
    if (out[i] != 0xFEFF) visual.push_back(out[i]);
  }
  return visual;
}

// Pieces that lines are made of: Persian words (with a zero-width non-joiner, a short vowel,
// lam-alef, a tanween at the end of a word), Latin words, numbers in the three digit sets
// with their separators and signs, punctuation.
const char* const kPersian[] = {"کوچه", "سلام", "بازی", "می‌رسد", "خانه‌ها", "لاله", "پنجره", "گوش", "فعلاً",
                                "بِرو", "ژاله", "تومان", "چه", "یک", "دُکان", "اولین"};
const char* const kLatin[] = {"Kucheh", "game", "OK", "Level", "Tehran", "x", "v2", "cafe\u0301", "e-mail",
                              "C++"};
const char* const kNumbers[] = {"1404", "1,000", "12.5", "-3", "50%", "+98", "3/4", "#7", "10:30",
                                "۱۴۰۴", "۱٬۰۰۰", "۱۲٫۵", "۱,۲۰۰", "۵۰٪", "١٢٣", "١٬٢٣٤", "٣٫٥"};
const char* const kPunctuation[] = {".", "!", "؟", "،", ":", "-", "…", "\"", "/", "\t", "\u200C", "\u064E", "😀"};
const char* const kOpen[] = {"(", "[", "{", "«", "<"};
const char* const kClose[] = {")", "]", "}", "»", ">"};

std::string MixedLine(std::mt19937& rng) {
  auto pick = [&](const auto& list) { return std::string(list[rng() % std::size(list)]); };
  std::string line;
  const int pieces = 1 + static_cast<int>(rng() % 8);
  for (int p = 0; p < pieces; ++p) {
    std::string piece;
    switch (rng() % 7) {
      case 0: case 1: piece = pick(kPersian); break;
      case 2: piece = pick(kLatin); break;
      case 3: case 4: piece = pick(kNumbers); break;
      case 5: piece = pick(kPunctuation); break;
      default: {
        const size_t b = rng() % std::size(kOpen);
        piece = std::string(kOpen[b]) + (rng() % 2 ? pick(kPersian) : pick(kLatin)) + " " + pick(kNumbers) + kClose[b];
      }
    }
    if (!line.empty()) line += rng() % 5 == 0 ? "" : " ";
    line += piece;
  }
  if (rng() % 6 == 0) line += " ";
  return line;
}

TEST(PersianLayout, GeneratedMixedLinesMatchFriBidi) {
  const text::PersianChar shaper;
  std::mt19937 rng(1404);
  int failed = 0;
  for (int n = 0; n < 20000; ++n) {
    const std::string line = MixedLine(rng);
    const std::u32string logical = Utf32(line);
    const std::u32string ours = Utf32(shaper.DisplayPersianText(std::string_view(line)));
    const std::u32string theirs = FriBidi(logical);
    if (ours != theirs && ++failed <= 10) {
      ADD_FAILURE() << line << "\n  input " << Hex(logical) << "\n  ours  " << Hex(ours) << "\n  FriBidi " << Hex(theirs);
    }
  }
  EXPECT_EQ(failed, 0);
}

}  // namespace
