// A walk key held on the desktop, as the window hears it, in the real street: whatever freezes
// the character (a video, a zone's conversation) stops the walk at once, and the key, still held
// when the freeze ends, walks again only once it is pressed again.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "cinema/video_player_system.h"
#include "core/scenes.h"
#include "platform/desktop/desktop_window.h"
#include "platform/object.h"
#include "platform/settings/settings_store.h"
#include "platform/world.h"

#include "../support/temp_folder.h"
#include "../support/window_leaks.h"
#include "../support/frames.h"

namespace {

// Drives the street scene through a real window, with key events sent through SDL's queue and taps
// given straight to the world's input. The fixture opens the window, the save and the world. Each
// frame then pumps the events before it runs the world, so a pushed key takes effect at the next
// frame. The tests read the character's place, walk and freeze back from the world's named states.
void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

class StreetHeldKeys : public ::testing::Test {
 protected:
  // Failures are thrown because googletest's fatal assertions return from the function, which a
  // constructor does not allow.
  StreetHeldKeys() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    core::Scenes::Reset();
    std::string error;
    window = platform::DesktopWindow::Open("held keys", {}, &error);
    if (!window) throw std::runtime_error("no window: " + error);
    store = platform::SettingsStore::Open(folder_ / "save.db", &error);
    if (!store) throw std::runtime_error("cannot open the test save: " + error);
    platform::World::Options o;
    o.assets = KUCHEH_ASSETS_DIR;
    // The world gets only a bare pointer, so the store has to outlive it.
    o.settings = store.get();
    world = std::make_unique<platform::World>(o);
  }
  // The world goes first, as it uses the store. The scene state is static and would outlast the
  // fixture, so it is reset here, once the world is gone, as well as before each test.
  ~StreetHeldKeys() override {
    world.reset();
    store.reset();
    window.reset();
    core::Scenes::Reset();
  }

  // One frame as the window runs it: its events first, then the world.
  void Frame() {
    window->PumpEvents(*world);
    world->RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The condition is checked before each frame and once more after the last: if it already holds
  // no frame runs, and otherwise at most maxFrames do.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  platform::Json State(const std::string& name) const { return world->states().Read(name); }
  double X() const { return State("character.x").AsNumber(); }
  bool Moving() const { return State("character.moving").AsBool(); }
  bool Frozen() const { return State("story.characterState") == platform::Json("Freeze"); }

  void OpenStreet() {
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("Story_City", platform::LoadMode::Replace, &error)) << error;
    ASSERT_TRUE(RunUntil(
        [&] {
          // Looked up again on each check, and tested for null before use, because the page may
          // not be there yet.
          const platform::Object* black = world->FindByPath("Core/BlackPage/Black");
          return core::Scenes::GetSceneName(core::Scenes::CurrentScene()) == "Story_City" && black &&
                 !black->activeInHierarchy() && !State("character.x").IsNull();
        },
        300))
        << "the street did not open";
    ASSERT_FALSE(Frozen());
  }

  // Press and release each get a frame of their own, so the world sees them one after the other.
  void Tap(const std::string& path) {
    platform::Object* target = world->FindByPath(path);
    ASSERT_NE(target, nullptr) << path;
    world->input().PointerDownOn(target->id());
    Frame();
    world->input().PointerUpOn(target->id());
    Frame();
  }

  // Declared before the window, so it is destroyed after it.
  [[maybe_unused]] testsupport::WindowAllocationsNotLeaks drivers_;
  std::unique_ptr<platform::DesktopWindow> window;
  std::unique_ptr<platform::SettingsStore> store;
  std::unique_ptr<platform::World> world;

 private:
  // Built before the constructor's body opens the save in it, and removed only after the
  // destructor's body has closed the store.
  testsupport::TempFolder folder_{"kucheh-held-keys"};
};

TEST_F(StreetHeldKeys, AVideoStopsTheHeldWalkAndTheKeyMustBePressedAgainAfterIt) {
  OpenStreet();
  PushKey(SDL_KEYDOWN, SDLK_RIGHT);
  Frames(10);
  ASSERT_TRUE(Moving());
  cinema::VideoPlayerSystem* video = cinema::VideoPlayerSystem::Instance();
  ASSERT_NE(video, nullptr);
  bool ended = false;
  video->PlayVideo("video/DoorKnock", false, [&] { ended = true; });
  // Read before another frame runs, so a step taken in the video's first frame would count as
  // movement too.
  const double stoppedAt = X();
  Frames(45);
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(Moving()) << "the held key walks the character during the video";
  EXPECT_NEAR(X(), stoppedAt, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return ended; }, 300)) << "the video did not end";
  // No key-up has been sent yet, so the key still counts as held in these frames after the freeze.
  Frames(15);
  EXPECT_FALSE(Frozen());
  EXPECT_FALSE(Moving()) << "a key held through the video walks without a new press";
  EXPECT_NEAR(X(), stoppedAt, 1e-4);
  // The release gets its own frame, so the next key-down arrives as a new press.
  PushKey(SDL_KEYUP, SDLK_RIGHT);
  Frame();
  PushKey(SDL_KEYDOWN, SDLK_RIGHT);
  Frames(5);
  EXPECT_TRUE(Moving()) << "pressed again, the key walks";
  EXPECT_GT(X(), stoppedAt);
  PushKey(SDL_KEYUP, SDLK_RIGHT);
  Frame();
}

TEST_F(StreetHeldKeys, TappingANearbyZoneWithTheKeyHeldKeepsTheCharacterInItsConversation) {
  OpenStreet();
  ASSERT_EQ(State("zones.markers"), *platform::Json::Parse(R"(["JavadShop", "TeaStall"])", nullptr));
  // Javad's counter stands at x 18.3 and is used from within 1.2 of it.
  PushKey(SDL_KEYDOWN, SDLK_RIGHT);
  // 17.4 is 0.9 short of the counter at 18.3, so within its reach of 1.2, which begins at 17.1.
  ASSERT_TRUE(RunUntil([&] { return X() >= 17.4; }, 400)) << "the key did not walk the character there";
  Tap("ZoneMarkers/Marker0/Body");
  ASSERT_TRUE(RunUntil([&] { return State("conversation.playing").AsBool(); }, 60)) << "no conversation";
  EXPECT_EQ(State("zone.current"), platform::Json("JavadShop"));
  const double talkingAt = X();
  Frames(45);
  EXPECT_FALSE(Moving()) << "the held key walks the character during Javad's conversation";
  EXPECT_NEAR(X(), talkingAt, 1e-4);
  // The far edge of the zone: 18.3 + 1.2 = 19.5.
  EXPECT_LE(X(), 19.5) << "walked out of the zone";
  PushKey(SDL_KEYUP, SDLK_RIGHT);
  Frame();
}

}  // namespace
