// `kucheh validate` names each broken speaker, face and voice clip of a conversation and each
// portrait without the name players read, and passes the game's own conversations.

#include <gtest/gtest.h>

#include "../app/run_command.h"

namespace {

TEST(ConversationValidate, EveryBrokenSpeakerFaceAndClipIsNamed) {
  const apptest::Output run = apptest::RunKucheh("validate --assets " + apptest::Data("validate_conversations"));
  EXPECT_EQ(run.code, 1);
  for (const char* expected : {
           "Broken.json: Avatars[1]: no portrait template \"Avatar_Nobody\"",
           "Broken.json: Dialogues[1].FaceModeAnim: \"Laugh\" is not a face of Avatar_Reza",
           "Broken.json: Dialogues[2].AvatarIndex: 5 is not in the cast of 2",
           "Broken.json: .Dialogues[4].AudioClip: no asset file \"audio/Missing.wav\"",
           "Broken.json: Dialogues[5].AudioClip:",
           "Broken.json: IsStartWithCustomSound is set but there is no StartSound",
           "Nameless.json: Avatars[0]: template \"Avatar_Nameless\" has no ShownName",
       }) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
  for (const char* fine : {"Fine.json", "Dialogues[0]", "Dialogues[3]"}) {
    EXPECT_EQ(run.out.find(fine), std::string::npos) << fine << "\n" << run.out;
  }
}

}  // namespace
