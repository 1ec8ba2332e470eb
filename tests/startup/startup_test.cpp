// The builds of `kucheh` with one component too many (this folder): each must refuse to run the
// game, and say what is wrong.

#include <gtest/gtest.h>

#include <string>

#include "../unit/support/temp_folder.h"
#include "../unit/app/run_command.h"

namespace {

using apptest::Data;

// Two unlike commands are tried, since the clash must stop the program whatever it was asked to
// do. Registered names leave out the namespace, so platform::Image and clashing::Image both claim
// "Image", and the message must name both classes.
TEST(CommandLine, ABuildWithTwoComponentTypesUnderOneNameRefusesToStart) {
  for (const char* args : {"validate", "text shape abc"}) {
    const auto run = apptest::RunProgram(KUCHEH_CLASHING_BINARY, args);
    EXPECT_EQ(run.code, 3) << run.out;
    EXPECT_NE(run.out.find("component type name \"Image\" is registered twice, by platform::Image and by clashing::Image"),
              std::string::npos)
        << run.out;
  }
}

// Exit code 1 marks a failed run, where the clash above gives 3. The settings file lies in a
// temporary folder, so the run starts without stored settings.
TEST(CommandLine, AScriptedRunFailsWhenGameCodeThrowsAndNamesWhatThrew) {
  static testsupport::TempFolder folder("kucheh-startup");
  const auto run = apptest::RunProgram(KUCHEH_FAULTY_BINARY, "--headless --assets " + Data("faults") + " --script " +
                                                                 Data("faults/wait.json") + " --settings " +
                                                                 (folder / "faulty-beat.db").string());
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_NE(run.out.find("step 1 (wait) failed: the routine of Beat (FaultyBeat) threw: beat boom"), std::string::npos)
      << run.out;
}

}  // namespace
