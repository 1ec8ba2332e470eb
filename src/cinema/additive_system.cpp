/*
 * Shows one extra scene at a time on top of the street, hiding each change behind a black page,
 * and tells the requester whether the player completed it. Show records the request and starts
 * Reveal, which loads the scene and waits for its root to register through AdditivieBaseLoaded.
 * When the root calls EndAdditive, Hide covers the screen again and Drop destroys the scene and
 * reports. Much of this runs frames later, so each delayed step carries a serial number and stops
 * if the system has since moved on.
 */
#include "cinema/additive_system.h"

#include "core/scenes.h"
#include "street/controller/story_black_loading.h"
#include "street/controller/story_gameplay.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"

namespace cinema {

KUCHEH_COMPONENT(AdditiveSystem);

namespace {

// Null when there is no story controller or it has no page; callers then fall back on the core's
// black page or skip the uncovering.
street::Story_BlackLoading* StoryLoadingPage() {
  street::Story_GamePlay* story = street::Story_GamePlay::Instance();
  return story ? story->BlackLoading.Get() : nullptr;
}

}  // namespace
KUCHEH_COMPONENT(AdditiveBase);

void AdditiveBase::Init() {
  if (AdditiveSystem* system = AdditiveSystem::Instance()) system->AdditivieBaseLoaded(this);
}

void AdditiveBase::EndAdditive(bool isDone) {
  if (AdditiveSystem* system = AdditiveSystem::Instance()) {
    system->Hide(this, isDone);
  } else if (platform::Object* root = MyObject.Get()) {
    // Played on its own (a test, the scene opened directly): there is no one to report to.
    world().Destroy(root);
  }
}

void AdditiveBase::EndAdditive() { EndAdditive(false); }

void AdditiveSystem::Describe(platform::TypeBuilder<AdditiveSystem>& t) {
  t.Field("CurrentObject", &AdditiveSystem::CurrentObject);
  t.Field("IsShowing", &AdditiveSystem::IsShowing);
  // From scripts and scene data: {"scene": "Additive_TeaStall", "endText": "..."} or the name.
  t.Operation("Show", std::function<void(AdditiveSystem&, const platform::Json&)>(
                          [](AdditiveSystem& self, const platform::Json& arg) {
                            // An argument of the wrong kind leaves the name empty, so it ends in
                            // the log message below and nothing is shown.
                            std::string scene, endText;
                            if (arg.IsString()) {
                              scene = arg.AsString();
                            } else if (arg.IsObject()) {
                              if (const platform::Json* s = arg.Find("scene"); s && s->IsString()) scene = s->AsString();
                              if (const platform::Json* e = arg.Find("endText"); e && e->IsString()) endText = e->AsString();
                            }
                            if (scene.empty()) {
                              platform::Log("AdditiveSystem.Show needs a scene name");
                              return;
                            }
                            // When a story controller exists the request goes through it and not
                            // straight to Show. Both calls pass a null callback, so the outcome is
                            // not reported to whoever invoked the operation.
                            if (street::Story_GamePlay* story = street::Story_GamePlay::Instance()) {
                              story->PlayAdditive(scene, "", endText, nullptr);
                            } else {
                              self.Show(scene, endText, nullptr);
                            }
                          }));
  t.Operation("KillAllAdditives", &AdditiveSystem::KillAllAdditives);
}

void AdditiveSystem::OnCreated() {
  Claim();
  street::StreetParts::Register(static_cast<street::AdditiveScenes*>(this));
  // _sceneName keeps its value after a scene ends, so IsShowing decides whether the probe gives it
  // or an empty string.
  Probe("additive.current", [this] { return platform::Json(IsShowing ? _sceneName : std::string()); });
}

void AdditiveSystem::Show(const std::string& sceneName, const std::string& endTextLoading,
                          std::function<void(bool)> onEnd) {
  // The refused request's onEnd is never called; the scene already showing keeps its own.
  if (IsShowing) {
    platform::Log("AdditiveSystem: \"" + sceneName + "\" asked for while \"" + _sceneName + "\" shows; ignored");
    return;
  }
  if (onEnd) _onEnd = std::move(onEnd);
  _endTextLoading = endTextLoading;
  _sceneName = sceneName;
  IsShowing = true;
  _arrived = false;
  _ending = false;
  // Marks the work started for this request. If Show makes it 1 and KillAllAdditives then makes it
  // 2, a Reveal still holding 1 stops at its next check.
  const int serial = ++_serial;
  const std::weak_ptr<const Component> self = Watch();
  street::Story_BlackLoading* page = StoryLoadingPage();
  // Remembered for the whole life of the scene, because Hide must use the same kind of page as
  // Show did.
  _underStoryPage = page && page->IsShown();
  if (_underStoryPage) {
    // The screen is already covered, so the load can start without raising another page.
    StartRoutine(Reveal(self, this, sceneName, serial));
    return;
  }
  core::Scenes::BehindBlackPage([this, self, sceneName, serial] { return Reveal(self, this, sceneName, serial); });
}

// The strings and the weak pointer are taken by value because the coroutine outlives the call that
// started it; references to Show's arguments would dangle after the first wait.
platform::Routine AdditiveSystem::Reveal(std::weak_ptr<const Component> self, AdditiveSystem* system,
                                         std::string sceneName, int serial) {
  // The expiry test must come first: `system` is a plain pointer and may be read only while the
  // component is alive.
  if (self.expired() || serial != system->_serial) co_return;
  if (!system->world().LoadScene(sceneName, platform::LoadMode::Additive)) {
    platform::Log("AdditiveSystem: \"" + sceneName + "\" cannot be loaded; the street carries on");
    // Cleared before the report, so that the callback can ask for another scene at once without
    // being refused.
    system->IsShowing = false;
    system->Report(false);
    co_return;
  }
  // The load runs at the end of this frame; the root starts at the start of a later one.
  for (int frame = 0; frame <= kRootStartFrames; ++frame) {
    // The wait comes before the test, so the root gets kRootStartFrames + 1 frames to register.
    // The system may be destroyed or the request killed during a wait, hence the repeated check
    // after each one.
    co_await platform::NextFrame{};
    if (self.expired() || serial != system->_serial) co_return;
    if (system->_arrived) {
      // Under the controller's page the scene is uncovered here; under the core's page the
      // change routine uncovers it when this step ends.
      if (system->_underStoryPage) {
        if (street::Story_BlackLoading* page = StoryLoadingPage()) page->Hide(nullptr);
      }
      co_return;
    }
  }
  platform::Log("content error: the scene \"" + sceneName + "\" loaded on top of the street has no AdditiveBase root");
  // No root registered, so there is no object to destroy and the scene is unloaded by name.
  system->world().UnloadScene(sceneName);
  system->IsShowing = false;
  system->Report(false);
}

// Only sets the flag; Reveal sees it after its next wait and does the uncovering.
void AdditiveSystem::AdditivieBaseLoaded(AdditiveBase* ab) {
  CurrentObject = platform::ComponentRef<AdditiveBase>(ab);
  _arrived = true;
}

void AdditiveSystem::Hide(AdditiveBase* so, bool isDone) {
  // A second end of the same scene (or the end of one already killed) has no effect.
  if (!so || !IsShowing || _ending) return;
  // IsShowing stays true until Drop runs behind the page, so this flag is what turns away a second
  // end in the meantime.
  _ending = true;
  const int serial = _serial;
  const std::weak_ptr<const Component> self = Watch();
  // A reference and not the raw pointer, since the component may be gone by the time the page is
  // up. Drop then finds null, destroys nothing and still reports.
  platform::ComponentRef<AdditiveBase> ref(so);
  if (street::Story_BlackLoading* page = StoryLoadingPage(); page && _underStoryPage) {
    // The controller hides the page again once it has heard the end.
    page->Show(_endTextLoading, [self, this, ref, isDone, serial] {
      if (!self.expired() && serial == _serial && IsShowing) Drop(this, ref, isDone);
    }, 0);
    return;
  }
  core::Scenes::BehindBlackPage([this, self, ref, isDone, serial] { return Conceal(self, this, ref, isDone, serial); });
}

platform::Routine AdditiveSystem::Conceal(std::weak_ptr<const Component> self, AdditiveSystem* system,
                                          platform::ComponentRef<AdditiveBase> so, bool isDone, int serial) {
  // A kill while the page was closing changes the serial and clears IsShowing, so nothing is
  // dropped or reported here.
  if (self.expired() || serial != system->_serial || !system->IsShowing) co_return;
  Drop(system, so, isDone);
}

// Destroys the scene's root, or the component's own object when MyObject is not set.
void AdditiveSystem::Drop(AdditiveSystem* system, platform::ComponentRef<AdditiveBase> so, bool isDone) {
  if (AdditiveBase* base = so.Get()) {
    platform::Object* root = base->MyObject.Get();
    system->world().Destroy(root ? root : &base->object());
  }
  system->IsShowing = false;
  system->Report(isDone);
}

void AdditiveSystem::Report(bool isDone) {
  // The callback is moved out and the member cleared before the call, so it runs at most once, and
  // a callback that calls Show can store a new one without it being wiped afterwards.
  std::function<void(bool)> onEnd = std::move(_onEnd);
  _onEnd = nullptr;
  if (onEnd) onEnd(isDone);
}

// Takes the scene away at once, with no black page and no report.
void AdditiveSystem::KillAllAdditives() {
  if (!IsShowing) return;
  if (AdditiveBase* base = CurrentObject.Get()) {
    if (platform::Object* root = base->MyObject.Get()) world().Destroy(root);
  }
  IsShowing = false;
  ++_serial;  // whatever was on its way behind the page for it is over
}

}  // namespace cinema
