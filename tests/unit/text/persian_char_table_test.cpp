// The letter table against the Unicode character database read at test time: every form
// must be the character whose compatibility decomposition is that letter with that tag.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persian_test_util.h"
#include "text/persian_char.h"

namespace {

using text::PersianChar;

// The expected table is rebuilt from the system's Unicode data and compared row by row with the
// one the shaper uses. ReadForms maps a tag and its letters to a presentation form, and the letter
// sets below decide which class value and which four forms a row should have. A row holds the
// letter, its class and then four forms, and row r belongs to letter 0x0621 + r. The last test
// uses literal forms and does not depend on the data file.
constexpr const char* kUnicodeData = "/usr/share/unicode/UnicodeData.txt";

// "isolated 0628" or "final 0644 0627" -> the presentation form.
using Forms = std::map<std::string, char16_t>;

// An unreadable file gives an empty map and no error; the test that calls this asserts that the
// map is not empty.
Forms ReadForms() {
  Forms forms;
  std::ifstream in(kUnicodeData);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> field;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, ';');) field.push_back(f);
    // Field 5 is the decomposition, and only compatibility ones begin with a tag in angle
    // brackets. Lines with an empty or untagged field are passed over.
    if (field.size() < 6 || field[5].size() < 3 || field[5][0] != '<') continue;
    const std::string& d = field[5];
    const size_t close = d.find("> ");
    if (close == std::string::npos) continue;
    // A line for FE8F whose field 5 is "<isolated> 0628" is stored under "isolated 0628" with the
    // value 0xFE8F.
    forms[d.substr(1, close - 1) + " " + d.substr(close + 2)] =
        static_cast<char16_t>(std::stoul(field[0], nullptr, 16));
  }
  return forms;
}

std::string Key(const char* tag, std::initializer_list<unsigned> letters) {
  std::string key = tag;
  for (unsigned c : letters) {
    char buf[8];
    // Four upper-case hex digits with leading zeros, as the data file writes them; otherwise no
    // lookup would match. Tag "final" with 0x0644 and 0x0627 gives "final 0644 0627".
    std::snprintf(buf, sizeof buf, " %04X", c);
    key += buf;
  }
  return key;
}

// Both ends are included: 0x064B to 0x064D gives three letters.
std::set<unsigned> Range(unsigned from, unsigned to) {
  std::set<unsigned> s;
  for (unsigned c = from; c <= to; ++c) s.insert(c);
  return s;
}

// Which letter joins how, as the game's design lists them.
const std::set<unsigned> kDual = [] {
  // 31 letters here and ranges of 5 and 8 make 44. Lam, 0x0644, is left out because its class
  // value differs, and the row test handles it by itself.
  std::set<unsigned> s = {0x0626, 0x0628, 0x0641, 0x0642, 0x0643, 0x0645, 0x0646, 0x0647, 0x064A,
                          0x0679, 0x067A, 0x067B, 0x067E, 0x067F, 0x0680, 0x0683, 0x0684, 0x0686,
                          0x0687, 0x06A4, 0x06A6, 0x06A9, 0x06AD, 0x06AF, 0x06B1, 0x06B3, 0x06BB,
                          0x06BE, 0x06C1, 0x06CC, 0x06D0};
  s.merge(Range(0x062A, 0x062E));
  s.merge(Range(0x0633, 0x063A));
  return s;
}();
const std::set<unsigned> kRightOnly = [] {
  // 20 single letters and a range of 5 make 25.
  std::set<unsigned> s = {0x0624, 0x0629, 0x062F, 0x0630, 0x0631, 0x0632, 0x0648, 0x0649, 0x0671,
                          0x0688, 0x068C, 0x068D, 0x068E, 0x0691, 0x0698, 0x06BA, 0x06C0, 0x06CB,
                          0x06D2, 0x06D3};
  s.merge(Range(0x06C5, 0x06C9));
  return s;
}();
// Kept apart from the right-joining letters because their last two forms are ligatures with lam.
const std::set<unsigned> kAlef = {0x0622, 0x0623, 0x0625, 0x0627};
const std::set<unsigned> kTanween = Range(0x064B, 0x064D);
const std::set<unsigned> kTashkeel = Range(0x064E, 0x0652);
const std::set<unsigned> kDigit = Range(0x0660, 0x0669);
const std::set<unsigned> kDotless = {0x066E, 0x066F};

TEST(PersianCharTable, ClassListsHaveTheirSizes) {
  // A set silently drops a letter that is listed twice or also falls in a merged range, so a slip
  // in the lists shows up as a smaller size.
  EXPECT_EQ(kDual.size(), 44u);
  EXPECT_EQ(kRightOnly.size(), 25u);
}

TEST(PersianCharTable, EveryRowMatchesTheUnicodeData) {
  const Forms forms = ReadForms();
  ASSERT_FALSE(forms.empty()) << "cannot read " << kUnicodeData << " (Debian package unicode-data)";
  // A missing form is reported and returned as 0, so the loop goes on and the remaining rows are
  // still checked.
  auto form = [&](const char* tag, std::initializer_list<unsigned> letters) -> char16_t {
    const auto it = forms.find(Key(tag, letters));
    EXPECT_NE(it, forms.end()) << "no <" << Key(tag, letters) << "> in the Unicode data";
    return it == forms.end() ? 0 : it->second;
  };

  const PersianChar shaper;
  const PersianChar::Table& table = shaper.table();
  for (unsigned r = 0; r < table.size(); ++r) {
    const unsigned c = 0x0621 + r;
    const PersianChar::Row& row = table[r];
    const std::string where = text_test::CodePoints(std::u16string(1, static_cast<char16_t>(c)));
    SCOPED_TRACE(where);
    // Fatal because a row holding another letter means the table is shifted, and every later
    // comparison would only repeat that.
    ASSERT_EQ(row[0], c);
    EXPECT_EQ(shaper.getCase(static_cast<char16_t>(c)), row[1]);

    using Forms4 = std::array<char16_t, 4>;
    const Forms4 got = {row[2], row[3], row[4], row[5]};
    // These defaults stand for a code point that falls in none of the branches below: it must be
    // marked unused and have four empty forms.
    unsigned value = PersianChar::NOTUSED_CHAR;
    Forms4 want = {0, 0, 0, 0};
    const auto self = static_cast<char16_t>(c);
    // Lam takes its four forms in the same way as the dual-joining letters; only its class value
    // is different.
    if (kDual.count(c) || c == 0x0644) {
      value = c == 0x0644 ? 0x883 : 0x881;
      want = {form("isolated", {c}), form("final", {c}), form("initial", {c}), form("medial", {c})};
    } else if (kRightOnly.count(c)) {
      // Only the isolated and final forms are read; the other two repeat them.
      value = 0x804;
      want = {form("isolated", {c}), form("final", {c}), form("isolated", {c}), form("final", {c})};
    } else if (kAlef.count(c)) {
      value = 0x806;
      // The last two places hold the lam-alef ligatures instead of initial and medial forms. For
      // 0x0627 the row is FE8D, FE8E, FEFB, FEFC.
      want = {form("isolated", {c}), form("final", {c}), form("isolated", {0x0644, c}),
              form("final", {0x0644, c})};
    } else if (c == 0x0621) {
      value = PersianChar::NORIGHT_NOLEFT_CHAR;
      // Hamza joins on neither side, so its one isolated form fills all four places.
      const char16_t hamza = form("isolated", {c});
      want = {hamza, hamza, hamza, hamza};
    } else if (c == 0x0640) {
      value = 0x888;
      want = {self, self, self, self};
    } else if (kTanween.count(c) || kTashkeel.count(c)) {
      value = kTanween.count(c) ? PersianChar::TANWEEN : PersianChar::TASHKEEL;
      // Marks have only the first place filled, with the character itself; the other three must be
      // 0.
      want = {self, 0, 0, 0};
    } else if (kDigit.count(c)) {
      value = 11;
      want = {self, self, self, self};
    } else if (kDotless.count(c)) {
      value = 14;
      want = {self, self, self, self};
    }
    EXPECT_EQ(row[1], value);
    // Compared as lists of code points, so that a failure shows numbers and not look-alike glyphs.
    EXPECT_EQ(text_test::CodePoints({got.data(), 4}), text_test::CodePoints({want.data(), 4}));
  }
}

// The forms the design names outright, so that a misread of the Unicode data in both the
// generator and the test above cannot go unseen.
TEST(PersianCharTable, NamedFormsAreExact) {
  const PersianChar shaper;
  struct Named {
    char16_t letter;
    std::u16string forms;
  };
  for (const Named& n : {Named{0x0644, u"\uFEDD\uFEDE\uFEDF\uFEE0"},
                         Named{0x0622, u"\uFE81\uFE82\uFEF5\uFEF6"},
                         Named{0x0623, u"\uFE83\uFE84\uFEF7\uFEF8"},
                         Named{0x0625, u"\uFE87\uFE88\uFEF9\uFEFA"},
                         Named{0x0627, u"\uFE8D\uFE8E\uFEFB\uFEFC"},
                         Named{0x0621, u"\uFE80\uFE80\uFE80\uFE80"}}) {
    std::u16string got;
    // Shapes 0 to 3 are isolated, final, initial and medial: lam gives FEDD, FEDE, FEDF, FEE0. For
    // the alefs, 2 and 3 give the lam ligatures.
    for (int shape = 0; shape < 4; ++shape) got.push_back(shaper.getShape(n.letter, shape));
    EXPECT_EQ(text_test::CodePoints(got), text_test::CodePoints(n.forms));
  }
}

}  // namespace
