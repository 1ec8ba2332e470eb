// `kucheh validate` for assets/questions/: each question set reads as a MultiQuestionData, has an
// ID of its own (the asked marks are kept under it, so two sets sharing one would share them),
// and gives every question a title and a conversation that exists and plays. That each set is
// placed at a checkpoint the story has is the story's check (story_flow_check.cpp).

#include <filesystem>
#include <map>
#include <string>

#include "conversation/conversation_data.h"
#include "conversation/multi_question_data.h"
#include "platform/content_check.h"
#include "platform/load_context.h"
#include "platform/resources.h"

namespace conversation {

namespace {

namespace fs = std::filesystem;

void CheckQuestionSets(platform::ContentCheck& check) {
  platform::Resources resources(check.assets());
  std::map<std::string, std::string> ids;  // ID -> the file that has it
  for (const fs::path& file : platform::FilesBelow(check.assets() / "questions", ".json")) {
    check.Checked();
    const std::string name = fs::relative(file, check.assets()).generic_string();
    std::string error;
    const auto json = platform::Resources::ReadJsonFile(file, &error);
    if (!json) {
      check.Problem(error);
      continue;
    }
    MultiQuestionData set;
    platform::LoadContext ctx(name);
    ctx.SetAssetsRoot(&check.assets());
    platform::FieldCodec<MultiQuestionData>::Read(*json, set, ctx);
    check.Problems(ctx);
    if (set.ID.empty()) {
      check.Problem(name + ": ID: a question set needs an ID; its asked marks are kept under it");
    } else if (auto [it, fresh] = ids.emplace(set.ID, name); !fresh) {
      check.Problem(name + ": ID: \"" + set.ID + "\" is the ID of " + it->second + " too; they would share their marks");
    }
    if (set.Questions.empty()) check.Problem(name + ": Questions: a question set needs a question");
    for (size_t i = 0; i < set.Questions.size(); ++i) {
      const auto& q = set.Questions[i];
      const std::string where = name + ": Questions[" + std::to_string(i) + "]";
      if (q.QuestionTitleCode.empty()) check.Problem(where + ".QuestionTitleCode: the button has no title");
      if (q.Data.empty()) {
        check.Problem(where + ".Data: the question plays no conversation");
        continue;
      }
      if (!fs::exists(check.assets() / (q.Data + ".json"))) continue;  // the read above named it
      if (!ConversationData::Load(resources, q.Data, &error)) {
        check.Problem(where + ".Data: \"" + q.Data + "\" is not a conversation: " + error);
      }
    }
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(QuestionSets, 61, {"questions"}, CheckQuestionSets);

}  // namespace conversation
