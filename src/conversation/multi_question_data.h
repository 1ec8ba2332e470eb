#pragma once

// A question set: the questions the player may ask a character, each a button label and the
// conversation it plays. A data asset under assets/questions/:
//
//   {"ID": "Ep3_Ekhtiar", "Episode": 2, "CheckPoint": 2, "WithCloseQuestions": true,
//    "Questions": [{"QuestionTitleCode": "چرا افتادی زندان؟", "Data": "conversations/Ep3_EkhtiarWhy"}]}
//
// A question's label is a text key given to the language layer (which gives the key back as the
// text, so the sets hold their Persian labels here, in logical order). Each question's id is
// made from the set's ID and its position (MakeID, run whenever a set is read), and whether it
// was asked is kept in the save under id + "-Used" (through UserData), across runs: a story
// script branches on those marks. Episode and CheckPoint say where in the story the set is
// asked, so that playing that part again (an episode started again from the episode list)
// clears its marks (question_marks.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/field_codec.h"
#include "platform/json.h"
#include "platform/type_registry.h"

namespace platform {
class Resources;
}

namespace conversation {

struct MultiQuestionData {
  struct Question {
    std::string id;  // made by MakeID, never authored
    std::string QuestionTitleCode;
    std::string Data;  // the conversation asset's path ("conversations/Ep3_EkhtiarWhy")

    bool Used() const;
    void SetUsed(bool value) const;
    std::string UsedKey() const { return id + "-Used"; }

    static void Describe(platform::FieldList<Question>& f) {
      f.Field("QuestionTitleCode", &Question::QuestionTitleCode);
      f.AssetField("Data", &Question::Data, {".json"});
    }
  };

  std::string ID;
  std::vector<Question> Questions;
  bool WithCloseQuestions = false;
  int32_t Episode = 0;
  int32_t CheckPoint = 0;
  platform::Json comment;  // for writers; the game ignores it

  static void Describe(platform::FieldList<MultiQuestionData>& f) {
    f.Field("ID", &MultiQuestionData::ID);
    f.Field("Questions", &MultiQuestionData::Questions);
    f.Field("WithCloseQuestions", &MultiQuestionData::WithCloseQuestions);
    f.Field("Episode", &MultiQuestionData::Episode);
    f.Field("CheckPoint", &MultiQuestionData::CheckPoint);
    f.Field("comment", &MultiQuestionData::comment);
  }

  // Question i (from 0) gets ID + "-" + i.
  void MakeID();
  bool AllUsed() const;

  // The set at `path` ("questions/Ep3_Ekhtiar") with its ids made, or null with `error` naming
  // the file and the place.
  static std::shared_ptr<const MultiQuestionData> Load(platform::Resources& resources, const std::string& path,
                                                       std::string* error);
};

}  // namespace conversation
