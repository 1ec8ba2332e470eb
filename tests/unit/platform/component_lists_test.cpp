// The world's per-type component lists, the frame hooks it calls and the activity it keeps for
// each object stay right through every kind of change, callbacks that switch objects included.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine_test_components.h"
#include "../support/frames.h"

namespace {

using platform::Component;
using platform::Object;
using platform::World;

// Knows whether it is enabled from its own hooks, counts its frames, and can act from a hook.
class Tracker : public Component {
 public:
  bool on = false;
  int frames = 0;
  // A test sets these two to change the world again from inside a hook, while the change that
  // called the hook is still under way.
  std::function<void()> whenEnabled;
  std::function<void()> whenDisabled;

  void OnEnabled() override {
    // Recorded before the callback runs: a callback that switches things back may bring the
    // opposite hook before this one returns, and the value that hook writes must be the one that
    // stays.
    on = true;
    if (whenEnabled) whenEnabled();
  }
  void OnDisabled() override {
    on = false;
    if (whenDisabled) whenDisabled();
  }
  void OnFrame() override { ++frames; }
};
KUCHEH_COMPONENT(Tracker);

// Inherits its frame hook from Tracker without declaring one.
class QuietTracker : public Tracker {};
KUCHEH_COMPONENT(QuietTracker);

// Has no frame hook of its own.
class Marker : public Component {};
KUCHEH_COMPONENT(Marker);

// Active itself and up every parent, asked of the hierarchy and not of the world's cache.
bool WalkedActive(const Object& o) {
  // Ends at the first object switched off, or past the root, whose parent is null. Activity is
  // worked out anew on each call, so it can serve as the measure for activeInHierarchy().
  for (const Object* at = &o; at; at = at->parent()) {
    if (!at->activeSelf()) return false;
  }
  return true;
}

void CollectObjects(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Object* child : o.children()) CollectObjects(*child, out);
}

template <typename T>
std::set<T*> Found(const World& world, bool includeInactive) {
  // Returned as a set, so the comparisons below do not depend on the order of the world's list.
  auto list = world.FindComponents<T>(includeInactive);
  return {list.begin(), list.end()};
}

// Every object's activity, every tracker's enabled state, and the typed lists, against what the
// hierarchy says; then one frame reaches exactly the trackers that are enabled.
void ExpectConsistent(World& world) {
  std::vector<Object*> objects;
  for (Object* root : world.AllRoots()) CollectObjects(*root, objects);
  std::set<Tracker*> active, all;
  std::set<Marker*> markers;
  for (Object* o : objects) {
    EXPECT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->Path();
    for (const auto& c : o->components()) {
      // A component marked for destruction may still hang on its object. It goes into none of the
      // expected sets, so the typed lists must have dropped it too.
      if (c->destroying()) continue;
      if (auto* m = dynamic_cast<Marker*>(c.get()); m && WalkedActive(*o)) markers.insert(m);
      // The cast also accepts types derived from Tracker.
      auto* t = dynamic_cast<Tracker*>(c.get());
      if (!t) continue;
      all.insert(t);
      // Only the object's activity counts here. A disabled tracker on an active object is still
      // expected in the list of active ones, though its own state must be off.
      if (WalkedActive(*o)) active.insert(t);
      EXPECT_EQ(t->on, t->enabled() && WalkedActive(*o)) << o->Path();
    }
  }
  EXPECT_EQ(Found<Tracker>(world, false), active);
  EXPECT_EQ(Found<Tracker>(world, true), all);
  EXPECT_EQ(Found<Marker>(world, false), markers);

  std::map<Tracker*, int> before;
  // Trackers may have run frames before, since Street's constructor already passes through here,
  // so the frame is judged by the difference and not by the total.
  for (Tracker* t : all) before[t] = t->frames;
  world.RunFrame(kFrame);
  for (Tracker* t : all) {
    if (t->destroying()) continue;
    // Exactly one call for a tracker that is on: a tracker called twice in a frame fails just as
    // one left out does.
    EXPECT_EQ(t->frames - before[t], t->on ? 1 : 0) << t->object().Path();
  }
}

// Root / Mid / Leaf, a tracker on each, a marker on Leaf, and an inactive Shelf to move things to.
struct Street {
  // Members are initialized in the order they are declared, so the world must stay first, and each
  // object must come before its children and the components put on it.
  World world{enginetest::EngineAssets()};
  Object* root = world.CreateObject("Root");
  Object* mid = world.CreateObject("Mid", root);
  Object* leaf = world.CreateObject("Leaf", mid);
  Object* shelf = world.CreateObject("Shelf");
  Tracker* rootTracker = root->AddComponent<Tracker>();
  Tracker* midTracker = mid->AddComponent<Tracker>();
  Tracker* leafTracker = leaf->AddComponent<Tracker>();
  Marker* leafMarker = leaf->AddComponent<Marker>();

  Street() {
    shelf->SetActive(false);
    ExpectConsistent(world);  // the typed lists exist before the change under test
  }
};

struct ListChange {
  const char* name;
  std::function<void(Street&)> change;
};

// Each change gets a fresh Street. A case only makes the change; what should follow is read from
// the hierarchy by ExpectConsistent, so a new case needs no expected values.
const ListChange kCases[] = {
    {"a component added to an active object", [](Street& s) { s.mid->AddComponent<Tracker>(); }},
    {"a component added to an inactive object", [](Street& s) { s.shelf->AddComponent<Tracker>(); }},
    {"a component destroyed",
     [](Street& s) {
       s.world.Destroy(s.midTracker);
       s.world.CommitDestroys();
     }},
    {"a marker destroyed",
     [](Street& s) {
       s.world.Destroy(s.leafMarker);
       s.world.CommitDestroys();
     }},
    {"an object destroyed with its children",
     [](Street& s) {
       s.world.Destroy(s.mid);
       s.world.CommitDestroys();
     }},
    {"a component disabled", [](Street& s) { s.leafTracker->SetEnabled(false); }},
    {"a component disabled and enabled again",
     [](Street& s) {
       s.leafTracker->SetEnabled(false);
       s.leafTracker->SetEnabled(true);
     }},
    {"a parent switched off", [](Street& s) { s.root->SetActive(false); }},
    {"a parent switched off and on", [](Street& s) {
       s.root->SetActive(false);
       s.root->SetActive(true);
     }},
    {"a child switched off under a parent switched off",
     [](Street& s) {
       // Leaf's own switch stays off when Root comes back on, so Root and Mid get their frame
       // again and Leaf does not.
       s.leaf->SetActive(false);
       s.root->SetActive(false);
       s.root->SetActive(true);
     }},
    {"a subtree moved under an inactive object", [](Street& s) { s.mid->SetParent(s.shelf); }},
    {"a subtree moved under an inactive object and back",
     [](Street& s) {
       s.mid->SetParent(s.shelf);
       s.mid->SetParent(s.root);
     }},
    {"an inactive object moved under an active one",
     [](Street& s) {
       // Shelf starts without a tracker, so one is added to have hooks and frames to check. Moving
       // Shelf under Leaf leaves its own switch off; only the last step makes it active.
       s.shelf->AddComponent<Tracker>();
       s.shelf->SetParent(s.leaf);
       s.shelf->SetActive(true);
     }},
    {"a subtree made a root", [](Street& s) {
       // Mid was inactive only through Root. Cut loose from it, Mid and Leaf must become active
       // while Root stays off.
       s.root->SetActive(false);
       s.mid->SetParent(nullptr);
     }},
    {"the parent switched off and on again from a child's disabled hook",
     [](Street& s) {
       // Root is switched on again while its switching off is still being carried out. The
       // callback is kept in the tracker after this function returns, which works because s refers
       // to the Street of the test body.
       s.midTracker->whenDisabled = [&s] { s.root->SetActive(true); };
       s.root->SetActive(false);
     }},
    {"the parent switched off from a child's enabled hook",
     [](Street& s) {
       // Root goes off first, without a callback, so that switching it on below calls the enabled
       // hook that turns it off again.
       s.root->SetActive(false);
       s.midTracker->whenEnabled = [&s] { s.root->SetActive(false); };
       s.root->SetActive(true);
     }},
    {"the parent moved under an inactive object from a child's disabled hook",
     [](Street& s) {
       // The tracker is disabled before its callback is set, so this call moves nothing. Only the
       // last call runs the callback, which takes Mid, and Leaf with it, under Shelf in the middle
       // of a SetEnabled.
       s.leafTracker->SetEnabled(false);
       s.leafTracker->whenDisabled = [&s] { s.mid->SetParent(s.shelf); };
       s.leafTracker->SetEnabled(true);
       s.leafTracker->SetEnabled(false);
     }},
    {"a component added from another's enabled hook",
     [](Street& s) {
       s.root->SetActive(false);
       // Leaf gains a second tracker while Root's switching on is still reaching the objects below
       // it. The newcomer must end up enabled and get one call a frame like the others.
       s.midTracker->whenEnabled = [&s] { s.leaf->AddComponent<Tracker>(); };
       s.root->SetActive(true);
     }},
    {"a component destroyed from another's disabled hook",
     [](Street& s) {
       // The hook only asks for the destruction; it is committed after SetActive has returned.
       s.midTracker->whenDisabled = [&s] { s.world.Destroy(s.leafMarker); };
       s.root->SetActive(false);
       s.world.CommitDestroys();
     }},
};

TEST(ComponentLists, StayRightThroughEveryChange) {
  for (const ListChange& c : kCases) {
    SCOPED_TRACE(c.name);
    Street street;
    c.change(street);
    ExpectConsistent(street.world);
  }
}

TEST(ComponentLists, FrameHooksReachTypesThatInheritThem) {
  World world{enginetest::EngineAssets()};
  auto* inherited = world.CreateObject("Q")->AddComponent<QuietTracker>();
  world.RunFrame(kFrame);
  world.RunFrame(kFrame);
  EXPECT_EQ(inherited->frames, 2);
  // The hooks are worked out per type, so a type that only inherits OnFrame must give the same
  // value as the type that declares it.
  EXPECT_EQ(platform::FrameHooksOf<QuietTracker>(), platform::FrameHooksOf<Tracker>());
  EXPECT_EQ(platform::FrameHooksOf<Marker>(), 0u);
  EXPECT_EQ(platform::FrameHooksOf<enginetest::Recorder>(), platform::kAllFrameHooks);
}

TEST(ComponentLists, DestroyingManySiblingsKeepsTheRestInOrder) {
  World world{enginetest::EngineAssets()};
  Object* parent = world.CreateObject("Parent");
  std::vector<Object*> children, roots;
  for (int i = 0; i < 6; ++i) children.push_back(world.CreateObject("C" + std::to_string(i), parent));
  for (int i = 0; i < 6; ++i) roots.push_back(world.CreateObject("R" + std::to_string(i)));
  for (int i = 0; i < 6; i += 2) {
    // Three children and three roots, those numbered 0, 2 and 4, are marked here and go in a
    // single commit. Filling a gap with the last entry would put C5 ahead of C1, which the
    // comparison of names in order would catch.
    world.Destroy(children[i]);
    world.Destroy(roots[i]);
  }
  world.CommitDestroys();
  std::vector<std::string> left;
  for (Object* child : parent->children()) left.push_back(child->name());
  EXPECT_EQ(left, (std::vector<std::string>{"C1", "C3", "C5"}));
  left.clear();
  for (Object* root : world.AllRoots()) left.push_back(root->name());
  EXPECT_EQ(left, (std::vector<std::string>{"Parent", "R1", "R3", "R5"}));
}

}  // namespace
