/*
 * Shows one of two groups of objects depending on whether a question is marked as asked. Refresh
 * loads the set afresh through IsAsked and applies the answer to both groups; it runs on enabling
 * and again at each end signal until the component is disabled.
 */
#include "beats/question_branch.h"

#include "conversation/multi_question_data.h"
#include "conversation/multi_question_system.h"
#include "platform/log.h"
#include "platform/shown.h"
#include "platform/world.h"

namespace beats {

KUCHEH_COMPONENT(QuestionBranch);

void QuestionBranch::Describe(platform::TypeBuilder<QuestionBranch>& t) {
  t.AssetField("Set", &QuestionBranch::Set, {".json"});
  t.Field("Index", &QuestionBranch::Index);
  t.Field("Asked", &QuestionBranch::Asked);
  t.Field("NotAsked", &QuestionBranch::NotAsked);
  t.Operation("Refresh", &QuestionBranch::Refresh);
}

bool QuestionBranch::IsAsked() const {
  std::string error;
  auto set = conversation::MultiQuestionData::Load(world().resources(), Set, &error);
  if (!set) {
    platform::Log("content error: QuestionBranch " + object().name() + ": " + error);
    // Unreadable content counts as not asked, so the objects of NotAsked are shown.
    return false;
  }
  // A set of three questions accepts 0 to 2; without this check the lookup below would read
  // outside the list.
  if (Index < 0 || Index >= static_cast<int32_t>(set->Questions.size())) {
    platform::Log("content error: QuestionBranch " + object().name() + ": " + Set + " has no question " +
                  std::to_string(Index));
    return false;
  }
  return set->Questions[Index].Used();
}

void QuestionBranch::Refresh() {
  const bool asked = IsAsked();
  for (platform::ObjectRef& o : Asked) platform::SetShown(o, asked);
  // This pass runs last, so an object listed in both groups follows NotAsked.
  for (platform::ObjectRef& o : NotAsked) platform::SetShown(o, !asked);
}

void QuestionBranch::OnEnabled() {
  Refresh();
  if (conversation::MultiQuestionSystem* system = conversation::MultiQuestionSystem::Instance()) {
    ended_ = system->OnEndMultiQuestion.Connect(*this, [this] { Refresh(); });
  }
}

// Without this a disabled fork would go on switching its objects.
void QuestionBranch::OnDisabled() { ended_.Disconnect(); }

}  // namespace beats
