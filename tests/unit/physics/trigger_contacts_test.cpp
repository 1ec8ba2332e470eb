// Trigger contacts: enter and exit across physics steps, both sides, pause, switching off,
// which colliders meet, and deep boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/box_collider_3d.h"
#include "platform/physics/physics_system.h"
#include "platform/world.h"

namespace {

using platform::BoxCollider2D;
using platform::BoxCollider3D;
using platform::Collider;
using platform::Object;
using platform::Vec3;
using platform::World;
using Strings = std::vector<std::string>;

// Length of one frame in these tests, and of one physics step: a body moving at 5 covers 0.1 in
// it.
constexpr double kOneStep = 0.02;

// One list for the whole process, so notes outlive a world and a test; it has to be cleared before
// each expectation that starts afresh.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Notes "<listener>+<other>" on enter and "<listener>-<other>" on exit, with the other's tag and
// where the other stood when it was heard.
class ContactListener : public platform::Component {
 public:
  // Stands in for the object's name when set, which tells two listeners on one object apart.
  std::string label;
  std::string lastTag;
  float lastOtherX = 0;
  void OnTriggerEntered(Collider& other) override { Note("+", other); }
  void OnTriggerExited(Collider& other) override { Note("-", other); }
  static void Describe(platform::TypeBuilder<ContactListener>& t) { t.Field("label", &ContactListener::label); }

 private:
  // Reads the other side's object on exit as well, so an exit caused by a destroy must still come
  // while that object can be asked for its name, tag and position.
  void Note(const char* kind, Collider& other) {
    lastTag = other.object().tag();
    lastOtherX = other.object().WorldPosition().x;
    Heard().push_back((label.empty() ? object().name() : label) + kind + other.object().name());
  }
};
KUCHEH_COMPONENT(ContactListener);

class Triggers : public ::testing::Test {
 protected:
  void SetUp() override { Heard().clear(); }

  // Runs while the fixture is being constructed, as the initializer of world, so it must not read
  // any member.
  World::Options Options() {
    World::Options o;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/physics";
    return o;
  }

  // The collider keeps its default size of 1x1, which the distances in the tests count on: two
  // such boxes overlap in x while their centres are less than 1 apart.
  Object* Box(const std::string& name, Vec3 position, bool trigger, Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->transform().position = position;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = trigger;
    o->AddComponent<ContactListener>();
    return o;
  }
  Object* Deep(const std::string& name, Vec3 position, bool trigger) {
    Object* o = world.CreateObject(name);
    o->transform().position = position;
    o->AddComponent<BoxCollider3D>()->isTrigger = trigger;
    o->AddComponent<ContactListener>();
    return o;
  }
  // Runs n separate frames, not one long one, so a test can place its checks between two
  // particular steps.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(kOneStep);
  }

  World world{Options()};
};

TEST_F(Triggers, ABodyWalkingThroughAZoneEntersOnceAndLeavesOnceOnBothSides) {
  Object* walker = Box("Walker", {0, 0, 0}, false);
  walker->SetTag("Player");
  walker->AddComponent<platform::Body2D>()->velocity = {5, 0};  // 0.1 per step
  // The odd 0.05 puts both limits midway between positions the walker can reach, so rounding in
  // the summed steps cannot move an enter or exit to another step.
  Object* zone = Box("Zone", {3.05f, 0, 0}, true);  // meets the walker from x > 2.05 to x < 4.05
  auto* zoneEars = zone->GetComponent<ContactListener>();

  Steps(20);  // walker at x = 2
  EXPECT_TRUE(Heard().empty());
  Steps(1);
  EXPECT_EQ(Heard(), (Strings{"Walker+Zone", "Zone+Walker"}));
  EXPECT_EQ(zoneEars->lastTag, "Player");
  // 2.1 is the position after step 21, the first one past 2.05: the enter is heard after the move
  // of its own step, not a step later.
  EXPECT_NEAR(zoneEars->lastOtherX, 2.1f, 1e-3);

  Steps(18);  // x = 3.9, still inside
  EXPECT_EQ(Heard().size(), 2u);
  Steps(2);  // x = 4.1
  EXPECT_EQ(Heard(), (Strings{"Walker+Zone", "Zone+Walker", "Walker-Zone", "Zone-Walker"}));
  EXPECT_NEAR(zoneEars->lastOtherX, 4.1f, 1e-3);
  // Further steps apart must not repeat the exit, so the count stays at two enters and two exits.
  Steps(10);
  EXPECT_EQ(Heard().size(), 4u);
}

// Swaps which box overlaps A while the clock is held, then checks that the swap is noticed only in
// the first step after the release.
TEST_F(Triggers, NothingEntersOrLeavesWhileTimeStandsStill) {
  Object* a = Box("A", {0, 0, 0}, true);
  Object* b = Box("B", {5, 0, 0}, false);
  Object* c = Box("C", {0.5f, 0, 0}, false);
  Steps(1);
  ASSERT_EQ(Heard(), (Strings{"A+C", "C+A"}));
  Heard().clear();

  // Time stands still until this hold is released.
  auto pause = world.clock().Hold("pause");
  b->transform().position = {0.2f, 0, 0};
  c->transform().position = {9, 0, 0};
  Steps(10);
  EXPECT_TRUE(Heard().empty());
  // The contact is what the last step found, not a fresh look at positions: C already stands at 9
  // and still counts as touching A.
  EXPECT_TRUE(world.FindSystem<platform::PhysicsSystem>()->InContact(*a->GetComponent<Collider>(),
                                                                      *c->GetComponent<Collider>()));

  pause.Release();
  Steps(1);
  // One step handles both changes, and the exits of the old pair come before the enters of the new
  // one.
  EXPECT_EQ(Heard(), (Strings{"A-C", "C-A", "A+B", "B+A"}));
}

// Each case removes the visitor's side in another way while it overlaps the zone. The zone must
// hear one exit, the visitor none, and the physics system must hold no contact afterwards.
TEST_F(Triggers, ASideSwitchedOffMidContactEndsItAndOnlyTheOtherSideHearsTheExit) {
  struct Case {
    const char* name;
    void (*switchOff)(World&, Object&);
    void (*switchOn)(Object&);  // null when it cannot come back
  };
  const Case cases[] = {
      {"collider disabled", [](World&, Object& o) { o.GetComponent<Collider>()->SetEnabled(false); },
       [](Object& o) { o.GetComponent<Collider>()->SetEnabled(true); }},
      {"object switched off", [](World&, Object& o) { o.SetActive(false); }, [](Object& o) { o.SetActive(true); }},
      {"object destroyed", [](World& w, Object& o) { w.Destroy(&o); }, nullptr},
      {"collider destroyed", [](World& w, Object& o) { w.Destroy(o.GetComponent<Collider>()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard().clear();
    Object* zone = Box("Zone", {0, 0, 0}, true);
    Object* visitor = Box("Visitor", {0.5f, 0, 0}, false);
    Steps(1);
    ASSERT_EQ(Heard(), (Strings{"Zone+Visitor", "Visitor+Zone"}));

    c.switchOff(world, *visitor);
    Steps(1);  // lets destroys go through
    EXPECT_EQ(Heard(), (Strings{"Zone+Visitor", "Visitor+Zone", "Zone-Visitor"}));
    EXPECT_EQ(world.FindSystem<platform::PhysicsSystem>()->contactCount(), 0u);

    // Switching back on counts as a new meeting although nothing moved, so both sides hear an
    // enter again.
    if (c.switchOn) {
      Heard().clear();
      c.switchOn(*visitor);
      Steps(1);
      EXPECT_EQ(Heard(), (Strings{"Zone+Visitor", "Visitor+Zone"}));
      // Only the cases that can switch back on still need this; where the visitor itself was
      // destroyed, its pointer is dead by now.
      world.Destroy(visitor);
    }
    world.Destroy(zone);
    // Carries the destroy out before the next case, whose boxes stand in the same place and would
    // otherwise meet the old zone. Notes from this step are cleared at the top of the loop.
    Steps(1);
  }
}

TEST_F(Triggers, EveryActiveComponentOfBothObjectsHearsInWorldOrder) {
  Object* walker = Box("Walker", {0, 0, 0}, false);
  walker->AddComponent<ContactListener>()->label = "Walker2";
  auto* silent = walker->AddComponent<ContactListener>();
  silent->label = "Silent";
  // Disabled before the first step, so its label must not turn up in any note.
  silent->SetEnabled(false);
  Box("ZoneA", {0.5f, 0, 0}, true);
  // The two zones share only the edge at x = 0. Two overlapping triggers would report each other,
  // so the list below also shows that touching edges are no contact.
  Box("ZoneB", {-0.5f, 0, 0}, true);
  Steps(1);
  EXPECT_EQ(Heard(), (Strings{"Walker+ZoneA", "Walker2+ZoneA", "ZoneA+Walker", "Walker+ZoneB", "Walker2+ZoneB",
                              "ZoneB+Walker"}));
}

TEST_F(Triggers, OnlyCollidersThatCanMeetReportContacts) {
  struct Case {
    const char* name;
    bool firstTrigger, secondTrigger;
    // Makes the second box a child of the first one.
    bool secondBelowFirst;
    // With a body on the parent, both boxes count as parts of that body and do not report each
    // other.
    bool bodyOnFirst;
    bool meet;
  };
  const Case cases[] = {
      {"trigger and plain", true, false, false, false, true},
      {"two triggers", true, true, false, false, true},
      {"two plain colliders pass silently", false, false, false, false, false},
      {"parent and child without a body", true, false, true, false, true},
      {"parts of one body", true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard().clear();
    Object* first = Box("First", {0, 0, 0}, c.firstTrigger);
    if (c.bodyOnFirst) first->AddComponent<platform::Body2D>();
    Object* second = Box("Second", {0.5f, 0, 0}, c.secondTrigger, c.secondBelowFirst ? first : nullptr);
    if (c.secondBelowFirst) second->transform().position = {0.5f, 0, 0};
    Steps(1);
    // Only whether anything was heard matters here; order and names are covered by the other
    // tests.
    EXPECT_EQ(!Heard().empty(), c.meet);
    world.Destroy(first);
    // A child goes with its parent, so the second box is destroyed separately only when it is a
    // root.
    if (!c.secondBelowFirst) world.Destroy(second);
    Steps(1);
  }
}

TEST_F(Triggers, BoxesFollowWorldScaleAndMirroredOffsets) {
  // A parent scaled by -2: the child's 1x1 box becomes 2x2 and its offset of +1 lands at -2.
  Object* rig = world.CreateObject("Rig");
  rig->transform().scale = {-2, 2, 1};
  Object* area = Box("Area", {0, 0, 0}, true, rig);
  area->GetComponent<BoxCollider2D>()->offset = {1, 0};
  // x is the lower edge: the centre at 1 * -2 = -2 less half the width of 2 gives -3. The width
  // must stay positive although the scale is negative.
  const platform::Rect r = area->GetComponent<BoxCollider2D>()->WorldRect();
  EXPECT_FLOAT_EQ(r.x, -3);
  EXPECT_FLOAT_EQ(r.width, 2);
  EXPECT_FLOAT_EQ(r.y, -1);
  EXPECT_FLOAT_EQ(r.height, 2);

  Box("Left", {-3.3f, 0, 0}, false);  // reaches -2.8, inside the area's -3..-1
  Box("Right", {1.2f, 0, 0}, false);  // inside where the unmirrored box would be, 1..3
  Steps(1);
  EXPECT_EQ(Heard(), (Strings{"Area+Left", "Left+Area"}));
}

// Every case that misses is moved along one axis only and lined up on the other two, so a test
// that skipped an axis would report a contact.
TEST_F(Triggers, DeepBoxesMeetOnlyWhenTheyOverlapOnAllThreeAxes) {
  struct Case {
    const char* name;
    Vec3 hero;
    bool meet;
  };
  const Case cases[] = {
      {"inside", {0.5f, 0.5f, 0.5f}, true},
      {"beside in x", {1.2f, 0, 0}, false},
      {"above in y", {0, 1.0f, 0}, false},
      {"same x and y but another depth", {0, 0, 1.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard().clear();
    Object* zone = Deep("Zone", {0, 0, 0}, true);
    Object* hero = Deep("Hero", c.hero, false);
    // Stands exactly where the hero does, so in the first case a mix of flat and deep colliders
    // would add notes and break the comparison.
    Object* flat = Box("Flat", c.hero, false);  // flat colliders never meet deep ones
    Steps(1);
    EXPECT_EQ(Heard() == (Strings{"Zone+Hero", "Hero+Zone"}), c.meet);
    // An unequal list could still hold wrong notes, so a miss must also leave it empty.
    if (!c.meet) {
      EXPECT_TRUE(Heard().empty());
    }
    for (Object* o : {zone, hero, flat}) world.Destroy(o);
    Steps(1);
  }
}

// Switches a collider off from inside a contact handler.
class SwitchOffOnEnter : public platform::Component {
 public:
  // May refer to nothing, in which case the handler does nothing.
  platform::ObjectRef target;
  void OnTriggerEntered(Collider&) override {
    if (Object* o = target.Get()) o->GetComponent<Collider>()->SetEnabled(false);
  }
};
KUCHEH_COMPONENT(SwitchOffOnEnter);

TEST_F(Triggers, ASideSwitchedOffBeforeHearingTheEnterHearsNoExitEither) {
  Object* zone = Box("Zone", {0, 0, 0}, true);
  Object* visitor = Box("Visitor", {0.5f, 0, 0}, false);
  // Added after the zone's own listener, so that listener has noted the enter before the visitor
  // is switched off. The exit then follows within the same step.
  zone->AddComponent<SwitchOffOnEnter>()->target = platform::ObjectRef(visitor);
  Steps(1);
  // The zone heard the enter, then switched the visitor off: the zone hears the exit, the visitor
  // hears neither.
  EXPECT_EQ(Heard(), (Strings{"Zone+Visitor", "Zone-Visitor"}));
}

// Loads colliders and a body from a scene file and checks that their fields arrive, then that a
// bad file is refused.
TEST(TriggerScenes, CollidersAndBodiesLoadFromSceneData) {
  World::Options o;
  o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/physics";
  World world(o);
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Colliders", platform::LoadMode::Replace, &error)) << error;
  auto* area = world.FindByPath("Worker/Area")->GetComponent<BoxCollider2D>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isTrigger);
  EXPECT_EQ(area->size, (platform::Vec2{2, 3}));
  EXPECT_EQ(area->offset, (platform::Vec2{0.5f, 0}));
  auto* body = world.FindByPath("Worker")->GetComponent<platform::Body2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->useGravity);
  auto* zone = world.FindByPath("Zone")->GetComponent<BoxCollider3D>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->size, (Vec3{1, 2, 3}));

  // The load must fail, and its message must name the field at fault so that the author of a scene
  // can find it.
  EXPECT_FALSE(world.LoadSceneNow("BrokenCollider", platform::LoadMode::Replace, &error));
  EXPECT_NE(error.find("size"), std::string::npos) << error;
}

}  // namespace
