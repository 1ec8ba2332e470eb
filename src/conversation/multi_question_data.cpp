/*
 * Reads question sets into memory and keeps their asked marks in the user data rather than in the
 * set, so a loaded set can be shared as const. Load goes through MakeID, because Used and SetUsed
 * build their key from the id.
 */
#include "conversation/multi_question_data.h"

#include "core/user_data.h"
#include "platform/load_context.h"
#include "platform/resources.h"

namespace conversation {

bool MultiQuestionData::Question::Used() const { return core::UserData::GetBool(UsedKey(), false); }

void MultiQuestionData::Question::SetUsed(bool value) const { core::UserData::SetBool(UsedKey(), value); }

void MultiQuestionData::MakeID() {
  // With ID "Ep3_Ekhtiar" the second question gets "Ep3_Ekhtiar-1", so reordering the questions
  // moves existing marks onto other ones.
  for (size_t i = 0; i < Questions.size(); ++i) Questions[i].id = ID + "-" + std::to_string(i);
}

bool MultiQuestionData::AllUsed() const {
  // A set without questions counts as all used.
  for (const Question& q : Questions) {
    if (!q.Used()) return false;
  }
  return true;
}

std::shared_ptr<const MultiQuestionData> MultiQuestionData::Load(platform::Resources& resources,
                                                                 const std::string& path, std::string* error) {
  std::string why;
  const platform::Json* json = resources.Data(path, &why);
  if (!json) {
    if (error) *error = why;
    return nullptr;
  }
  auto data = std::make_shared<MultiQuestionData>();
  platform::LoadContext ctx("question set \"" + path + "\"");
  ctx.SetAssetsRoot(&resources.root());
  // A failure recorded in the context rejects the set even when Read itself succeeds.
  if (!platform::FieldCodec<MultiQuestionData>::Read(*json, *data, ctx) || ctx.failed()) {
    if (error) *error = ctx.firstError();
    return nullptr;
  }
  data->MakeID();
  return data;
}

}  // namespace conversation
