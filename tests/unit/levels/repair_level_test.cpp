// The water plant's repair level on its real scene: the hold's timing, the wrong tool, the cap
// on broken machines, machines that break only out of view, the edge arrows, the tools on the
// rack, the pipes' valves, and the tutorial's own breakdowns.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_world.h"
#include "levels/repair/engine.h"
#include "levels/repair/meter.h"
#include "levels/repair/pipe.h"
#include "levels/repair/repair_button.h"
#include "levels/repair/repair_item.h"
#include "levels/repair/repair_man.h"
#include "levels/repair/tank.h"
#include "platform/animation/animator.h"
#include "platform/clock.h"
#include "platform/content_check.h"
#include "tutorial/tut_manager.h"

#include "../support/temp_folder.h"

namespace {

using leveltest::LevelWorld;
using levels::Engine;
using levels::RepairButton;
using levels::RepairItem;
using levels::RepairMan;

// Running a frame of exactly this length advances physics by one step, which lets the tests count
// a hold in steps.
constexpr double kStep = platform::Clock::kPhysicsStep;

// One repair level per test, with short ways to reach its parts. Engine::totalBrokenEngines is
// static and shared by all levels in the process, so it has to start afresh with each load.
struct Plant {
  explicit Plant(bool tutorialDone) : level("GamePlay_2", tutorialDone) {}

  RepairMan& man() const { return *level.Get<RepairMan>("Worker"); }
  RepairButton& button() const { return *level.Get<RepairButton>("Canvas/Repair"); }
  Engine& machine(const std::string& name) const { return *level.Get<Engine>(name); }
  RepairItem& tool(const std::string& name) const { return *level.Get<RepairItem>(name); }
  int32_t coins() const { return level.player().playerWallet()->roundIncome; }
  // The worker's list holds broken machines that are out of view, the ones the edge arrows point
  // to. A broken machine in sight is therefore not listed.
  bool Listed(const std::string& name) const {
    for (const auto& ref : man().brokenEngines) {
      if (ref.Get() == &machine(name)) return true;
    }
    return false;
  }
  // The edge arrows ride on the camera.
  bool Arrow(bool right) const {
    // A missing arrow counts as not shown.
    const platform::Object* arrow = (right ? man().rightIndicator : man().leftIndicator).Get();
    return arrow && arrow->activeInHierarchy();
  }
  // Asks every machine directly instead of trusting the static counter, so that a test can compare
  // the two.
  int BrokenCount() const {
    int broken = 0;
    for (Engine* e : level.world->FindComponents<Engine>()) broken += e->NeedRepair() ? 1 : 0;
    return broken;
  }

  // Walks the worker (in one jump) to `x` and lets the camera (which eases after the worker),
  // the view and the trigger areas catch up.
  void StandAt(float x) {
    // Only x changes. During the two seconds that follow, working machines that slide out of view
    // may break, so a test that counts breakdowns must take its baseline after the walk.
    level.Find("Worker")->transform().position.x = x;
    level.Seconds(2);
  }
  // Steps physics one step at a time, so a hold's length is counted exactly.
  void PhysicsSteps(int n) {
    // LevelWorld::Frames uses frames of 1/30 s, which do not line up with physics steps, so this
    // runs frames of its own length.
    for (int i = 0; i < n; ++i) level.world->RunFrame(kStep);
  }
  // The worker takes `name` from the rack (as the pick-up button does) and walks to `machine`.
  void BringTo(const std::string& toolName, const std::string& machineName) {
    // Pick is called directly and skips the button, so the tool is taken even from across the
    // level.
    tool(toolName).Pick();
    StandAt(machine(machineName).object().WorldPosition().x);
  }

  LevelWorld level;
};

TEST(RepairLevel, AHoldOfFiftyPhysicsStepsMendsAMachineForThirtyCoins) {
  Plant plant(true);
  Engine& tank = plant.machine("TankWest");
  // Broken by hand, because a machine in view would go on working.
  tank.GetBroken();
  plant.BringTo("Wrench", "TankWest");
  ASSERT_EQ(plant.man().currentEngine.Get(), &tank);
  ASSERT_TRUE(plant.level.Active("Canvas/Repair"));
  // Read after the walk and compared as a difference, since the walk itself may add breakdowns.
  const int broken = Engine::totalBrokenEngines;  // the east meter went out of view on the way

  plant.button().Press();
  EXPECT_TRUE(plant.level.Active("RepairBar")) << "the bar comes up over the machine";
  EXPECT_FALSE(plant.level.Get<levels::Mover>("Worker")->canMove) << "the worker stays at the machine";
  // One step short of a full bar: 49 of 50 steps give 49 / 50 = 0.98, and nothing may be paid or
  // mended yet.
  plant.PhysicsSteps(49);  // 0.98 of the bar
  EXPECT_TRUE(tank.NeedRepair());
  EXPECT_NEAR(plant.button().fill(), 0.98, 1e-4);
  EXPECT_EQ(plant.coins(), 0);
  // The fiftieth step completes the repair by itself; the button has not been released.
  plant.PhysicsSteps(1);
  EXPECT_FALSE(tank.NeedRepair());
  EXPECT_EQ(plant.coins(), 30);
  EXPECT_EQ(Engine::totalBrokenEngines, broken - 1);
  EXPECT_FALSE(plant.level.Active("RepairBar"));
  EXPECT_FALSE(plant.level.Active("Canvas/Repair")) << "nothing is left to mend here";
  EXPECT_FALSE(plant.level.Active("TankWest/Mark"));
  EXPECT_TRUE(plant.level.Get<levels::Mover>("Worker")->canMove);
  EXPECT_EQ(plant.level.Get<levels::Tank>("TankWest")->redSprite.Get()->activeSelf(), false);
}

TEST(RepairLevel, LettingGoEarlyEmptiesTheBarAndTheNextHoldStartsAgain) {
  Plant plant(true);
  Engine& meter = plant.machine("MeterEast");
  meter.GetBroken();
  plant.BringTo("Screwdriver", "MeterEast");
  plant.button().Press();
  // 45 of 50 steps fill the bar to 0.9, close enough that a kept remainder would show in the
  // second hold.
  plant.PhysicsSteps(45);
  plant.button().Release();
  EXPECT_TRUE(meter.NeedRepair());
  EXPECT_EQ(plant.button().fill(), 0);
  EXPECT_FALSE(plant.level.Active("RepairBar"));
  EXPECT_TRUE(plant.level.Get<levels::Mover>("Worker")->canMove);
  plant.button().Press();
  // Had the first 45 steps been kept, this hold would have finished after 5. Still broken after 49
  // means that the bar started from zero.
  plant.PhysicsSteps(49);
  EXPECT_TRUE(meter.NeedRepair()) << "a new hold starts from an empty bar";
  plant.PhysicsSteps(1);
  EXPECT_FALSE(meter.NeedRepair());
  EXPECT_TRUE(plant.level.Active("MeterEast/LampGreen"));
  EXPECT_FALSE(plant.level.Active("MeterEast/LampRed"));
}

TEST(RepairLevel, AWrongToolFlashesTheSignOnceAPressAndMendsNothing) {
  Plant plant(true);
  Engine& tank = plant.machine("TankWest");
  tank.GetBroken();
  plant.BringTo("Gloves", "TankWest");
  plant.button().Press();
  EXPECT_FALSE(plant.level.Active("RepairBar")) << "no bar for the wrong tool";
  // The wrong tool is noticed on a physics step, not in Press itself, so one step has to run
  // before the sign is up.
  plant.PhysicsSteps(1);
  EXPECT_TRUE(plant.level.Active("TankWest/Error"));
  EXPECT_FALSE(plant.button().isPressed) << "the press ends at the sign";
  plant.level.Seconds(1.05);
  EXPECT_FALSE(plant.level.Active("TankWest/Error")) << "the sign shows for a second";
  // The button has still not been released, so this second shows that a continued hold does not
  // bring the sign back.
  plant.level.Seconds(1.0);
  EXPECT_FALSE(plant.level.Active("TankWest/Error")) << "holding on does nothing more";
  EXPECT_TRUE(tank.NeedRepair());
  EXPECT_EQ(plant.coins(), 0);
  // Release followed by Press is what makes a new attempt.
  plant.button().Release();
  plant.button().Press();
  plant.PhysicsSteps(1);
  EXPECT_TRUE(plant.level.Active("TankWest/Error")) << "the next press shows it again";
}

TEST(RepairLevel, AWorkingMachineBreaksWhenItLeavesTheViewAndIsMarkedWhenItComesBack) {
  Plant plant(true);
  Engine& meter = plant.machine("MeterEast");
  // Time alone must not break a machine that stays in view.
  plant.level.Seconds(3);
  EXPECT_FALSE(meter.NeedRepair()) << "nothing breaks in sight";
  EXPECT_EQ(Engine::totalBrokenEngines, 0);

  plant.StandAt(-6);  // the camera follows; the meter at 8.5 goes out of view
  EXPECT_TRUE(meter.NeedRepair());
  EXPECT_EQ(Engine::totalBrokenEngines, 1);
  EXPECT_FALSE(plant.level.Active("MeterEast/Mark")) << "marked only once seen";
  EXPECT_TRUE(plant.level.Active("MeterEast/LampRed"));
  // Broken out of view on the right, so it is on the worker's list and only the right arrow shows.
  EXPECT_TRUE(plant.Listed("MeterEast"));
  EXPECT_TRUE(plant.Arrow(true));
  EXPECT_FALSE(plant.Arrow(false));

  plant.StandAt(0);  // the west pipe, seen at -6, goes out of view on the left and breaks
  EXPECT_TRUE(plant.level.Active("MeterEast/Mark"));
  // Coming into view takes the machine off the list and marks it, but it stays broken and still
  // counts.
  EXPECT_FALSE(plant.Listed("MeterEast"));
  EXPECT_FALSE(plant.Arrow(true));
  EXPECT_TRUE(plant.Listed("PipeWest"));
  EXPECT_TRUE(plant.Arrow(false));

  plant.StandAt(-6);
  EXPECT_TRUE(plant.Listed("MeterEast")) << "a broken machine out of view is listed again";
  // The meter leaves the view a second time while already broken. Counted again, the static
  // counter would read 3 against two machines really broken, the meter and the west pipe.
  EXPECT_EQ(Engine::totalBrokenEngines, plant.BrokenCount()) << "nothing is broken twice";
  EXPECT_EQ(Engine::totalBrokenEngines, 2);
}

TEST(RepairLevel, WithThreeBrokenAWorkingMachineLeavingTheViewStaysWorking) {
  Plant plant(true);
  // Broken by hand to reach the cap of three at once, without walking about.
  for (const char* name : {"PipeWest", "MeterWest", "TankEast"}) plant.machine(name).GetBroken();
  ASSERT_EQ(Engine::totalBrokenEngines, 3);
  plant.machine("PipeEast").GetBroken();
  // GetBroken at the cap does nothing, so a caller cannot assume that the machine is broken
  // afterwards.
  EXPECT_FALSE(plant.machine("PipeEast").NeedRepair()) << "the cap holds for a direct breakdown too";

  plant.StandAt(-6);
  Engine& meter = plant.machine("MeterEast");
  EXPECT_FALSE(meter.NeedRepair());
  EXPECT_FALSE(plant.level.Active("MeterEast/LampRed"));
  // A machine that was refused its breakdown must stay off the list, or an arrow would lead the
  // player to a working machine.
  EXPECT_FALSE(plant.Listed("MeterEast")) << "not listed for the arrows";
  EXPECT_EQ(Engine::totalBrokenEngines, 3);

  // One mended makes room for the next breakdown.
  plant.BringTo("Screwdriver", "MeterWest");
  plant.button().Press();
  plant.PhysicsSteps(50);
  ASSERT_FALSE(plant.machine("MeterWest").NeedRepair());
  // Walking far to the right takes the west machines out of view. The repair left two broken, so
  // there is room for one more, and which machine takes it depends on which leaves first.
  plant.StandAt(18);
  // Either machine may take the free place, so the test accepts both and pins down only the total.
  EXPECT_TRUE(plant.machine("MeterWest").NeedRepair() || plant.machine("TankWest").NeedRepair());
  EXPECT_EQ(Engine::totalBrokenEngines, 3);
}

TEST(RepairLevel, AnotherToolGoesBackToItsHookAndTheWorkerHoldsOne) {
  Plant plant(true);
  auto* animator = plant.level.Get<platform::Animator>("Worker");
  plant.tool("Wrench").Pick();
  EXPECT_FALSE(plant.level.Active("Wrench")) << "its hook is empty";
  EXPECT_TRUE(animator->GetBool("HasWrench"));
  plant.tool("Screwdriver").Pick();
  // Taking the second tool has to put the first back on its hook and clear its animator flag; the
  // worker would otherwise seem to hold both.
  EXPECT_TRUE(plant.level.Active("Wrench"));
  EXPECT_FALSE(plant.level.Active("Screwdriver"));
  EXPECT_FALSE(animator->GetBool("HasWrench"));
  EXPECT_TRUE(animator->GetBool("HasScrewdriver"));
  EXPECT_EQ(plant.man().currentRepairItem.Get(), &plant.tool("Screwdriver"));
}

TEST(RepairLevel, APipeNeverLeaksAtTheSameValveTwiceRunning) {
  Plant plant(true);
  auto* pipe = plant.level.Get<levels::Pipe>("PipeWest");
  std::vector<int32_t> leaks;
  // Twelve leaks in a row, each mended before the next, give eleven neighbouring pairs to compare.
  for (int i = 0; i < 12; ++i) {
    pipe->GetBroken();
    leaks.push_back(pipe->currentValve);
    EXPECT_TRUE(pipe->valves[pipe->currentValve].smoke.Get()->activeSelf());
    pipe->GetRepaired();
    // Mending leaves currentValve where it was, so it still names the valve whose smoke has to be
    // gone. The next breakdown relies on it to choose a different valve.
    EXPECT_FALSE(pipe->valves[pipe->currentValve].smoke.Get()->activeSelf());
  }
  EXPECT_NE(leaks.front(), 0) << "the first leak is never at valve 0";
  for (size_t i = 1; i < leaks.size(); ++i) EXPECT_NE(leaks[i], leaks[i - 1]) << "leak " << i;

  // One valve left (content `kucheh validate` refuses): it leaks there instead of hanging.
  pipe->valves.resize(1);
  // The last leak may have been at a valve that no longer exists. With one valve left, "another
  // than last time" may have no answer, so the choice has to settle for 0.
  pipe->GetBroken();
  EXPECT_TRUE(pipe->NeedRepair());
  EXPECT_EQ(pipe->currentValve, 0);
}

TEST(RepairLevel, TheMarkAndTheSignOfAPipeGoToItsLeakingValve) {
  Plant plant(true);
  auto* pipe = plant.level.Get<levels::Pipe>("PipeEast");
  pipe->GetBroken();  // out of view: no mark yet
  // Gloves are the tool for a pipe; with another one the hold below would end at the error sign
  // and the wheel would not turn.
  plant.tool("Gloves").Pick();
  plant.StandAt(13.5);
  // Read after GetBroken, which is what chooses the leaking valve.
  const auto& valve = pipe->valves[pipe->currentValve];
  ASSERT_TRUE(plant.level.Active("PipeEast/Mark"));
  // The mark is moved to the valve's own indicator point, so it must match that and not the middle
  // of the pipe.
  EXPECT_FLOAT_EQ(plant.level.Find("PipeEast/Mark")->WorldPosition().x, valve.indicatorPosition.Get()->WorldPosition().x);
  pipe->ActivateErrorSprite();
  EXPECT_FLOAT_EQ(plant.level.Find("PipeEast/Error")->WorldPosition().x, valve.indicatorPosition.Get()->WorldPosition().x);
  // The held gloves turn that valve's wheel.
  const float before = valve.valveSpriteTransform.Get()->transform().rotation.z;
  plant.button().Press();
  plant.PhysicsSteps(10);
  // The wheel turns by rotateSpeed times the time held: ten physics steps, a fifth of the 50-step
  // hold.
  EXPECT_NEAR(valve.valveSpriteTransform.Get()->transform().rotation.z - before, pipe->rotateSpeed * 10 * kStep, 1e-3);
}

TEST(RepairLevel, ATanksNeedleDropsIntoTheRedAndComesBackToTheGreen) {
  Plant plant(true);
  auto* tank = plant.level.Get<levels::Tank>("TankWest");
  // The needle's resting angle is drawn anew each time, so five rounds test the limits with
  // several values. Both ends of each range are allowed.
  for (int i = 0; i < 5; ++i) {
    tank->GetBroken();
    const float broken = tank->tankNeedle.Get()->transform().rotation.z;
    EXPECT_GE(broken, tank->minRedRange);
    EXPECT_LE(broken, tank->maxRedRange);
    EXPECT_TRUE(tank->needleAnimator.Get()->GetBool("IsBroken"));
    tank->GetRepaired();
    const float mended = tank->tankNeedle.Get()->transform().rotation.z;
    EXPECT_GE(mended, tank->minGreenRange);
    EXPECT_LE(mended, tank->maxGreenRange);
    EXPECT_FALSE(tank->needleAnimator.Get()->GetBool("IsBroken"));
  }
}

TEST(RepairLevel, DuringTheTutorialOnlyItsTwoMachinesBreak) {
  Plant plant(false);
  EXPECT_TRUE(plant.machine("TankWest").NeedRepair()) << "broken from the start";
  // The counter is reset as the level loads. If a machine starting later reset it again, this
  // breakdown would be lost from the count.
  EXPECT_EQ(Engine::totalBrokenEngines, 1) << "counted, though other machines start after it";
  // Sweeps the view from one side to the other and back, so that machines leave it on both sides.
  plant.StandAt(-10);
  plant.StandAt(10);
  plant.StandAt(-4.5f);
  EXPECT_EQ(plant.BrokenCount(), 1) << "leaving the view breaks nothing while the tutorial runs";

  // While the tutorial asks for the wrench, the screwdriver is not offered.
  plant.StandAt(plant.tool("Screwdriver").object().WorldPosition().x);
  // The offer depends on the tool the tutorial currently asks for, not merely on standing at the
  // rack.
  EXPECT_FALSE(plant.level.Active("Canvas/Pick"));
  plant.StandAt(plant.tool("Wrench").object().WorldPosition().x);
  EXPECT_TRUE(plant.level.Active("Canvas/Pick"));

  plant.BringTo("Wrench", "TankWest");
  plant.button().Press();
  plant.PhysicsSteps(50);
  EXPECT_FALSE(plant.machine("TankWest").NeedRepair());
  // Mending the first machine breaks the second in the same step and changes the tool asked for to
  // the gloves.
  EXPECT_TRUE(plant.machine("PipeEast").NeedRepair()) << "the tutorial's second machine";
  EXPECT_EQ(plant.man().currentRepairTutType, levels::RepairItemType::workGlove);
  EXPECT_EQ(tutorial::TutManager::Instance()->currentTextIndex, 4);
  // The arrows are brought up to date after the breakdown, so a few more steps run before they are
  // checked.
  plant.PhysicsSteps(3);
  EXPECT_TRUE(plant.Arrow(true)) << "the arrow points to it";
}

TEST(RepairLevel, EveryLoadOfTheLevelCountsItsBrokenMachinesAfresh) {
  { Plant first(true); for (const char* name : {"PipeWest", "MeterWest", "TankEast"}) first.machine(name).GetBroken(); }
  // The first level is destroyed with its three machines still broken, which leaves the static
  // counter as the one thing that could carry them over.
  Plant second(true);
  EXPECT_EQ(Engine::totalBrokenEngines, 0);
  // With a leftover count of 3 this breakdown would be refused by the cap.
  second.machine("TankWest").GetBroken();
  EXPECT_TRUE(second.machine("TankWest").NeedRepair()) << "the last round's breakdowns do not hold the cap";
}

// The content check refuses a pipe with fewer than two valves.
TEST(RepairLevel, APipeWithOneValveIsRefused) {
  namespace fs = std::filesystem;
  testsupport::TempFolder folder("kucheh-pipecheck");
  fs::create_directories(folder / "scenes");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // check reads the folder. The same goes for the scene below.
  std::ofstream(folder / "scenes/build.json") << R"({"scenes": ["GamePlay_2"]})";
  // Two pipes that differ only in their number of valves: two pass and one does not, which puts
  // the limit between them.
  std::ofstream(folder / "scenes/GamePlay_2.json") << R"({"objects": [
    {"name": "Good", "components": [{"type": "Pipe", "valves": [{}, {}]}]},
    {"name": "Lone", "components": [{"type": "Pipe", "valves": [{}]}]}
  ]})";
  platform::World::Options o;
  o.assets = folder.path();
  o.installSystems = false;
  platform::World world(o);
  platform::ContentCheck check(folder.path(), world);
  platform::RunContentChecks(check);
  std::vector<std::string> found;
  for (const std::string& p : check.problems()) {
    // A scene this bare may raise other problems as well, so only those that mention valves are
    // kept.
    if (p.find("valve") != std::string::npos) found.push_back(p);
  }
  // Exactly one problem means that the pipe with two valves was accepted.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("Lone (Pipe)"), std::string::npos) << found[0];
}

}  // namespace
