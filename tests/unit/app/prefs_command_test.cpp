// `kucheh prefs` through the built executable, as testers and scripts use it.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <string>
#include <vector>

#include "../platform/settings_test_folder.h"
#include "platform/settings/settings_store.h"

namespace {

// Unlike apptest::Output, this keeps the two streams apart, because the tests check that errors go
// to standard error and leave standard output empty.
struct Result {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Inside single quotes the shell takes every character literally except the quote itself. That one
// is written by closing the quotes, adding an escaped quote and opening them again: it's becomes
// 'it'\''s'.
std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

class PrefsCommand : public testing::Test {
 protected:
  // Runs `kucheh prefs ARGS...`; every argument is passed through exactly as given.
  Result Run(const std::vector<std::string>& args) {
    std::string command = ShellQuoted(KUCHEH_BINARY) + " prefs";
    // Quoting also keeps an empty argument alive: it reaches the program as '' instead of
    // vanishing from the command line.
    for (const auto& a : args) command += " " + ShellQuoted(a);
    // popen gives back only standard output, so standard error goes through a file. The
    // redirection truncates it, and each run starts with an empty one.
    const auto err_path = folder_ / "stderr.txt";
    command += " 2>" + ShellQuoted(err_path.string());

    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    // The pipe is drained to its end before pclose; a program still writing to a closed pipe would
    // be stopped by a signal.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // Death by signal becomes -1, which matches none of the codes expected below.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // pclose has waited for the program to end, so the file is complete by now.
    result.err = settings_test::ReadBytes(err_path);
    return result;
  }

  std::string settings() const { return (folder_ / "settings.db").string(); }

  // The test framework builds a new fixture for each test, so no test sees a save left by another.
  settings_test::TempFolder folder_;
};

TEST_F(PrefsCommand, SetThenGetEachTypeWithKeysThatLookLikeOptions) {
  struct Case {
    const char* key;
    const char* type;
    const char* value;
    const char* shown;
  };
  // The first two keys begin with dashes and the third value contains "--settings", yet they must
  // be taken as plain data. The integer is the lowest that 32 bits hold, and 2.5e3 shows that a
  // float is printed from its parsed value, not echoed.
  const Case cases[] = {
      {"-Coin", "int", "-2147483648", "-2147483648"},
      {"--Gem", "float", "2.5e3", "2500"},
      {"UD-UserName", "string", "سارا --settings x", "سارا --settings x"},
      {"empty", "string", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The option goes first, last or in between: it may sit anywhere.
    const Result set = Run({"set", c.key, "--settings", settings(), c.type, c.value});
    EXPECT_EQ(set.exit_code, 0) << set.err;
    const Result get = Run({"--settings", settings(), "get", c.key});
    EXPECT_EQ(get.exit_code, 0) << get.err;
    EXPECT_EQ(get.out, std::string(c.shown) + "\n");
  }
  // Reading through the store itself shows that the values were saved under their types, which the
  // printed text cannot prove.
  std::string error;
  auto store = platform::SettingsStore::Open(settings(), &error);
  ASSERT_NE(store, nullptr) << error;
  // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  EXPECT_EQ(store->GetInt("-Coin", 0), -2147483647 - 1);
  EXPECT_EQ(store->GetFloat("--Gem", 0.0f), 2500.0f);
}

TEST_F(PrefsCommand, ListShowsOneSortedEntryPerLineAndDeleteRemoves) {
  ASSERT_EQ(Run({"set", "-Score", "int", "70", "--settings", settings()}).exit_code, 0);
  ASSERT_EQ(Run({"set", "Volume", "float", "0.5", "--settings", settings()}).exit_code, 0);
  ASSERT_EQ(
      Run({"set", "Note", "string", "two\tparts\nand a line", "--settings", settings()}).exit_code,
      0);

  const Result list = Run({"list", "--settings", settings()});
  EXPECT_EQ(list.exit_code, 0) << list.err;
  // The keys were set in the order -Score, Volume, Note and come back sorted. The tab and the line
  // break inside the note are printed as \t and \n, so an entry stays on one line with three
  // fields.
  EXPECT_EQ(list.out,
            "-Score\tint\t70\n"
            "Note\tstring\ttwo\\tparts\\nand a line\n"
            "Volume\tfloat\t0.5\n");

  EXPECT_EQ(Run({"delete", "Note", "--settings", settings()}).exit_code, 0);
  const Result get = Run({"get", "Note", "--settings", settings()});
  EXPECT_EQ(get.exit_code, 1);
  EXPECT_NE(get.err.find("no key \"Note\""), std::string::npos) << get.err;
  EXPECT_EQ(Run({"delete", "Note", "--settings", settings()}).exit_code, 1);
}

// An absent save reads as an empty one: list succeeds with no output, while get fails with 1 as
// for any unknown key.
TEST_F(PrefsCommand, ReadingAMissingSaveDoesNotCreateIt) {
  const Result list = Run({"list", "--settings", settings()});
  EXPECT_EQ(list.exit_code, 0);
  EXPECT_EQ(list.out, "");
  EXPECT_EQ(Run({"get", "-Coin", "--settings", settings()}).exit_code, 1);
  EXPECT_FALSE(std::filesystem::exists(settings()));
}

TEST_F(PrefsCommand, BadArgumentsExitWithTwoAndOneLine) {
  const std::string s = settings();
  // The whole numbers 2147483648 and -2147483649 lie one step outside the 32-bit range, and 1e39
  // is beyond the largest float, about 3.4e38. The last two cases leave --settings without its
  // value and give it twice.
  const std::vector<std::vector<std::string>> cases = {
      {"--settings", s},
      {"frobnicate", "--settings", s},
      {"list", "extra", "--settings", s},
      {"get", "--settings", s},
      {"get", "a", "b", "--settings", s},
      {"delete", "--settings", s},
      {"set", "k", "int", "--settings", s},
      {"set", "k", "bool", "1", "--settings", s},
      {"set", "k", "int", "12abc", "--settings", s},
      {"set", "k", "int", " 12", "--settings", s},
      {"set", "k", "int", "", "--settings", s},
      {"set", "k", "int", "2147483648", "--settings", s},
      {"set", "k", "int", "-2147483649", "--settings", s},
      {"set", "k", "int", "1.5", "--settings", s},
      {"set", "k", "float", "1e39", "--settings", s},
      {"set", "k", "float", "inf", "--settings", s},
      {"set", "k", "float", "nan", "--settings", s},
      {"set", "k", "float", "0.5x", "--settings", s},
      {"list", "--settings"},
      {"list", "--settings", s, "--settings", s},
  };
  for (const auto& args : cases) {
    std::string shown;
    // Brackets make blanks visible in the trace: " 12" shows as [ 12] and an empty argument as [].
    for (const auto& a : args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const Result r = Run(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    // This has to stop the test, since on an empty string find and size() - 1 both yield npos and
    // the next check would pass.
    ASSERT_FALSE(r.err.empty());
    // The first line break must be the last character, which means one complete line and nothing
    // after it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("kucheh prefs: ", 0), 0u) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(s)) << "a rejected command created the save";
}

TEST_F(PrefsCommand, RefusesAFileThatIsNotASave) {
  settings_test::WriteBytes(settings(), "not a save\n");
  const Result r = Run({"set", "-Coin", "int", "1", "--settings", settings()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(settings()), std::string::npos) << r.err;
  // Comparing the bytes shows that the refused file was left untouched.
  EXPECT_EQ(settings_test::ReadBytes(settings()), "not a save\n");
}

}  // namespace
