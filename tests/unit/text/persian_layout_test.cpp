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
#include "persian_test_util.h"

namespace {

using text::BidiClass;
using text_test::CodePoints;

std::u32string Utf32(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) out.push_back(platform::NextCodePoint(utf8, i));
  return out;
}

bool IsDirectionControl(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

struct ConformanceCase {
  std::string line;
  std::u32string cps;
  std::vector<std::string> levels;  // "x" where the character has none
};

// Every right-to-left case of the conformance file without direction controls and paragraph
// separators (which the layout deliberately does not take).
std::vector<ConformanceCase> RightToLeftConformanceCases() {
  std::vector<ConformanceCase> cases;
  std::ifstream in("/usr/share/unicode/BidiCharacterTest.txt");
  EXPECT_TRUE(in) << "the unicode-data package provides the conformance cases";
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ';');) f.push_back(field);
    if (f.size() < 4 || f[1] != "1") continue;
    ConformanceCase c{line, {}, {}};
    std::istringstream hex(f[0]);
    for (std::string h; hex >> h;) c.cps.push_back(static_cast<char32_t>(std::stoul(h, nullptr, 16)));
    bool skip = false;
    for (char32_t cp : c.cps) skip |= IsDirectionControl(cp) || text::BidiClassOf(cp) == BidiClass::B;
    if (skip) continue;
    std::istringstream levels(f[3]);
    for (std::string l; levels >> l;) c.levels.push_back(l);
    EXPECT_EQ(c.levels.size(), c.cps.size()) << line;
    if (c.levels.size() == c.cps.size()) cases.push_back(std::move(c));
  }
  return cases;
}

// The resolved level of each character must be the file's.
TEST(PersianLayout, LevelsMatchTheUnicodeConformanceCases) {
  const std::vector<ConformanceCase> cases = RightToLeftConformanceCases();
  size_t failed = 0;
  for (const ConformanceCase& c : cases) {
    std::u32string visual(c.cps.size(), U'\0');
    std::vector<uint8_t> got(c.cps.size());
    text::LayOutLine(c.cps.data(), c.cps.size(), visual.data(), got.data());
    for (size_t i = 0; i < c.cps.size(); ++i) {
      if (c.levels[i] == "x" || std::to_string(got[i]) == c.levels[i]) continue;
      if (++failed <= 10) ADD_FAILURE() << "at " << i << ": " << c.line << "\n  got level " << int(got[i]);
      break;
    }
  }
  EXPECT_GT(cases.size(), 20000u);
  EXPECT_EQ(failed, 0u) << "of " << cases.size();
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
      ADD_FAILURE() << line << "\n  input " << CodePoints(logical) << "\n  ours  " << CodePoints(ours) << "\n  FriBidi " << CodePoints(theirs);
    }
  }
  EXPECT_EQ(failed, 0);
}

// Most Persian lines are laid out in one pass that hands the line to the full layout as soon
// as it meets what it does not do itself: Latin letters, digits or marks, damaged UTF-8,
// characters of four bytes or beyond the Arabic block and the general punctuation. Where the
// hand-over comes (first, in the middle, last) must not matter.
TEST(PersianLayout, PersianLinesHandedOverByTheOnePassMatchFriBidi) {
  const text::PersianChar shaper;
  const char* const kLines[] = {
      "😀 سلام دوست",                 // an emoji first
      "سلام 😀 دوست",                 // in the middle, between joined words
      "سلام دوست 😀",                 // last
      "کوچه\u2028ما",                 // a line separator (three bytes, general punctuation)
      "«کوچه» و (بازی) و [لاله]",     // mirrored brackets stay in the one pass
      "خانه\u200Cها\u200Eی ما",       // a non-joiner and a direction mark
      "خانه\u200Cها\u200Dی ما",       // a joiner, which joins the letters on both sides
      "ما\uFEFBما",                   // a ligature already in its presentation form
      "گل\u0300 سرخ",                 // a combining mark of the Latin block
      "لا لأ ۱۲ تا",                   // digits after lam-alef
      "کتاب\u2003دفتر",               // a wide space
  };
  for (const char* line : kLines) {
    const std::u32string ours = Utf32(shaper.DisplayPersianText(std::string_view(line)));
    EXPECT_EQ(CodePoints(ours), CodePoints(FriBidi(Utf32(line)))) << line;
  }
}

// A mixed line without marks or tabs is laid out in the one pass too: its levels are worked out
// on bit sets of one word up to 64 characters and of two up to 128, and each left-to-right
// piece is put back whole, also one that runs across the 64th character. Lines of 50 to 128
// characters (the one pass keeps no more), and a few just longer, which take the full path.
TEST(PersianLayout, MixedLinesOfTheOnePassMatchFriBidi) {
  const text::PersianChar shaper;
  std::mt19937 rng(1407);
  auto inOnePass = [](const std::u32string& cps) {
    for (char32_t c : cps) {
      const BidiClass k = text::BidiClassOf(c);
      if (k == BidiClass::NSM || k == BidiClass::S || c >= 0x10000) return false;
    }
    return true;
  };
  int failed = 0;
  for (int n = 0; n < 3000; ++n) {
    const size_t target = 50 + rng() % 82;
    std::string line;
    size_t length = 0;
    for (int tries = 0; tries < 20 && length < target; ++tries) {
      const std::string piece = MixedLine(rng);
      const std::u32string cps = Utf32(piece);
      if (!inOnePass(cps) || length + 1 + cps.size() > target) continue;
      if (!line.empty()) line += ' ', ++length;
      line += piece;
      length += cps.size();
    }
    const std::u32string ours = Utf32(shaper.DisplayPersianText(std::string_view(line)));
    const std::u32string theirs = FriBidi(Utf32(line));
    if (ours != theirs && ++failed <= 5) ADD_FAILURE() << line << "\n  ours  " << CodePoints(ours) << "\n  FriBidi " << CodePoints(theirs);
  }
  EXPECT_EQ(failed, 0);
}

// Most UTF-8 lines are done in one pass; a UTF-16 text always takes the full path. The two must
// agree on any well-formed text, also where the layout differs from FriBidi on purpose (line
// feeds, direction controls) and wherever the one pass gives a line up: characters drawn from a
// pool of everything the pass meets, some it does not take, up to 140 of them.
TEST(PersianLayout, TheOnePassGivesWhatTheFullPathGives) {
  const text::PersianChar shaper;
  const char32_t kPool[] = {
      0x0627, 0x0628, 0x062A, 0x0633, 0x0644, 0x0644, 0x0627, 0x0622, 0x0623, 0x0645, 0x0646, 0x0648, 0x0647,
      0x06A9, 0x06AF, 0x06CC, 0x0649, 0x0621, 0x0640, 0x05D0, 0x0020, 0x0020, 0x0020, 0x200C, 0x200D, 0x200E,
      0x200F, 0x202B, 0x202C, 0x2067, 0x2069, 'K',    'u',    'c',    'h',    '0',    '5',    0x06F1, 0x06F4,
      0x0661, 0x0664, 0x066B, 0x066C, 0x060C, ',',    '.',    ':',    '-',    '+',    '#',    '%',    '/',
      '(',    ')',    '[',    ']',    '<',    '>',    0x00AB, 0x00BB, 0x2039, 0x203A, 0x2045, 0x2046, '!',
      '"',    0x061F, 0x2026, 0x00A0, 0x2003,
      // What the one pass gives up on, in a mixed text or in any.
      '\n', '\t', 0x2029, 0x064E, 0x0651, 0x1F600, 0x0915, 0xFEFB};
  constexpr size_t kTakenWhole = std::size(kPool) - 8;
  std::mt19937 rng(1408);
  int failed = 0;
  for (int n = 0; n < 20000; ++n) {
    std::u32string cps(rng() % 141, U' ');
    // Mostly texts the one pass takes whole; every fourth may hold anything of the pool.
    const size_t from = n % 4 == 0 ? std::size(kPool) : kTakenWhole;
    std::u16string wide;
    for (char32_t& c : cps) {
      c = kPool[rng() % from];
      if (c < 0x10000) {
        wide += static_cast<char16_t>(c);
      } else {
        wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    const std::string line = platform::Utf16ToUtf8(wide);
    const std::string ours = shaper.DisplayPersianText(std::string_view(line));
    const std::string full = platform::Utf16ToUtf8(shaper.DisplayPersianText(std::u16string_view(wide)));
    if (ours != full && ++failed <= 5) ADD_FAILURE() << line << "\n  input " << CodePoints(cps) << "\n  one pass " << CodePoints(Utf32(ours)) << "\n  full path " << CodePoints(Utf32(full));
  }
  EXPECT_EQ(failed, 0);
}

// Lines longer than the game's labels take the other ways through the layout (past 128
// characters no bit sets, past 512 bytes buffers on the heap): paragraphs of mixed pieces.
TEST(PersianLayout, LongMixedLinesMatchFriBidi) {
  const text::PersianChar shaper;
  std::mt19937 rng(1406);
  int failed = 0;
  for (int n = 0; n < 300; ++n) {
    std::string line = MixedLine(rng);
    const size_t pieces = 10 + rng() % 60;
    for (size_t p = 0; p < pieces; ++p) line += " " + MixedLine(rng);
    const std::u32string ours = Utf32(shaper.DisplayPersianText(std::string_view(line)));
    const std::u32string theirs = FriBidi(Utf32(line));
    if (ours != theirs && ++failed <= 3) ADD_FAILURE() << line << "\n  ours  " << CodePoints(ours) << "\n  FriBidi " << CodePoints(theirs);
  }
  EXPECT_EQ(failed, 0);
}

// The quick ways of resolving levels (on bit sets, in one pass) and the rules applied one after
// the other must give the same levels wherever a quick way takes a line; both have to take
// every line below, each of which puts a rule they resolve early to the test.
using Resolver = bool (*)(const char32_t*, const BidiClass*, size_t, uint8_t*);
const struct {
  const char* name;
  Resolver resolve;
} kQuickResolvers[] = {{"on bits", text::detail::ResolveLineLevelsOnBits},
                       {"one pass", text::detail::ResolveLineLevelsInOnePass}};

struct Quick {
  bool taken;
  std::vector<uint8_t> levels;
};

Quick QuickLevels(Resolver resolve, const std::u32string& cps) {
  std::vector<BidiClass> own(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) own[i] = text::LayoutClassOf(cps[i]);
  Quick got{false, std::vector<uint8_t>(cps.size())};
  got.taken = resolve(cps.data(), own.data(), cps.size(), got.levels.data());
  return got;
}

std::vector<uint8_t> FullLevels(const std::u32string& cps) {
  std::vector<BidiClass> own(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) own[i] = text::LayoutClassOf(cps[i]);
  std::vector<uint8_t> levels(cps.size());
  text::detail::ResolveLineLevelsInFull(cps.data(), own.data(), cps.size(), levels.data());
  return levels;
}

std::string LevelDigits(const std::vector<uint8_t>& levels) {
  std::string out;
  for (uint8_t l : levels) out += static_cast<char>('0' + l);
  return out;
}

TEST(PersianLayout, QuickResolutionGivesTheFullRulesLevels) {
  const char* const kTricky[] = {
      "Kucheh",                       // only Latin
      " Kucheh ",                     // neutrals at both edges go with the paragraph
      "سلام Kucheh Market خوش",       // Latin words with the spaces between them
      "بازی 1404 است",                // a number in Persian
      "۱۴۰۴ و ١٤٠٤ و 1404",           // the three digit sets
      "Level 12 تمام",                // digits after Latin are Latin
      "قیمت 1,000 و 12.5 و 1٬200",     // separators inside numbers, and between mixed kinds
      "١٬٢٣٤,٥ و 3,",                 // Arabic numbers and a separator with no number after
      "1,,2 و 1.-2",                  // two separators in a row join nothing
      "50% و %50 و #12 و 12%%",       // terminators on either side of a number
      "% تنها و $",                   // terminators with no number
      "12$,5",                        // a terminator between a number and a separator
      "-3 و +98 و 3/4 و 10:30",        // signs and separators
      "(Kucheh) و [سلام] و {12}",     // bracket pairs around each kind of text
      "abc (def) ghi",                // a pair inside Latin text
      "سلام (abc) خوش",               // Latin inside a pair in Persian text
      "abc (سلام) def",               // Persian inside a pair in Latin text
      "abc ( ) def",                  // an empty pair
      "(abc",                         // an opening bracket never closed
      "abc) و (",                     // a closing one that opens nothing
      "(abc] def)",                   // a closing bracket of another kind inside a pair
      "(\u064Eabc)\u064E و",          // marks on brackets go with them
      "(a)(b) «ج» <d>",               // pairs one after another
      "\u2329abc\u3009 و",            // the two spellings of the angle brackets pair
      "کتاب\u200Cها و abc\u200Cdef",   // zero-width non-joiners in both scripts
      "\u200Cabc\u200C",              // invisible controls at the edges
      "لا و لأ و فعلاً",               // lam-alef and a tanween
      "cafe\u0301 و بِرو",             // marks on Latin and on Persian letters
      "\u064Eabc",                    // a mark with no letter before it
      "abc . def ! و ؟",              // punctuation between words
      "v2 و e-mail و C++ و x",        // letters with digits and signs
      "abc   ",                       // trailing spaces
      "سفارش #12 از Kucheh Market: ۳ بسته (1,250 تومان) تا ساعت 10:30، کد ١٤٠٤-B.",
  };
  for (const auto& quick : kQuickResolvers) {
    for (const char* line : kTricky) {
      const std::u32string cps = Utf32(line);
      const Quick got = QuickLevels(quick.resolve, cps);
      EXPECT_TRUE(got.taken) << quick.name << ": " << line;
      EXPECT_EQ(LevelDigits(got.levels), LevelDigits(FullLevels(cps))) << quick.name << ": " << line;
    }
  }

  // What they leave to the full rules.
  for (const char* line : {"abc\tdef", "abc\u2029def"}) {
    for (const auto& quick : kQuickResolvers) EXPECT_FALSE(QuickLevels(quick.resolve, Utf32(line)).taken) << line;
  }
  EXPECT_FALSE(QuickLevels(text::detail::ResolveLineLevelsOnBits, Utf32("1,\u200C2")).taken);
  EXPECT_FALSE(QuickLevels(text::detail::ResolveLineLevelsOnBits, Utf32(std::string(129, 'a'))).taken);
  for (const char* line : {"(abc [def] ghi)", "((abc)"}) {
    EXPECT_FALSE(QuickLevels(text::detail::ResolveLineLevelsInOnePass, Utf32(line)).taken) << line;
    EXPECT_TRUE(QuickLevels(text::detail::ResolveLineLevelsOnBits, Utf32(line)).taken) << line;
  }

  // And on every conformance case and generated line they take.
  std::vector<std::u32string> lines;
  for (const ConformanceCase& c : RightToLeftConformanceCases()) lines.push_back(c.cps);
  std::mt19937 rng(1405);
  for (int n = 0; n < 20000; ++n) lines.push_back(Utf32(MixedLine(rng)));
  for (const auto& quick : kQuickResolvers) {
    size_t taken = 0, failed = 0;
    for (const std::u32string& cps : lines) {
      const Quick got = QuickLevels(quick.resolve, cps);
      if (!got.taken) continue;
      ++taken;
      const std::vector<uint8_t> want = FullLevels(cps);
      if (got.levels != want && ++failed <= 10) {
        ADD_FAILURE() << quick.name << ": " << CodePoints(cps) << "\n  quick " << LevelDigits(got.levels) << "\n  full  "
                      << LevelDigits(want);
      }
    }
    EXPECT_GT(taken, lines.size() / 2) << quick.name;
    EXPECT_EQ(failed, 0u) << quick.name << ", of " << taken;
  }
}

}  // namespace
