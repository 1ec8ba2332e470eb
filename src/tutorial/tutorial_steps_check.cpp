// The content check of the levels' tutorials: in every scene that has one, the table of steps
// lists its indices in order, belongs to the scene it sits in (the completion key is the scene's
// name), and every step index a level component may continue the tutorial at is in the table.
// A station naming a step the table lacks would leave the player at a closed panel forever.

#include "platform/content_check.h"
#include "platform/object.h"
#include "tutorial/tut_manager.h"
#include "tutorial/tutorial_steps.h"

namespace tutorial {
namespace {

void CheckTable(platform::ContentCheck& check, const std::string& file, const std::string& scene,
                const TutManager& tut) {
  if (tut.sceneName != scene) {
    check.Problem(file + ": " + Place(tut) + ": sceneName is \"" + tut.sceneName +
                  "\", but the tutorial belongs to the scene \"" + scene + "\" (its completion key)");
  }
  for (size_t i = 0; i < tut.texts.size(); ++i) {
    if (tut.texts[i].index != static_cast<int32_t>(i)) {
      check.Problem(file + ": " + Place(tut) + ": texts[" + std::to_string(i) + "] says it is step " +
                    std::to_string(tut.texts[i].index) + "; steps are listed in order from 0");
    }
    if (tut.texts[i].tutText.empty()) {
      check.Problem(file + ": " + Place(tut) + ": texts[" + std::to_string(i) + "] has no text");
    }
  }
}

void CheckTutorialSteps(platform::ContentCheck& check) {
  check.ForScenesHolding<TutManager>([&](const std::filesystem::path& file, const std::vector<platform::Object*>& roots) {
    const auto tutorials = platform::ComponentsBelow<TutManager>(roots);
    if (tutorials.empty()) return;
    if (tutorials.size() > 1) {
      check.Problem(file.string() + ": " + Place(*tutorials[1]) + ": a second TutManager; a level has one tutorial");
    }
    const TutManager& tut = *tutorials.front();
    CheckTable(check, file.string(), file.stem().string(), tut);
    const int32_t count = static_cast<int32_t>(tut.texts.size());
    for (const platform::Component* component : platform::ComponentsBelow<platform::Component>(roots)) {
      const auto* user = dynamic_cast<const TutorialStepUser*>(component);
      if (!user) continue;
      for (int32_t step : user->TutorialSteps()) {
        if (step >= 1 && step < count) continue;
        check.Problem(file.string() + ": " + Place(*component) + ": names tutorial step " + std::to_string(step) +
                      ", but the table of " + Place(tut) + " has steps 1 to " + std::to_string(count - 1) +
                      " to continue at");
      }
    }
  });
}

}  // namespace
}  // namespace tutorial

// After the scenes themselves: a scene that does not build is reported there.
KUCHEH_CONTENT_KIND(TutorialSteps, 950, {}, tutorial::CheckTutorialSteps);
