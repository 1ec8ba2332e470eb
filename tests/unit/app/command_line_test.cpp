// The command-line contract of `kucheh`: scripted sessions, content checks and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../support/temp_folder.h"
#include "run_command.h"

namespace {

using apptest::Data;
using apptest::RunKucheh;

// Each run gets a save of its own in a folder removed when the tests end.
std::string FreshSave(const std::string& name) {
  // A function-local static: the folder is made on the first call and lives until the test process
  // exits. All saves of these tests share it, so only the name keeps two runs apart. Give each new
  // run a name of its own, or it opens the save an earlier run left.
  static testsupport::TempFolder folder("kucheh-cli");
  return (folder / (name + ".db")).string();
}

// Without `--assets` the shipped content is checked; with it, the given folder. A problem in the
// content gives exit code 1, while a refused command line gives 2.
TEST(CommandLine, ValidatePassesOnTheShippedContentAndNamesABrokenReference) {
  EXPECT_EQ(RunKucheh("validate").code, 0);
  const auto broken = RunKucheh("validate --assets " + Data("broken_assets"));
  EXPECT_EQ(broken.code, 1) << broken.out;
  EXPECT_NE(broken.out.find("Start.json"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("Canvas/Play"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("Canvas/Gone"), std::string::npos) << broken.out;
  const auto first = RunKucheh("validate --assets " + Data("broken_first_scene"));
  EXPECT_EQ(first.code, 1) << first.out;
  EXPECT_NE(first.out.find("\"firstScene\" names \"Intro\""), std::string::npos) << first.out;
}

// Each line is searched for in the whole output, so the order of the problems is free. Entries
// that are only a file name leave the wording of the message free as well.
TEST(CommandLine, ValidateListsEveryBrokenThingWithItsFileAndPlace) {
  const auto many = RunKucheh("validate --assets " + Data("validate_many"));
  EXPECT_EQ(many.code, 1) << many.out;
  // The thirteen entries before the last stand for one problem each, and the last is their total.
  // A problem reported twice, or a new one in the data folder, changes that total even when every
  // other entry is found.
  const char* expected[] = {
      "build.json: the build list names \"Missing\", which has no scene file",
      "Start.json: Canvas/Play Button.onClick[0]: no object at \"Canvas/Gone\"",
      "Start.json: Canvas/Label Text: unknown field \"colour\"",
      "Start.json: Canvas/Far Button.onClick[1]: \"Core:Core/Nothing\": no object at \"Core/Nothing\"",
      "Start.json: Canvas/Far Button.onClick[2]: \"Core:Core/Manager\": object \"Core/Manager\" has no Text with the operation \"Vanish\"",
      "Start.json: Canvas/Far Button.onClick[3]: \"Elsewhere:Root\" names a scene that is not in the build",
      "Odd.json: Odd: unknown component type \"NoSuchComponent\"",
      "Door.json",
      "Noise.wav",
      "Clip.json: its sound cannot be used",
      "Prices.json",
      "StringTable.json: needs \"MyLanguage\"",
      "fonts.json: font \"default\" needs a list of faces",
      "13 problems",
  };
  for (const char* line : expected) EXPECT_NE(many.out.find(line), std::string::npos) << line << "\n" << many.out;
  // A report on this entry would put the quoted target straight after the index. The expected
  // `onClick[0]` problem of Canvas/Play continues with "no object at", so it does not match here.
  EXPECT_EQ(many.out.find("onClick[0]: \"Core:Core/Manager\""), std::string::npos) << "a fitting one is fine";
}

TEST(CommandLine, BadInputGivesOneClearLineAndExitCodeTwo) {
  // The text begins with a space because it is appended directly to the arguments. In the case
  // where `--script` comes last, the next word is therefore `--settings`, which must not be taken
  // as the script's name.
  const std::string save = " --settings " + FreshSave("bad-input");
  struct Case {
    std::string args;
    std::string says;
  };
  // Each case has one mistake. The seed and start-scene cases use fails.json because it is a
  // readable script: it runs as far as its second step in the test below, so the refusal can only
  // come from the option.
  const Case cases[] = {
      {"--bogus", "unknown argument \"--bogus\""},
      {"--headless", "--headless needs --script"},
      {"--headless --script" + save, "--script needs a value"},
      {"--headless --script /nonexistent/script.json" + save, "cannot be read"},
      {"--headless --script " + Data("scripts/malformed.json") + save, "malformed.json: line 1"},
      {"--headless --script " + Data("scripts/unknown_step.json") + save, "step 2: unknown step \"jump\""},
      {"--headless --seed twelve --script " + Data("scripts/fails.json") + save, "--seed needs a whole number"},
      {"--headless --start-scene Nowhere --script " + Data("scripts/fails.json") + save, "no scene named \"Nowhere\""},
      {"validate --strict", "unknown argument \"--strict\""},
      {"--window 1600by900" + save, "--window needs a size like 1600x900"},
  };
  for (const auto& c : cases) {
    const auto r = RunKucheh(c.args);
    // Code 2 means the run was refused, as against 1 for a script that ran and failed.
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    // An uncaught exception makes libstdc++ print "terminate called ...". The output includes
    // standard error, so a crash of that kind would show up here.
    EXPECT_EQ(r.out.find("terminate"), std::string::npos) << r.out;
  }
}

// The script is valid and runs, so the exit code is 1. The failure message compares the value with
// the wanted one; the state follows in its own "name = value" form, which is why demo.taps is
// looked for twice.
TEST(CommandLine, AFailedExpectationNamesTheStepAndPrintsTheStateItRefersTo) {
  const auto r = RunKucheh("--headless --script " + Data("scripts/fails.json") + " --settings " + FreshSave("fails"));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("step 2 (expect) failed: demo.taps is 1, wanted 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("demo.taps = 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("active Canvas/Trophy = false"), std::string::npos) << r.out;
}

// The condition never comes true, so the wait must end at its own limit of half a second. The
// printed label still reads "Taps: 0", which tells the reader what the script was waiting on.
TEST(CommandLine, ATimedOutUntilFailsWithTheCurrentText) {
  const auto r = RunKucheh("--headless --script " + Data("scripts/times_out.json") + " --settings " + FreshSave("until") +
                           " --report");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("timed out after 0.5 s"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text Canvas/Counter/Label = \"Taps: 0\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"scene\":\"Demo\""), std::string::npos) << "the report is printed after a failure too\n" << r.out;
}

}  // namespace

namespace {

TEST(CommandLine, HelpListsEveryCommandAndTheExitCodesAndVersionNamesTheBuild) {
  const auto help = apptest::RunKucheh("--help");
  EXPECT_EQ(help.code, 0) << help.out;
  // Only these words are required, so the help can be reworded or reordered as long as they stay.
  for (const char* part : {"usage: kucheh", "validate", "prefs", "text shape", "--screenshot", "--headless",
                           "exit codes", "F11"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
  }
  const auto version = apptest::RunKucheh("--version");
  EXPECT_EQ(version.code, 0);
  // The whole output is compared, and it holds both streams: a single log line during `--version`
  // would fail this. The macro is compiled into the test, so test and program must be built with
  // the same version.
  EXPECT_EQ(version.out, std::string("kucheh ") + KUCHEH_VERSION + "\n");
}

}  // namespace

namespace {

// Standard output carries only what a command prints: nothing for a scripted run (its log lines,
// a workplace's "Interact: ..." among them, go to the log on standard error), the one report
// line with --report, the one verdict line of validate.
TEST(CommandLine, StandardOutputCarriesOnlyWhatTheCommandPrints) {
  const std::string level = std::string(KUCHEH_TEST_DATA_DIR) + "/../scenario/level_counter_tutorial_key_after_a_closed_panel.json";
  // RunKucheh joins both streams, so an inner shell drops standard error before the output is
  // collected. The command stands between single quotes; an argument that contains one would end
  // the quoting early.
  const auto stdoutOnly = [](const std::string& arguments) {
    return apptest::RunProgram("sh", "-c '" + std::string(KUCHEH_BINARY) + " " + arguments + " 2>/dev/null'");
  };
  // This run keeps both streams and proves that the scenario does log. Without it, the empty
  // output of the next run could simply mean that nothing was logged at all.
  const auto both = apptest::RunKucheh("--headless --script " + level + " --settings " + FreshSave("stdout-log"));
  ASSERT_EQ(both.code, 0) << both.out;
  EXPECT_NE(both.out.find("Interact: "), std::string::npos) << "the run logs, on standard error\n" << both.out;
  const auto quiet = stdoutOnly("--headless --script " + level + " --settings " + FreshSave("stdout-quiet"));
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.out, "") << "a scripted run prints nothing";
  const auto report = stdoutOnly("--headless --script " + level + " --settings " + FreshSave("stdout-report") + " --report");
  EXPECT_EQ(report.code, 0);
  // Asserted rather than expected, because front() on an empty string is undefined.
  ASSERT_FALSE(report.out.empty());
  EXPECT_EQ(report.out.front(), '{') << report.out.substr(0, 200);
  EXPECT_EQ(std::count(report.out.begin(), report.out.end(), '\n'), 1) << "one report line, nothing else";
  const auto validate = stdoutOnly("validate");
  EXPECT_EQ(validate.code, 0);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(validate.out.rfind("content ok: ", 0), 0u) << validate.out;
  EXPECT_EQ(std::count(validate.out.begin(), validate.out.end(), '\n'), 1) << validate.out;
}

// The checks are inside the script. A failed expectation or a timed-out wait would end the run
// with 1, so exit code 0 is enough here.
TEST(CommandLine, AnOfflineRunIsOfflineFromTheStartAndOnTheMenu) {
  const auto r = RunKucheh("--headless --offline --script " + Data("scripts/offline_menu.json") + " --settings " +
                           FreshSave("offline-menu"));
  EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace
