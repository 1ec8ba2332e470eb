/*
 * Checks how Persian text is turned into the joined letter forms of Unicode and then laid out from
 * left to right for a renderer that draws characters in the order given. Two tables of cases drive
 * the UTF-16 overloads: one stops after shaping, the other takes the full display path. The tests
 * after them tie the UTF-8 overloads to the UTF-16 results, so the letter rules are spelled out
 * just once, and look at null pointers, damaged bytes and single-character lookups. Text results
 * are mostly compared as lists of code points, because shaped and unshaped letters look alike in a
 * failure message.
 */
#include <gtest/gtest.h>

#include <string>

#include "persian_test_util.h"
#include "text/persian_char.h"
#include "text/persian_one_pass.h"
#include "platform/utf8.h"

namespace {

using text::PersianChar;
using text_test::CodePoints;

// One row serves both tables. The input is in logical order, the order of typing; what the
// expected text means depends on the suite that runs the row.
struct ShapingCase {
  const char* what;
  std::u16string input;
  // For PersianReshape this is still in logical order; for PersianDisplay the first character is
  // the leftmost on screen. A row moved from one table to the other needs this field reversed
  // accordingly.
  std::u16string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapingCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const ShapingCase& c, std::ostream* os) { *os << c.what; }

class PersianReshape : public ::testing::TestWithParam<ShapingCase> {};

TEST_P(PersianReshape, GivesPresentationFormsInLogicalOrder) {
  const PersianChar shaper;
  const ShapingCase& c = GetParam();
  // The explicit view selects the UTF-16 overload, so no UTF-8 conversion takes part in these
  // cases.
  EXPECT_EQ(CodePoints(shaper.reshape(std::u16string_view(c.input))), CodePoints(c.expected)) << c.what;
}

// Beh shows the four forms: U+FE8F isolated, U+FE90 final, U+FE91 initial, U+FE92 medial. In
// "salam" four letters become three: lam and alef merge into U+FEFC, the joined ligature because
// seen precedes it, and meem stays isolated since alef does not join onward. Marks are treated
// differently by direction: with two between letters, the letter before them ends its join while
// the letter after still takes its final form. A tanween breaks the join both ways.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersianReshape,
    ::testing::Values(
        // The worked examples.
        ShapingCase{"salam", u"\u0633\u0644\u0627\u0645", u"\uFEB3\uFEFC\uFEE1"},
        ShapingCase{"beh fatha beh", u"\u0628\u064E\u0628", u"\uFE91\u064E\uFE90"},
        ShapingCase{"ketabha with ZWNJ", u"\u06A9\u062A\u0627\u0628\u200C\u0647\u0627",
             u"\uFB90\uFE98\uFE8E\uFE8F\u200C\uFEEB\uFE8E"},
        // Positions of a dual-joining letter.
        ShapingCase{"isolated", u"\u0628", u"\uFE8F"},
        ShapingCase{"initial medial final", u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        ShapingCase{"farsi yeh medial", u"\u0628\u06CC\u0628", u"\uFE91\uFBFF\uFE90"},
        ShapingCase{"right-joiner ends the join", u"\u0628\u0631\u0628", u"\uFE91\uFEAE\uFE8F"},
        ShapingCase{"hamza never joins", u"\u0628\u0621\u0628", u"\uFE8F\uFE80\uFE8F"},
        ShapingCase{"tatweel joins both ways", u"\u0628\u0640\u0628", u"\uFE91\u0640\uFE90"},
        // Lam-alef.
        ShapingCase{"lam alef alone", u"\u0644\u0627", u"\uFEFB"},
        ShapingCase{"lam alef after beh", u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        ShapingCase{"lam alef madda", u"\u0644\u0622", u"\uFEF5"},
        ShapingCase{"lam alef hamza above", u"\u0644\u0623", u"\uFEF7"},
        ShapingCase{"lam alef hamza below", u"\u0644\u0625", u"\uFEF9"},
        ShapingCase{"lam alef madda joined", u"\u0628\u0644\u0622", u"\uFE91\uFEF6"},
        ShapingCase{"lam alef hamza above joined", u"\u0628\u0644\u0623", u"\uFE91\uFEF8"},
        ShapingCase{"lam alef hamza below joined", u"\u0628\u0644\u0625", u"\uFE91\uFEFA"},
        ShapingCase{"letter after the ligature starts unjoined", u"\u0644\u0627\u0628", u"\uFEFB\uFE8F"},
        ShapingCase{"lam diacritic alef: no ligature", u"\u0644\u064E\u0627", u"\uFEDF\u064E\uFE8E"},
        ShapingCase{"beh lam diacritic alef", u"\u0628\u0644\u064E\u0627", u"\uFE91\uFEE0\u064E\uFE8E"},
        ShapingCase{"lam alone", u"\u0644", u"\uFEDD"},
        ShapingCase{"lam at the end", u"\u0628\u0644", u"\uFE91\uFEDE"},
        // Diacritics between letters.
        ShapingCase{"one kasra keeps the join", u"\u0633\u0650\u0644", u"\uFEB3\u0650\uFEDE"},
        ShapingCase{"two diacritics: before isolated, after still joined", u"\u0628\u0651\u064E\u0628",
             u"\uFE8F\u0651\u064E\uFE90"},
        ShapingCase{"two diacritics after a joined letter", u"\u0628\u0628\u0651\u064E\u0628",
             u"\uFE91\uFE90\u0651\u064E\uFE90"},
        ShapingCase{"tanween is not looked past", u"\u0628\u064B\u0628", u"\uFE8F\u064B\uFE8F"},
        ShapingCase{"diacritic first", u"\u064E\u0628", u"\u064E\uFE8F"},
        // Characters outside the letters pass through and end joining.
        ShapingCase{"latin between letters", u"\u0628a\u0628", u"\uFE8Fa\uFE8F"},
        ShapingCase{"space between letters", u"\u0628 \u0628", u"\uFE8F \uFE8F"},
        ShapingCase{"zwnj between letters", u"\u0628\u200C\u0628", u"\uFE8F\u200C\uFE8F"},
        ShapingCase{"persian digit ends the join", u"\u0628\u06F1", u"\uFE8F\u06F1"},
        ShapingCase{"arabic-indic digit ends the join", u"\u0628\u0661", u"\uFE8F\u0661"},
        ShapingCase{"unused row passes through", u"\u0628\u063B", u"\uFE8F\u063B"},
        // Dotless beh and qaf stay themselves.
        ShapingCase{"dotless beh and qaf", u"\u0628\u066E\u066F", u"\uFE8F\u066E\u066F"},
        ShapingCase{"empty", u"", u""}));

class PersianDisplay : public ::testing::TestWithParam<ShapingCase> {};

// Layout reverses the text but keeps some pieces whole. In "beh -12.5% beh" the digits and point
// stay as 12.5 while the signs change sides, giving "%12.5-"; with a Latin x before it, the number
// keeps its signs in place. Brackets are swapped as well as moved, so "(beh)" still opens on the
// left. Line breaks are reversed along with the rest, so the last line comes out first, which is
// why text::GetLines hands over its lines in reverse.
TEST_P(PersianDisplay, LaysOutIntoVisualOrder) {
  const PersianChar shaper;
  const ShapingCase& c = GetParam();
  EXPECT_EQ(CodePoints(shaper.DisplayPersianText(std::u16string_view(c.input))), CodePoints(c.expected))
      << c.what;
}

// "Kucheh" after the Persian word for it; beh (isolated U+FE8F) marks Persian text around the
// piece under test.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersianDisplay,
    ::testing::Values(
        ShapingCase{"salam", u"\u0633\u0644\u0627\u0645", u"\uFEE1\uFEFC\uFEB3"},
        ShapingCase{"latin word keeps its order", u"\u06A9\u0648\u0686\u0647 Kucheh",
             u"Kucheh \uFEEA\uFB7C\uFEEE\uFB90"},
        ShapingCase{"latin words and their spaces are one piece", u"\u0628 Kucheh game 2 \u0628",
             u"\uFE8F Kucheh game 2 \uFE8F"},
        ShapingCase{"latin line unchanged", u"x-1.5% ab 12", u"x-1.5% ab 12"},
        ShapingCase{"number after persian", u"\u0628 1404", u"1404 \uFE8F"},
        ShapingCase{"grouped number", u"\u0628 1,000,000", u"1,000,000 \uFE8F"},
        ShapingCase{"signs stay with a latin number", u"\u0628 x -12.5% \u0628", u"\uFE8F x -12.5% \uFE8F"},
        ShapingCase{"signs of a number in persian read right to left", u"\u0628 -12.5% \u0628",
             u"\uFE8F %12.5- \uFE8F"},
        ShapingCase{"numbers apart read right to left", u"1 23", u"23 1"},
        ShapingCase{"persian digits keep their order", u"\u0628 \u06F1\u06F4\u06F0\u06F4",
             u"\u06F1\u06F4\u06F0\u06F4 \uFE8F"},
        ShapingCase{"persian grouped and decimal", u"\u06F1\u066C\u06F0\u06F0\u06F0 \u06F1\u06F2\u066B\u06F5",
             u"\u06F1\u06F2\u066B\u06F5 \u06F1\u066C\u06F0\u06F0\u06F0"},
        ShapingCase{"arabic-indic digits keep their order", u"\u0628\u0661\u0662\u0663", u"\u0661\u0662\u0663\uFE8F"},
        ShapingCase{"brackets are mirrored", u"(\u0628)", u"(\uFE8F)"},
        ShapingCase{"brackets around latin in persian", u"\u0628 [OK] \u0628", u"\uFE8F [OK] \uFE8F"},
        ShapingCase{"guillemets are mirrored", u"\u00AB\u0628\u00BB", u"\u00AB\uFE8F\u00BB"},
        ShapingCase{"diacritic stays after its letter", u"\u0628\u064E\u0628", u"\uFE90\uFE91\u064E"},
        ShapingCase{"two marks stay after their letter", u"\u0628\u0651\u064E", u"\uFE8F\u0651\u064E"},
        ShapingCase{"trailing space goes to the left", u"\u0628 ", u" \uFE8F"},
        ShapingCase{"lines keep the reversed order", u"\u0628 1\n2 \u0628", u"\uFE8F 2\n1 \uFE8F"},
        ShapingCase{"surrogate pair kept whole", u"\u0628\U0001F600\u0628", u"\uFE8F\U0001F600\uFE8F"},
        ShapingCase{"empty", u"", u""}));

// The typed variables choose the overload; a bare nullptr would fit both pointer overloads and not
// compile.
TEST(PersianDisplayNull, NullPointersGiveEmpty) {
  const PersianChar shaper;
  const char* narrow = nullptr;
  const char16_t* wide = nullptr;
  EXPECT_EQ(shaper.DisplayPersianText(narrow), "");
  EXPECT_EQ(shaper.DisplayPersianText(wide), u"");
}

// Compares the two encodings with each other and not with fixed text. The word mixes letters, a
// space and digits, so both shaping and reordering have work to do.
TEST(PersianUtf8, OverloadsMatchUtf16) {
  const PersianChar shaper;
  const std::u16string word = u"\u06A9\u062A\u0627\u0628 12";
  const std::string utf8 = platform::Utf16ToUtf8(word);
  EXPECT_EQ(shaper.reshape(std::string_view(utf8)), platform::Utf16ToUtf8(shaper.reshape(std::u16string_view(word))));
  EXPECT_EQ(shaper.DisplayPersianText(std::string_view(utf8)),
            platform::Utf16ToUtf8(shaper.DisplayPersianText(std::u16string_view(word))));
}

TEST(PersianUtf8, TanweenLinesTakeTheOnePassAndGiveWhatTheFullPathGives) {
  const PersianChar shaper;
  // The full path is the one every UTF-16 text takes; the one pass takes a tanween right after
  // a letter, and leaves any other place of one to the full path.
  const struct {
    const char* line;
    // True where DisplayInOnePass must return a result, false where it must decline the line.
    bool onePass;
  } cases[] = {
      {"لطفاً", true},
      {"بعداً", true},
      {"لطفاً صبر کن، بعداً برمی‌گردم.", true},
      {"حتماً! (فوراً)", true},
      {"بً ب", true},        // the letter before the mark is isolated, nothing joins through it
      {"بًب", true},
      {"لاً", true},         // on a lam-alef ligature
      {"ـً", true},          // on a tatweel
      {"ًب", false},         // at the start of the line: no letter under it
      {"ب ً", false},        // after a space
      {"!ً", false},         // after punctuation
      {"باًً", false},       // a second mark on the first
      {"باًّ", false},       // a tanween and a shadda
      {"لطفاً 3 بار", false}, // a line with levels
      {"فوراً Kucheh", false},
  };
  for (const auto& c : cases) {
    // The literals are written as plain text, so this table depends on the compiler storing narrow
    // strings as UTF-8.
    const std::string utf8 = c.line;
    const std::u16string wide = platform::Utf8ToUtf16(utf8);
    // Holds for each row, whichever path it takes: the faster path may differ in speed but not in
    // output.
    EXPECT_EQ(shaper.DisplayPersianText(std::string_view(utf8)),
              platform::Utf16ToUtf8(shaper.DisplayPersianText(std::u16string_view(wide))))
        << c.line;
    // Equal output cannot tell which path produced it, so the choice is checked by itself. A row
    // that silently fell back to the full path would pass the comparison above.
    EXPECT_EQ(text::detail::DisplayInOnePass(utf8).has_value(), c.onePass) << c.line;
  }
}

TEST(PersianUtf8, BadBytesBecomeReplacementCharacters) {
  const PersianChar shaper;
  // A stray byte, then beh, then a truncated three-byte sequence.
  const std::string damaged = "\xFF\xD8\xA8\xE2\x82";
  // Five bytes give three characters: FF becomes one U+FFFD, D8 A8 is beh, and the cut-off E2 82
  // becomes a single U+FFFD, not one for each byte. Beh is isolated because a replacement
  // character does not join.
  EXPECT_EQ(CodePoints(platform::Utf8ToUtf16(shaper.DisplayPersianText(std::string_view(damaged)))),
            CodePoints(u"\uFFFD\uFE8F\uFFFD"));
}

TEST(PersianCase, OutsideTheTableIsNotArabic) {
  const PersianChar shaper;
  // U+0620 lies one below hamza, U+0621, which is shaped, so it tests the lower edge. U+FE8F is a
  // form that is already shaped: it comes back as it is and is not taken for a letter again.
  for (char16_t c : {u'a', u' ', u'\u0620', u'\u06D4', u'\u06F0', u'\u200C', u'\uFE8F'}) {
    EXPECT_EQ(shaper.getCase(c), PersianChar::NOTARABIC_CHAR) << CodePoints(std::u16string(1, c));
    EXPECT_EQ(shaper.getShape(c, 1), c);
  }
  EXPECT_EQ(shaper.getCase(u'\u0628'), 0x881);
  EXPECT_EQ(shaper.getCase(u'\u064E'), PersianChar::TASHKEEL);
  // Beh has four forms, so 4 and -1 are just past either end. Both give back the plain letter, so
  // the position has to be checked before it picks a form.
  EXPECT_EQ(shaper.getShape(u'\u0628', 4), u'\u0628');
  EXPECT_EQ(shaper.getShape(u'\u0628', -1), u'\u0628');
}

}  // namespace
