/*
 * Walks the question files on disk, loads them one by one and compares their place in the story
 * with the given one to choose whose stored marks go. The short overload borrows the current
 * world's resources and hands over to the long one.
 */
#include "conversation/question_marks.h"

#include <filesystem>

#include "conversation/multi_question_data.h"
#include "core/settings_access.h"
#include "core/user_data.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace conversation {

int ResetQuestionMarksFrom(platform::Resources& resources, int32_t episode, int32_t checkpoint) {
  int deleted = 0;
  const std::filesystem::path folder = resources.root() / "questions";
  for (const std::filesystem::path& file : platform::FilesBelow(folder, ".json")) {
    std::filesystem::path relative = std::filesystem::relative(file, resources.root());
    relative.replace_extension();
    std::string error;
    const auto set = MultiQuestionData::Load(resources, relative.generic_string(), &error);
    if (!set) {
      platform::Log("content error: question set \"" + relative.generic_string() + "\" left as it is: " + error);
      continue;
    }
    // The episode decides first, the checkpoint breaks a tie: from (2, 3), sets at (2, 3) and (3,
    // 0) are replayed, while (2, 2) and (1, 9) keep their marks.
    const bool replayed = set->Episode > episode || (set->Episode == episode && set->CheckPoint >= checkpoint);
    if (!replayed) continue;
    for (const auto& q : set->Questions) {
      const std::string key = core::UserData::EffectiveKey(q.UsedKey());
      // Passing over absent keys keeps the count to marks that were really stored.
      if (!core::settings::HasKey(key)) continue;
      core::settings::DeleteKey(key);
      ++deleted;
    }
  }
  return deleted;
}

int ResetQuestionMarksFrom(int32_t episode, int32_t checkpoint) {
  platform::World* world = platform::World::Current();
  return world ? ResetQuestionMarksFrom(world->resources(), episode, checkpoint) : 0;
}

}  // namespace conversation
