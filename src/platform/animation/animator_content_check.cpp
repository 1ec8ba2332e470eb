// Animator controllers join the content check: every file under assets/animators must be a
// well-formed controller whose events call operations that exist.

#include "platform/animation/animator_controller.h"
#include "platform/content_check.h"
#include "platform/resources.h"

namespace platform {
namespace {

void CheckAnimators(ContentCheck& check) {
  for (const std::filesystem::path& file : FilesBelow(check.assets() / "animators", ".json")) {
    check.Checked();
    std::string error;
    if (!CheckAnimatorControllerFile(file, &error)) check.Problem(error);
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(Animators, 30, {"animators"}, CheckAnimators);

}  // namespace platform
