// The terminal's passers-by: looks handed out without repeats, the side they start on, their walk
// back to the pool, one line a walk, and a full street skipping its turn.

#include <gtest/gtest.h>

#include <set>

#include "level_world.h"
#include "levels/interaction_manager.h"
#include "levels/passengers.h"
#include "platform/physics/collider.h"

namespace {

using leveltest::LevelWorld;
using levels::Passenger;
using levels::PassengerPool;

// Gathers the passers-by now on the street; idle ones are inactive and left out. The result is a
// separate list, so callers can send walkers back to the pool while looping over it.
std::vector<Passenger*> Walkers(LevelWorld& level) {
  std::vector<Passenger*> out;
  for (platform::Object* child : level.Find("Passengers")->children()) {
    if (auto* p = child->GetComponent<Passenger>(); p && child->activeSelf()) out.push_back(p);
  }
  return out;
}

TEST(Passengers, EveryLookIsHandedOutOnceBeforeAnyRepeats) {
  LevelWorld level("GamePlay_3", true);
  auto* pool = PassengerPool::Instance();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->allLooksList.size(), 4u);
  // Clears the street of walkers sent out while the level came up, so that the test decides who
  // walks.
  for (Passenger* p : Walkers(level)) pool->ReturnObjToPool(*p);
  // Looks may already have been handed out during the boot. Refilling the list makes each round of
  // four start from a full set; otherwise a repeat could fall in the middle of a round.
  pool->availableLooks = pool->allLooksList;
  // Five rounds of four make 20 draws from four looks, so the list has to run out and refill
  // between rounds.
  for (int round = 0; round < 5; ++round) {
    std::set<int32_t> looks;
    for (int i = 0; i < 4; ++i) {
      platform::Object* walker = pool->GetObjFromPool({-20, 0, 0});
      ASSERT_NE(walker, nullptr);
      auto* p = walker->GetComponent<Passenger>();
      looks.insert(p->currentLookIndex);
      int shown = 0;
      // Counts the look objects switched on: putting on a new look must switch off the one the
      // reused walker had before.
      for (const auto& look : p->allLooks) shown += look.Get()->activeSelf() ? 1 : 0;
      EXPECT_EQ(shown, 1) << "one look at a time";
      pool->ReturnObjToPool(*p);
    }
    EXPECT_EQ(looks.size(), 4u) << "round " << round;
  }
}

TEST(Passengers, TheSideTheyStartOnSetsTheirWayAndPastFortyTheyGoBack) {
  LevelWorld level("GamePlay_3", true);
  auto* pool = PassengerPool::Instance();
  for (Passenger* p : Walkers(level)) pool->ReturnObjToPool(*p);
  struct Case {
    float x;
    bool right;
  } cases[] = {{-11, true}, {0, false}, {11, false}};
  // Starting at -11 sends the walker right. Both 0 and 11 send it left, so the middle belongs to
  // the right-hand side.
  for (const Case& c : cases) {
    Passenger* p = pool->GetObjFromPool({c.x, -0.3f, 0})->GetComponent<Passenger>();
    // A few frames for the walker to choose its direction before it is read.
    level.Frames(5);
    EXPECT_EQ(p->shouldMoveRight, c.right) << c.x;
    EXPECT_EQ(p->object().transform().scale.x, c.right ? 1 : -1) << c.x;
    const float before = p->object().WorldPosition().x;
    level.Seconds(1);
    // Over one second the distance walked equals the speed, with the sign giving the direction.
    EXPECT_NEAR(p->object().WorldPosition().x - before, (c.right ? 1 : -1) * p->speed, 0.1f) << c.x;
    pool->ReturnObjToPool(*p);
  }
  Passenger* p = pool->GetObjFromPool({-11, -0.3f, 0})->GetComponent<Passenger>();
  level.Frames(5);
  ASSERT_TRUE(p->shouldMoveRight);
  // Placed just short of 40 so that the next two frames carry it over the edge, without waiting
  // for the whole walk.
  p->object().SetWorldPosition({39.95f, -0.3f, 0});
  level.Frames(2);
  EXPECT_FALSE(p->object().activeSelf());
  const size_t idle = pool->idle();
  // The walker already went back by itself at the edge. Queued a second time, the same object
  // could be handed out as two passers-by.
  pool->ReturnObjToPool(*p);
  EXPECT_EQ(pool->idle(), idle) << "one that is back already is not queued twice";
}

TEST(Passengers, APasserBySpeaksAtMostOnceAWalk) {
  LevelWorld level("GamePlay_3", true);
  auto* pool = PassengerPool::Instance();
  for (Passenger* w : Walkers(level)) pool->ReturnObjToPool(*w);
  Passenger* p = pool->GetObjFromPool({-11, -0.3f, 0})->GetComponent<Passenger>();
  p->myDialogues = {"audio/ScannerBeep1", "audio/ScannerBeep2"};
  // A chance of 100 takes the luck out of whether the walker speaks.
  p->dialogueChance = 100;
  level.Frames(5);
  platform::Collider* worker = level.Find("Worker")->GetComponent<platform::Collider>();
  // The contact is reported by hand, so the test does not depend on where the two bodies stand.
  p->OnTriggerEntered(*worker);
  EXPECT_TRUE(p->hasSaidDialogue);
  const std::string said = p->lastClip;
  EXPECT_FALSE(said.empty());
  p->OnTriggerEntered(*worker);
  EXPECT_EQ(p->lastClip, said) << "no second line in the same walk";
  // Switching the object off and on is what the pool does between walks, and it is what must clear
  // the spoken flag.
  p->object().SetActive(false);
  p->object().SetActive(true);
  level.Frames(5);
  EXPECT_FALSE(p->hasSaidDialogue) << "a new walk may speak again";
}

TEST(Passengers, WhenEveryoneIsWalkingTheActivatorsTurnIsSkipped) {
  LevelWorld level("GamePlay_3", true);
  auto* pool = PassengerPool::Instance();
  while (pool->idle() > 0) ASSERT_NE(pool->GetObjFromPool({-11, -0.3f, 0}), nullptr);
  // The loop above has emptied the pool, so the request must return null; callers have to check
  // for it.
  EXPECT_EQ(pool->GetObjFromPool({-11, -0.3f, 0}), nullptr);
  level.Seconds(9);  // two turns of the activator pass without a fault
  EXPECT_EQ(level.world->faults().all().size(), 0u);
}

}  // namespace

namespace {

TEST(Passengers, APasserByWalkingThroughLeavesTheWorkersStationOffered) {
  LevelWorld level("GamePlay_3", true);
  auto* interaction = level.Get<levels::InteractionManager>("Worker");
  auto* red = level.Find("ShelfRed")->GetComponent<platform::Collider>();
  // A type3 package belongs on the red shelf, so the final delivery can pay its full 40.
  level.Carry(levels::ItemType::type3, 40);
  interaction->OnTriggerEntered(*red);
  ASSERT_TRUE(level.Active("Canvas/Use"));
  platform::Object* walker = PassengerPool::Instance()->GetObjFromPool({5.7f, -0.3f, 0});
  ASSERT_NE(walker, nullptr);
  auto* body = walker->GetComponent<platform::Collider>();
  interaction->OnTriggerEntered(*body);
  // The walker's body is not a station, so its leaving must not withdraw the station the worker is
  // still standing at.
  interaction->OnTriggerExited(*body);
  EXPECT_TRUE(level.Active("Canvas/Use"));
  interaction->Interact();
  EXPECT_EQ(level.player().playerWallet()->roundIncome, 40) << "the use button still reaches the shelf";
}

}  // namespace
