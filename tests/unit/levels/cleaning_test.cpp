// The hospital's hall: how dirt spreads (the limit, the glass and floor alternation, neighbours,
// the cool-down after a cleaning), cleaning with the held button (timing, letting go early, the
// wrong tool, overlapping places), the edge arrows, the tools, and the tutorial's start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_world.h"
#include "levels/cleaning/clean_button.h"
#include "levels/cleaning/clean_item.h"
#include "levels/cleaning/cleaner.h"
#include "levels/cleaning/dirt_counters.h"
#include "levels/cleaning/dirt_producer.h"
#include "levels/cleaning/dirt_random_rotator.h"
#include "levels/level_camera.h"
#include "levels/mover.h"
#include "platform/camera/camera.h"
#include "tutorial/tut_manager.h"

namespace {

using leveltest::LevelWorld;
using levels::CleanItemType;
using levels::DirtCounters;
using levels::DirtProducer;

// The dirt tally is tested first by itself, then inside a loaded hall where places, worker, tools
// and clean button act together. Hall loads GamePlay_5, seeds its random draws and reaches objects
// by their scene paths. A cleaning test soils a place, picks a tool, walks the worker there, holds
// the button and reads the outcome from the place, the wallet and the worker. The walk has to come
// before the hold, since standing at a place is what puts the button on offer. The tutorial tests
// use the same hall with the tutorial still pending.
constexpr int kFloor = 0;

// ---- The spread rules on their own ----

TEST(DirtSpread, NoMoreThanTwoOfOneSortInARowAndNoMoreThanTheLimitAtOnce) {
  // Additions are replayed first and removals after them, so a case can empty the hall and leave
  // the decision to the row rule. Adding 1 and 2 and removing both brings the total back to 0, yet
  // a further glass dirt is still refused.
  struct Case {
    const char* name;
    std::vector<int> added;    // kinds made dirty, in order
    std::vector<int> removed;  // kinds cleaned afterwards
    int next;
    bool allowed;
  };
  const Case cases[] = {
      {"a fresh hall takes anything", {}, {}, 2, true},
      {"two glass dirts block a third glass", {1, 2}, {1, 2}, 1, false},
      {"... of either kind", {1, 2}, {1, 2}, 2, false},
      {"... but not the floor", {1, 2}, {1, 2}, kFloor, true},
      {"a floor dirt between lets glass again", {1, 2, kFloor}, {1, 2, kFloor}, 2, true},
      {"two floor dirts block a third floor", {kFloor, kFloor}, {kFloor, kFloor}, 7, false},
      {"... but not glass", {kFloor, kFloor}, {kFloor, kFloor}, 1, true},
      {"a glass dirt between lets the floor again", {kFloor, kFloor, 2}, {kFloor, kFloor, 2}, kFloor, true},
      {"one of each sort leaves both open", {1, kFloor}, {1, kFloor}, kFloor, true},
      {"two dirty places are the limit", {1, kFloor}, {}, 2, false},
      {"cleaning one reopens the limit", {1, kFloor}, {kFloor}, 2, true},
  };
  for (const Case& c : cases) {
    DirtCounters tally;
    for (int kind : c.added) tally.Added(kind);
    for (int kind : c.removed) tally.Removed(kind);
    // The limit is 2. After adding 1 and the floor the total is 2 and kind 2 is refused; with the
    // floor removed the total is 1 and kind 2 is allowed.
    EXPECT_EQ(tally.Allows(c.next, 2), c.allowed) << c.name;
  }
}

TEST(DirtSpread, TheCountsOfDirtyWindowsFollowTheirOwnKindAndNeverGoBelowNothing) {
  DirtCounters tally;
  tally.Added(1);
  tally.Added(2);
  tally.Added(2);
  EXPECT_EQ(tally.dirtyPlacesAmountType1, 1);
  EXPECT_EQ(tally.dirtyPlacesAmountType2, 2);
  EXPECT_EQ(tally.totalDirtyPlaces, 3);
  // A limit of 10 is far above the total of 3, so the overall limit cannot be what refuses here.
  EXPECT_FALSE(tally.Allows(2, 10)) << "two dirty windows of one kind are its limit";
  // The total goes from 3 to 2 with this removal, then to 1 and 0 with two floors; the third floor
  // finds nothing left and the total stays at 0.
  tally.Removed(2);
  tally.Removed(kFloor);
  tally.Removed(kFloor);
  tally.Removed(kFloor);
  EXPECT_EQ(tally.totalDirtyPlaces, 0);
  EXPECT_EQ(tally.dirtyPlacesAmountType2, 1) << "a floor cleaning leaves the windows' counts alone";
}

// ---- The hall ----

class Hall {
 public:
  // The seed is set once the level has been constructed, so it makes the draws from here on
  // repeatable, not those made during construction.
  explicit Hall(bool tutorialDone, uint64_t seed = 7) : level("GamePlay_5", tutorialDone) {
    level.world->random().Seed(seed);
  }

  // This and the other lookups dereference the result at once, so the name must exist in the scene
  // and carry that component.
  DirtProducer& Place(const std::string& name) { return *level.Get<DirtProducer>("Places/" + name); }
  levels::Cleaner& cleaner() { return *level.Get<levels::Cleaner>("Worker"); }
  levels::CleanButton& button() { return *level.Get<levels::CleanButton>("Canvas/Clean"); }
  levels::CleanItem& Tool(const char* name) { return *level.Get<levels::CleanItem>(name); }
  int32_t coins() { return level.player().playerWallet()->roundIncome; }
  // Counts by asking the places themselves, which gives the tests a figure to hold against the
  // worker's tally.
  int DirtyCount() {
    int n = 0;
    for (DirtProducer* place : level.world->FindComponents<DirtProducer>()) n += place->IsDirty() ? 1 : 0;
    return n;
  }
  // The edge arrows ride on the camera, so they are found through the worker.
  bool ArrowShown(bool right) {
    // An arrow that is missing, or whose parent is switched off, reads as not shown.
    const platform::Object* arrow = (right ? cleaner().rightIndicator : cleaner().leftIndicator).Get();
    return arrow && arrow->activeInHierarchy();
  }

  // The place goes out of view again and again: the two-in-three draw cannot keep it clean for
  // long, so what stays clean is kept so by the rules.
  void LeaveViewOften(DirtProducer& place, int times = 24) {
    // The callbacks are called by hand with no frames between them, so no game time passes: a
    // cool-down running at the first try is still running at the last. The loop ends as soon as
    // the place is dirty.
    for (int i = 0; i < times && !place.IsDirty(); ++i) {
      place.OnBecameVisible();
      place.OnBecameInvisible();
    }
  }
  // Stands the worker at `x` and lets the trigger contacts happen.
  void WalkTo(float x) {
    // The worker is placed there in one jump with his height kept. What follows from a contact,
    // such as the button or the current dirt, can be read only after the frames at the end.
    platform::Object& worker = level.player().object();
    platform::Vec3 at = worker.WorldPosition();
    at.x = x;
    worker.SetWorldPosition(at);
    level.Frames(3);
  }
  // The button stays pressed when this returns, so time run afterwards continues the same hold:
  // Hold(0.9) followed by Seconds(0.2) makes 1.1 seconds of cleaning. A test that wants a fresh
  // start has to call Release itself.
  void Hold(double seconds) {
    button().Press();
    level.Seconds(seconds);
  }

  LevelWorld level;
};

TEST(CleaningHall, WithTwoPlacesDirtyNoOtherGetsDirtyUntilOneIsCleaned) {
  Hall hall(true);
  // Both are soiled directly, without a draw. One window followed by one floor would still let the
  // row rule take another floor, so that rule does not account for Floor2 staying clean.
  hall.Place("Window1").EnableDirt();
  hall.Place("Floor4").EnableDirt();
  DirtProducer& other = hall.Place("Floor2");
  hall.LeaveViewOften(other);
  EXPECT_FALSE(other.IsDirty());
  EXPECT_EQ(hall.cleaner().dirtCounters.totalDirtyPlaces, 2);
  hall.Place("Floor4").DisableDirt();
  hall.LeaveViewOften(other);
  EXPECT_TRUE(other.IsDirty());
}

TEST(CleaningHall, TwoWindowsInARowWaitForTheFloorAndTwoFloorsForAWindow) {
  Hall hall(true);
  DirtProducer& window1 = hall.Place("Window1");
  DirtProducer& window2 = hall.Place("Window2");
  DirtProducer& window3 = hall.Place("Window3");
  hall.LeaveViewOften(window1);
  hall.LeaveViewOften(window2);
  ASSERT_TRUE(window1.IsDirty() && window2.IsDirty());
  // Both windows are cleaned before the third is tried, so the total is back to 0 and just the row
  // of two glass dirts stands in its way.
  window1.DisableDirt();
  window2.DisableDirt();
  hall.LeaveViewOften(window3);
  EXPECT_FALSE(window3.IsDirty()) << "a third window in a row";

  DirtProducer& floor3 = hall.Place("Floor3");
  DirtProducer& floor5 = hall.Place("Floor5");
  hall.LeaveViewOften(floor3);
  ASSERT_TRUE(floor3.IsDirty()) << "the floor's turn";
  floor3.DisableDirt();
  hall.LeaveViewOften(window3);
  EXPECT_TRUE(window3.IsDirty()) << "a floor dirt came between";
  window3.DisableDirt();

  hall.LeaveViewOften(floor5);
  ASSERT_TRUE(floor5.IsDirty());
  floor5.DisableDirt();
  // Floor3 is needed again to make the second floor in a row, and without this wait its own
  // cool-down would keep it clean.
  hall.level.Seconds(6.1);  // the cool-downs of the places cleaned above
  hall.LeaveViewOften(floor3);
  ASSERT_TRUE(floor3.IsDirty()) << "the second floor dirt in a row";
  floor3.DisableDirt();
  // Floor5 was cleaned before the long wait, so its cool-down is over as well and the refusal
  // comes from the row of two floors.
  hall.LeaveViewOften(floor5);
  EXPECT_FALSE(floor5.IsDirty()) << "a third floor dirt in a row";
  hall.LeaveViewOften(window1);
  EXPECT_TRUE(window1.IsDirty());
}

TEST(CleaningHall, APlaceBesideADirtyNeighbourStaysClean) {
  Hall hall(true);
  // With one dirty place the total is under the limit, and a floor may follow a window, so the
  // dirty neighbour is what keeps Floor1 clean.
  hall.Place("Window1").EnableDirt();
  DirtProducer& beside = hall.Place("Floor1");
  hall.LeaveViewOften(beside);
  EXPECT_FALSE(beside.IsDirty());
  hall.Place("Window1").DisableDirt();
  hall.LeaveViewOften(beside);
  EXPECT_TRUE(beside.IsDirty());
}

TEST(CleaningHall, APlaceCleanedLessThanSixSecondsAgoStaysClean) {
  Hall hall(true);
  DirtProducer& place = hall.Place("Floor2");
  place.EnableDirt();
  place.DisableDirt();
  // The two tries stand on either side of six seconds: the first at 5.8, the second at 5.8 + 0.3 =
  // 6.1.
  hall.level.Seconds(5.8);
  hall.LeaveViewOften(place);
  EXPECT_FALSE(place.IsDirty());
  hall.level.Seconds(0.3);
  hall.LeaveViewOften(place);
  EXPECT_TRUE(place.IsDirty());
}

TEST(CleaningHall, TheRightToolCleansInASecondOfHoldingAndPaysThirty) {
  Hall hall(true);
  DirtProducer& place = hall.Place("Floor3");
  place.EnableDirt();
  hall.Tool("Mop").Pick();
  hall.WalkTo(place.object().WorldPosition().x);
  ASSERT_TRUE(hall.level.Active("Canvas/Clean"));
  EXPECT_EQ(hall.cleaner().currentDirt.Get(), &place);
  hall.Hold(0.9);
  EXPECT_TRUE(place.IsDirty());
  EXPECT_TRUE(hall.level.Active("FillBar"));
  EXPECT_FALSE(hall.level.Get<levels::Mover>("Worker")->canMove) << "the worker stays put while cleaning";
  EXPECT_LT(place.myDirtSprite->color.a, 0.45f) << "the dirt fades";
  // The hold goes on from 0.9 to 1.1 seconds and passes the full second, which is when the place
  // comes clean and the thirty coins are paid.
  hall.level.Seconds(0.2);
  EXPECT_FALSE(place.IsDirty());
  EXPECT_FALSE(hall.level.Active("Places/Floor3/Dirt"));
  EXPECT_FALSE(hall.level.Active("Canvas/Clean"));
  EXPECT_FALSE(hall.level.Active("FillBar"));
  EXPECT_EQ(hall.coins(), 30);
  EXPECT_TRUE(hall.level.Get<levels::Mover>("Worker")->canMove);
  EXPECT_EQ(hall.cleaner().dirtCounters.totalDirtyPlaces, hall.DirtyCount()) << "the walk there may have soiled others";
}

TEST(CleaningHall, LettingGoEarlyBringsTheDirtBackAtFullStrength) {
  Hall hall(true);
  DirtProducer& place = hall.Place("Window3");
  place.EnableDirt();
  hall.Tool("Spray").Pick();
  hall.WalkTo(place.object().WorldPosition().x);
  hall.Hold(0.5);
  ASSERT_LT(place.myDirtSprite->color.a, 0.6f);
  hall.button().Release();
  EXPECT_FLOAT_EQ(place.myDirtSprite->color.a, place.maxDirtAlpha);
  EXPECT_FLOAT_EQ(hall.button().fill(), 0);
  EXPECT_FALSE(hall.level.Active("FillBar"));
  EXPECT_TRUE(place.IsDirty());
  EXPECT_EQ(hall.coins(), 0);
  // If the first half second were kept, 0.5 + 0.7 = 1.2 seconds would clean the place; 0.7 on its
  // own does not.
  hall.Hold(0.7);
  EXPECT_TRUE(place.IsDirty()) << "the next press starts from an empty bar";
}

TEST(CleaningHall, TheWrongToolFlashesTheErrorSignOnceAndEndsThePress) {
  Hall hall(true);
  DirtProducer& place = hall.Place("Window3");
  place.EnableDirt();
  hall.Tool("Mop").Pick();
  hall.WalkTo(place.object().WorldPosition().x);
  ASSERT_TRUE(hall.level.Active("Canvas/Clean")) << "the button is offered with any tool";
  hall.Hold(0.1);
  EXPECT_TRUE(hall.level.Active("Places/Window3/Error"));
  // The test has not called Release, so the press was ended by the wrong tool and not by the
  // finger.
  EXPECT_FALSE(hall.button().isPressed);
  EXPECT_FALSE(hall.level.Active("FillBar"));
  // Two seconds are long enough for the sign to go out and would also be enough to clean the place
  // if the press still counted.
  hall.level.Seconds(2);
  EXPECT_FALSE(hall.level.Active("Places/Window3/Error")) << "holding on shows it no more";
  EXPECT_TRUE(place.IsDirty());
  EXPECT_EQ(hall.coins(), 0);
}

TEST(CleaningHall, AtTwoDirtyPlacesTheOneTheToolInHandCleansIsCleanedFirst) {
  for (const char* tool : {"Mop", "Spray"}) {
    Hall hall(true);
    DirtProducer& window = hall.Place("Window3");
    DirtProducer& floor = hall.Place("Floor4");
    // Moving the floor to the window's x makes the two places overlap for the worker. The window
    // is soiled first with either tool, so the choice has to follow the tool in hand and not the
    // order of soiling.
    floor.object().SetWorldPosition({window.object().WorldPosition().x, floor.object().WorldPosition().y, 0});
    window.EnableDirt();
    floor.EnableDirt();
    hall.Tool(tool).Pick();
    hall.WalkTo(window.object().WorldPosition().x);
    DirtProducer& matching = std::string(tool) == "Mop" ? floor : window;
    DirtProducer& other = &matching == &floor ? window : floor;
    EXPECT_EQ(hall.cleaner().currentDirt.Get(), &matching) << tool;
    // One hold cleans one place: after 1.1 seconds the other is still dirty and becomes the
    // current dirt, without the worker having to step away and return.
    hall.Hold(1.1);
    EXPECT_FALSE(matching.IsDirty()) << tool;
    EXPECT_TRUE(other.IsDirty()) << tool;
    EXPECT_EQ(hall.cleaner().currentDirt.Get(), &other) << tool << ": the other stays on offer";
    EXPECT_TRUE(hall.level.Active("Canvas/Clean")) << tool;
  }
}

TEST(CleaningHall, EdgeArrowsPointAtDirtOutOfViewAndGoWhenItComesIntoView) {
  Hall hall(true);
  DirtProducer& near = hall.Place("Floor3");
  // Whether a place is in view is read after a couple of frames, so the asserts on inView make
  // sure the scene really is in the state the test needs.
  hall.level.Frames(2);
  ASSERT_TRUE(near.inView());
  near.EnableDirt();
  hall.level.Frames(2);
  EXPECT_TRUE(hall.level.Active("Places/Floor3/Marker")) << "soiled in plain sight: marked at once";
  EXPECT_FALSE(hall.ArrowShown(false)) << "no arrow points at what is on screen";
  // The worker's list holds the dirty places that are out of view, so a visible one must not be in
  // it.
  EXPECT_TRUE(hall.cleaner().dirtProducers.empty());
  near.DisableDirt();

  DirtProducer& far = hall.Place("Window4");
  hall.level.Frames(2);
  ASSERT_FALSE(far.inView());
  far.EnableDirt();
  hall.level.Frames(2);
  EXPECT_TRUE(hall.ArrowShown(true));
  EXPECT_FALSE(hall.ArrowShown(false));
  EXPECT_FALSE(hall.level.Active("Places/Window4/Marker"));
  hall.WalkTo(13);
  hall.level.Seconds(1.5);  // the camera eases after the worker
  EXPECT_TRUE(far.inView());
  EXPECT_FALSE(hall.ArrowShown(true));
  EXPECT_TRUE(hall.level.Active("Places/Window4/Marker"));
  // From the far left Window4 lies off the right edge again, so the same arrow has to return.
  hall.WalkTo(-14);
  hall.level.Seconds(1.5);
  EXPECT_FALSE(far.inView());
  EXPECT_TRUE(hall.ArrowShown(true)) << "out of view again, listed again";
  // Having left the list on coming into view, the place must be entered once and not twice.
  EXPECT_EQ(hall.cleaner().dirtProducers.size(), 1u);
  far.DisableDirt();
  hall.level.Frames(2);
  EXPECT_FALSE(hall.ArrowShown(true));
  EXPECT_TRUE(hall.cleaner().dirtProducers.empty());
}

// Two dirty places out of view on the same side: when one of them is cleaned away, the arrow
// stays up for the other, with no frame where it is gone.
TEST(CleaningHall, AnArrowStaysUpWhileAnotherDirtyPlaceLiesOutOfViewOnItsSide) {
  Hall hall(true);
  DirtProducer& window = hall.Place("Window4");
  DirtProducer& floor = hall.Place("Floor6");
  hall.level.Frames(2);
  ASSERT_FALSE(window.inView());
  ASSERT_FALSE(floor.inView());
  window.EnableDirt();
  floor.EnableDirt();
  hall.level.Frames(2);
  ASSERT_TRUE(hall.ArrowShown(true));
  // No frame is run between this and the next check, so the arrow has to be right as soon as the
  // place is cleaned.
  window.DisableDirt();
  EXPECT_TRUE(hall.ArrowShown(true)) << "the floor still lies out of view on the right";
  floor.DisableDirt();
  EXPECT_FALSE(hall.ArrowShown(true));
}

TEST(CleaningHall, OneToolInHandTheOtherGoesBackToItsRack) {
  Hall hall(true);
  // A tool in hand has its own object in the scene switched off; picking the other tool is what
  // switches it on again.
  hall.Tool("Mop").Pick();
  EXPECT_FALSE(hall.level.Active("Mop"));
  EXPECT_EQ(hall.cleaner().currentCleanItem.Get(), &hall.Tool("Mop"));
  hall.Tool("Spray").Pick();
  EXPECT_TRUE(hall.level.Active("Mop"));
  EXPECT_FALSE(hall.level.Active("Spray"));
  EXPECT_EQ(hall.cleaner().currentCleanItem.Get(), &hall.Tool("Spray"));
}

TEST(CleaningHall, DirtComesBackAtAFreshAngleInsideItsRange) {
  Hall hall(true);
  DirtProducer& place = hall.Place("Window2");
  const auto* rotator = hall.level.Get<levels::DirtRandomRotator>("Places/Window2/Dirt");
  platform::Object& dirt = *place.myDirt.Get();
  std::vector<float> angles;
  for (int i = 0; i < 6; ++i) {
    place.EnableDirt();
    // The angle is read while the dirt is showing, once for each of six soilings. All six must lie
    // in the range, and the first and last must differ to show that the angle is drawn anew.
    angles.push_back(dirt.transform().rotation.z);
    place.DisableDirt();
  }
  for (float a : angles) {
    EXPECT_GE(a, rotator->minRot);
    EXPECT_LE(a, rotator->maxRot);
  }
  EXPECT_NE(angles.front(), angles.back());
}

// ---- The tutorial ----

TEST(CleaningTutorial, OnlyTheMarkedFloorIsDirtyAtTheStartAndCountedOnce) {
  Hall hall(false);
  EXPECT_TRUE(hall.Place("Floor3").IsDirty());
  const DirtCounters& tally = hall.cleaner().dirtCounters;
  EXPECT_EQ(tally.totalDirtyPlaces, 1) << "every place starting after it must not wipe the count";
  EXPECT_EQ(tally.mopDirtsInRow, 1);
  // The tally alone would let each of these through: the total is 1, and after a single floor dirt
  // both a window and a second floor are allowed. The pending tutorial is what holds them back.
  for (const char* name : {"Window1", "Floor1", "Window2", "Floor2", "Window3"}) {
    hall.LeaveViewOften(hall.Place(name));
    EXPECT_FALSE(hall.Place(name).IsDirty()) << name << ": nothing spreads during the tutorial";
  }
}

TEST(CleaningTutorial, TheFirstCleaningSoilsTheSecondWindowAndAsksForTheGlassCleaner) {
  Hall hall(false);
  auto* tut = hall.level.Get<tutorial::TutManager>("Tutorial");
  EXPECT_FALSE(hall.Tool("Spray").OfferedInTutorial());
  hall.Tool("Mop").Pick();
  hall.WalkTo(hall.Place("Floor3").object().WorldPosition().x);
  EXPECT_EQ(tut->currentTextIndex, 3);
  hall.Hold(1.1);
  EXPECT_TRUE(hall.Place("Window4").IsDirty());
  EXPECT_EQ(tut->currentTextIndex, 4);
  EXPECT_EQ(hall.cleaner().dirtCounters.dirtyPlacesAmountType2, 1);
  // The floor's removal and the window's soiling cancel out, so the total is 1 again, now counted
  // under kind 2.
  EXPECT_EQ(hall.cleaner().dirtCounters.totalDirtyPlaces, 1);
  EXPECT_TRUE(hall.Tool("Spray").OfferedInTutorial());
  EXPECT_FALSE(hall.Tool("Mop").OfferedInTutorial());

  // Walking onto the dirty window still holding the mop does not move the tutorial on to a
  // step the mop cannot finish.
  hall.WalkTo(hall.Place("Window4").object().WorldPosition().x);
  EXPECT_EQ(tut->currentTextIndex, 4);
  // The worker steps off the window before changing tools, so that coming back with the spray is a
  // new arrival.
  hall.WalkTo(2);
  hall.Tool("Spray").Pick();
  hall.WalkTo(hall.Place("Window4").object().WorldPosition().x);
  EXPECT_EQ(tut->currentTextIndex, 6);
  hall.Hold(1.1);
  EXPECT_FALSE(hall.Place("Window4").IsDirty());
  EXPECT_EQ(tut->currentTextIndex, 7);
  EXPECT_FALSE(tut->isInTutorial);
  // Two cleanings at thirty coins each.
  EXPECT_EQ(hall.coins(), 60);
  EXPECT_EQ(hall.cleaner().dirtCounters.totalDirtyPlaces, 0);
  EXPECT_EQ(hall.cleaner().dirtCounters.dirtyPlacesAmountType2, 0);
}

}  // namespace

namespace {

TEST(CleaningHall, TheCameraFollowsTheWorkerAndNeverShowsPastTheHallsEnds) {
  Hall hall(true);
  platform::Object& cam = hall.level.Get<levels::LevelCamera>("Main Camera")->object();
  // The camera's centre must stop half a view short of the hall's ends at -20 and 20. If half were
  // 8, a worker at 19 would leave the camera at 12, while at 0 and 5 it would stand right over
  // him.
  const float half = cam.GetComponent<platform::Camera>()->halfWidth();
  struct Case {
    float workerX;
    float cameraX;
  };
  const Case cases[] = {{0, 0}, {5, 5}, {19, 20 - half}, {-19, -20 + half}};
  for (const Case& c : cases) {
    hall.WalkTo(c.workerX);
    // The camera eases towards its goal, so it gets three seconds to settle before it is compared
    // within 0.05.
    hall.level.Seconds(3);
    EXPECT_NEAR(cam.WorldPosition().x, c.cameraX, 0.05) << "worker at " << c.workerX;
  }
}

}  // namespace
