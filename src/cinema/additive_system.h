#pragma once

// Loads a scene on top of the street and reports, once it is over, whether the player
// completed it. Both ways go behind the black page, through the engine's one change routine
// (core::Scenes::BehindBlackPage): the page covers the street, the scene loads, and the page
// goes once the scene's root (an AdditiveBase) has started; at the end the page covers the scene,
// its root is destroyed, the caller hears `isDone`, and the page uncovers the street.
//
// The street's controller freezes the character around it (Story_GamePlay::PlayAdditive):
//   story->FreezeCharacter();
//   AdditiveSystem::Instance()->Show(name, endText, [story](bool done) { story->UnFreeze(); ... });
//
// A scene that cannot be loaded, or that loads without a root component, reports false at once
// (logged), so the street is never left under the page.

#include <functional>
#include <memory>
#include <string>

#include "cinema/additive_base.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"

namespace cinema {

class AdditiveSystem : public platform::Component, public platform::Singleton<AdditiveSystem> {
 public:
  // Frames a loaded scene has to start its root before it counts as broken.
  static constexpr int kRootStartFrames = 3;

  platform::ComponentRef<AdditiveBase> CurrentObject;
  bool IsShowing = false;

  // Ignored while a scene is showing (its callback is never called). A missing callback leaves
  // the stored one in place.
  void Show(const std::string& sceneName, const std::string& endTextLoading, std::function<void(bool)> onEnd);
  void Hide(AdditiveBase* so, bool isDone);
  // Drops the scene at once: no callback, no black page.
  void KillAllAdditives();
  void AdditivieBaseLoaded(AdditiveBase* ab);

  const std::string& currentScene() const { return _sceneName; }
  const std::string& endTextLoading() const { return _endTextLoading; }

  void OnCreated() override;

  static void Describe(platform::TypeBuilder<AdditiveSystem>& t);

 private:
  // Behind the page; `self` watches the system, which may go with the street meanwhile.
  static platform::Routine Reveal(std::weak_ptr<const Component> self, AdditiveSystem* system,
                                  std::string sceneName, int serial);
  static platform::Routine Conceal(std::weak_ptr<const Component> self, AdditiveSystem* system,
                                   platform::ComponentRef<AdditiveBase> so, bool isDone, int serial);
  void Report(bool isDone);

  std::function<void(bool)> _onEnd;
  std::string _endTextLoading;
  std::string _sceneName;
  bool _arrived = false;   // the scene's root has started
  bool _ending = false;    // Hide has been asked for this scene
  int _serial = 0;         // which Show a routine belongs to (a kill in between makes it stale)
};

}  // namespace cinema
