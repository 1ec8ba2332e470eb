// `kucheh validate` follows the story: a fixture with one fault of each story rule (an event
// waited for that nothing raises, a checkpoint nothing reaches, question sets with a missing
// title, a missing conversation, something that is not a conversation, a shared ID, a place the
// story lacks, and a conversation whose speaker and face do not exist) names each with its file
// and place, and leaves what is sound alone (the game's own assets pass: cli.validate_shipped_assets).

#include <gtest/gtest.h>

#include "../app/run_command.h"

namespace {

TEST(StoryFlowValidate, EachBrokenStoryRuleIsNamedWithItsFileAndPlace) {
  const apptest::Output run = apptest::RunKucheh("validate --assets " + apptest::Data("validate_story_flow"));
  EXPECT_EQ(run.code, 1);
  for (const char* expected : {
           "templates/Zones.json: Zones/Gate_Ghost EventTrigger.Events[0].Name: \"a_ghost\" is waited for, but nothing "
           "in the story raises it",
           "story/A.json: CheckPoints[2]: cannot be reached from story/A.json checkpoint 1",
           "questions/Broken.json: Questions[0].QuestionTitleCode: the button has no title",
           "questions/Broken.json: .Questions[1].Data: no asset file \"conversations/Missing\"",
           "questions/Broken.json: Questions[2].Data: \"story/A_Events\" is not a conversation",
           "questions/Broken.json: Episode, CheckPoint: the story has no checkpoint (0, 7)",
           "questions/Twin.json: ID: \"twice\" is the ID of questions/Broken.json too",
           "conversations/Strangers.json: Avatars[1]: no portrait template \"Avatar_Nobody\"",
           "conversations/Strangers.json: Dialogues[0].FaceModeAnim: \"Laugh\" is not a face of Avatar_Reza",
       }) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
  // The sound parts: events raised by zones (a_met, a_opened), checkpoints reached, a set that
  // names what exists.
  for (const char* fine : {"\"a_met\"", "\"a_opened\"", "CheckPoints[1]", "B.json", "questions/Fine.json",
                           "Questions[3]", "conversations/Fine.json"}) {
    EXPECT_EQ(run.out.find(fine), std::string::npos) << fine << "\n" << run.out;
  }
  EXPECT_NE(run.out.find("9 problems"), std::string::npos) << run.out;
}

}  // namespace
