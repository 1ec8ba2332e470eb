#pragma once

// Loads a scene on top of the street and reports, once it is over, whether the player
// completed it. Both ways go behind a black page:
//   - asked by the street's controller (Story_GamePlay::PlayAdditive, through the street's
//     AdditiveScenes hook), whose loading page already covers the street: the scene loads, the
//     loading page goes once the scene's root (an AdditiveBase) has started; at the end the
//     loading page comes back with the end text, and once it covers, the root is destroyed and
//     the caller hears `isDone` (the controller then uncovers the street and unfreezes);
//   - asked with nothing covering (no controller, a fixture scene): the same behind the core's
//     black page, through the engine's one change routine (core::Scenes::BehindBlackPage).
// The `Show` operation that scripts and scene data call goes through the controller when the
// street has one, so the character is frozen and the street's sound dimmed as for a zone.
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
#include "street/controller/street_parts.h"

namespace cinema {

class AdditiveSystem : public platform::Component,
                       public platform::Singleton<AdditiveSystem>,
                       public street::AdditiveScenes {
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
  void ShowAdditive(const std::string& name, const std::string& endTextLoading,
                    std::function<void(bool)> end) override {
    Show(name, endTextLoading, std::move(end));
  }

  const std::string& currentScene() const { return _sceneName; }
  const std::string& endTextLoading() const { return _endTextLoading; }

  void OnCreated() override;
  ~AdditiveSystem() override { street::StreetParts::Unregister(static_cast<street::AdditiveScenes*>(this)); }

  static void Describe(platform::TypeBuilder<AdditiveSystem>& t);

 private:
  // Behind the page; `self` watches the system, which may go with the street meanwhile.
  static platform::Routine Reveal(std::weak_ptr<const Component> self, AdditiveSystem* system,
                                  std::string sceneName, int serial);
  static platform::Routine Conceal(std::weak_ptr<const Component> self, AdditiveSystem* system,
                                   platform::ComponentRef<AdditiveBase> so, bool isDone, int serial);
  void Report(bool isDone);
  static void Drop(AdditiveSystem* system, platform::ComponentRef<AdditiveBase> so, bool isDone);

  std::function<void(bool)> _onEnd;
  std::string _endTextLoading;
  std::string _sceneName;
  bool _arrived = false;   // the scene's root has started
  bool _ending = false;    // Hide has been asked for this scene
  bool _underStoryPage = false;  // came in under the controller's loading page
  int _serial = 0;         // which Show a routine belongs to (a kill in between makes it stale)
};

}  // namespace cinema
