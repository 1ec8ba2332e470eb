// The mechanical house rules for Persian text: which words each rule finds, and what it lets be;
// and `kucheh validate` naming each fault of a small folder with one of each kind (the real
// assets passing is CommandLine's own test).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/run_command.h"
#include "text/writing_rules.h"

namespace {

using Kind = text::WritingFault::Kind;

struct RuleCase {
  const char* text;
  std::vector<std::pair<Kind, std::string>> found;
};

TEST(WritingRules, FindEachFaultByItsWordAndLetTheRulesFormsBe) {
  const std::vector<RuleCase> cases = {
      {"کد 1404 رو بگیر.", {{Kind::LatinDigit, "1404"}}},
      {"کد ۱۴۰۴ رو بگیر.", {}},
      {"ساعت 10:30 بیا", {{Kind::LatinDigit, "10:30"}}},
      {"با C++20 و SDL2", {}},
      {"{0} سکه", {}},
      {"{0} سکه و 5 الماس", {{Kind::LatinDigit, "5"}}},
      {"می خوای بری سر کار؟", {{Kind::SpacedPrefix, "می خوای"}}},
      {"من نمی دونم، «می گم»", {{Kind::SpacedPrefix, "نمی دونم،"}, {Kind::SpacedPrefix, "«می گم»"}}},
      {"می‌خوای بری سر کار؟ نمی‌دونم.", {}},
      {"یک جام می است", {{Kind::SpacedPrefix, "می است"}}},  // the noun «می» needs an exception
      {"هدیهٔ خوش‌آمد", {{Kind::EzafeHamza, "هدیهٔ"}}},
      {"هدیه‌ی خوش‌آمد", {}},
      {"1404", {}},                   // no Persian letter: not Persian text
      {"ﺮﯿﮕﺑ ﻭﺭ 1404 ﺪﮐ", {}},       // a display form: its plain text is checked instead
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<Kind, std::string>> found;
    for (const text::WritingFault& f : text::CheckWriting(c.text)) found.emplace_back(f.kind, f.word);
    EXPECT_EQ(found, c.found);
  }
}

TEST(WritingRules, AWordOnTheExceptionsIsLetBe) {
  EXPECT_TRUE(text::CheckWriting("یک جام می است", {"می است"}).empty());
  EXPECT_TRUE(text::CheckWriting("نمی دونم", {"نمی دونم"}).empty());
  EXPECT_EQ(text::CheckWriting("نمی دونم 5", {"نمی دونم"}).size(), 1u);
}

TEST(WritingRules, ValidateNamesEveryFaultOfTheFolderAndItsPlace) {
  const apptest::Output run = apptest::RunKucheh("validate --assets " + apptest::Data("validate_writing"));
  EXPECT_EQ(run.code, 1) << run.out;
  for (const char* expected : {
           "conversations/Faults.json: Dialogues[0].DialogueID: «1404»: Persian text takes Persian digits",
           "conversations/Faults.json: Dialogues[1].DialogueID: «می خوای»: «می» and «نمی» join their verb",
           "conversations/Faults.json: Dialogues[2].DialogueID: «هدیهٔ»: the ezafe after «ه» is written «ه‌ی»",
           "server/eGames.xml:2: «5»: Persian text takes Persian digits",
           "templates/Labels.json: Labels/Note Text.text: the font \"default\" cannot draw U+1F642",
       }) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
  // The texts written by the rules, the allowed text and the allowed word are not named.
  for (const char* fine : {"Dialogues[3]", "Dialogues[4]", "Dialogues[5]", "Dialogues[6]", "Labels/Title", "eGames.xml:1"}) {
    EXPECT_EQ(run.out.find(fine), std::string::npos) << fine << "\n" << run.out;
  }
}

}  // namespace
