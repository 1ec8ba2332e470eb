/*
 * Checks which object a pointer position lands on, and which button signals follow from pressing
 * and releasing there. Widgets are placed in canvas units, with y up from the lower left, and At
 * turns those points into the screen pixels that the hit test and the input take. Some tests
 * question the hit system directly, while others send Down and Up, each of which runs one frame,
 * and count the signals. Creation order matters throughout, because later roots are drawn over
 * earlier ones of equal sorting order.
 */
#include <gtest/gtest.h>

#include "../support/signal_watcher.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_hit_system.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"
#include "ui_fixture.h"

namespace {

using kucheh_test::UiWorld;
using platform::Button;
using platform::CanvasGroup;
using platform::Object;
using testsupport::SignalWatcher;

// Watches the three signals of one button. The object must already have its Button, since the
// constructor dereferences the component without a check, and the log has to exist before the
// input it is to count.
struct ClickLog {
  explicit ClickLog(Object* o)
      : presses(o->GetComponent<Button>()->pressed),
        releases(o->GetComponent<Button>()->released),
        clicks(o->GetComponent<Button>()->clicked) {}
  SignalWatcher<> presses, releases, clicks;
};

// Inheriting UiWorld gives each test a fresh world and lets it call Widget, At, Down and Up
// unqualified.
class UiPointer : public ::testing::Test, public UiWorld {
 protected:
  // Takes screen pixels, not canvas units, and returns null when nothing there takes the pointer.
  Object* Hit(platform::Vec2 screen) { return world.FindSystem<platform::UiHitSystem>()->HitTest(world, screen); }
  Object* ButtonAt(const std::string& name, platform::Vec2 centre, platform::Vec2 size, Object* parent = nullptr) {
    Object* o = Widget(name, centre, size, parent);
    o->AddComponent<Button>();
    return o;
  }
};

TEST_F(UiPointer, HitTestPicksTheTopmostTakerAndSkipsWhatCannotTakeThePointer) {
  Object* back = ButtonAt("Back", {200, 200}, {200, 200});
  Object* front = ButtonAt("Front", {250, 200}, {200, 200});
  Object* locked = ButtonAt("Locked", {600, 200}, {100, 100});
  ButtonAt("Under", {600, 200}, {300, 300});  // drawn after Locked, but larger
  locked->GetComponent<Button>()->SetInteractable(false);
  Object* decor = Widget("Decor", {900, 200}, {100, 100});
  decor->AddComponent<platform::Image>();
  ButtonAt("Below", {1100, 200}, {100, 100});  // what the blocker keeps the pointer from
  Object* blocker = Widget("Blocker", {1100, 200}, {100, 100});
  // Blocker differs from Decor by this flag: it has no Button, yet the hit test returns it.
  blocker->AddComponent<platform::Image>()->raycastTarget = true;
  Object* hidden = ButtonAt("Hidden", {200, 600}, {100, 100});
  Object* hiddenCover = ButtonAt("HiddenCover", {200, 600}, {100, 100});
  // Same box as Hidden and created later, so it would win the hit if it were still active.
  hiddenCover->SetActive(false);
  world.RunFrame(1.0 / 30);

  struct Case {
    const char* what;
    platform::Vec2 canvas;
    Object* expected;
  };
  // Back spans x 100 to 300 and Front 150 to 350, so x = 120 meets Back alone while x = 230 lies
  // in both.
  const Case cases[] = {
      {"only the back button is there", {120, 200}, back},
      {"the later drawn button covers the earlier", {230, 200}, front},
      {"a locked button is passed through", {600, 200}, world.FindByPath("Under")},
      {"a plain picture is passed through", {900, 200}, nullptr},
      {"a raycast-target picture keeps the pointer from what is below", {1100, 200}, blocker},
      {"a switched-off cover is absent", {200, 600}, hidden},
      {"nothing there", {640, 650}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(Hit(At(c.canvas.x, c.canvas.y)), c.expected) << c.what;
}

// A page with a sorting order lies over what later roots show (the pause page over a video), with
// everything inside it; a page of a higher order lies over it in turn.
TEST_F(UiPointer, ASortingOrderLiftsARectAndItsBranchOverLaterRootsAndAHigherOrderOverIt) {
  Object* page = ButtonAt("Page", {300, 300}, {400, 400});
  page->GetComponent<platform::UiRect>()->sortingOrder = 1;
  // Placed from the page's lower left at (100, 100), so its centre is at canvas (300, 300) and it
  // spans 250 to 350 on both axes.
  Object* inner = ButtonAt("Inner", {200, 200}, {100, 100}, page);
  Object* video = ButtonAt("Video", {640, 360}, {1280, 720});  // a later root, the whole screen
  Object* notice = ButtonAt("Notice", {500, 300}, {100, 100});
  notice->GetComponent<platform::UiRect>()->sortingOrder = 2;
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(Hit(At(150, 150)), page);
  EXPECT_EQ(Hit(At(300, 300)), inner) << "the page's children share its order";  // inside its lower left
  EXPECT_EQ(Hit(At(900, 600)), video);
  // Notice spans x 450 to 550 and the page ends at 500, so this point, on Notice's left edge, lies
  // in both boxes.
  EXPECT_EQ(Hit(At(450, 300)), notice);
  const auto order = platform::UiDrawOrder(world);
  EXPECT_EQ(order, (std::vector<Object*>{video, page, inner, notice}));
  // No frame runs between this change and the next hit, so the hit test must read the current
  // order.
  page->GetComponent<platform::UiRect>()->sortingOrder = 0;
  EXPECT_EQ(Hit(At(150, 150)), video) << "without its order the page is under the later root";
}

TEST_F(UiPointer, CanvasGroupsLockOrPassThroughTheirWholeBranch) {
  Object* under = ButtonAt("Under", {300, 300}, {400, 400});
  Object* panel = Widget("Panel", {300, 300}, {400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  Object* inner = ButtonAt("Inner", {200, 200}, {100, 100}, panel);
  world.RunFrame(1.0 / 30);
  const auto point = At(300, 300);  // the inner button's centre: the panel's lower left is at (100, 100)
  ASSERT_EQ(Hit(point), inner);

  group->blocksRaycasts = false;
  EXPECT_EQ(Hit(point), under) << "a group that does not block lets the pointer through to what is below";

  group->blocksRaycasts = true;
  group->interactable = false;
  EXPECT_EQ(Hit(point), under) << "a locked group's buttons do not take the pointer";
  // The button's own interactable flag was never touched; the refusal comes from the group above
  // it.
  EXPECT_FALSE(inner->GetComponent<Button>()->AcceptsPointer());

  // The group's interactable is still false here, which shows that a disabled group's flags are
  // ignored.
  group->SetEnabled(false);
  EXPECT_EQ(Hit(point), inner) << "a switched-off group has no effect";
}

TEST_F(UiPointer, PressReleaseAndClickFollowThePointerPosition) {
  Object* a = ButtonAt("A", {200, 200}, {200, 100});
  Object* b = ButtonAt("B", {600, 200}, {200, 100});
  ClickLog logA(a), logB(b);
  world.RunFrame(1.0 / 30);

  Down(At(200, 200));
  EXPECT_EQ(logA.presses.count(), 1u);
  EXPECT_TRUE(a->GetComponent<Button>()->held());
  // A spans x 100 to 300 and y 150 to 250, so the pointer has moved but is still over it.
  Up(At(210, 190));
  EXPECT_EQ(logA.releases.count(), 1u);
  EXPECT_EQ(logA.clicks.count(), 1u) << "a release over the pressed button clicks it";

  Down(At(200, 200));
  Up(At(600, 200));
  EXPECT_EQ(logA.releases.count(), 2u) << "the pressed button hears the release wherever it happens";
  EXPECT_EQ(logA.clicks.count(), 1u) << "a release outside is no click";
  // Counts cannot be negative, so a zero sum means each of the three is zero.
  EXPECT_EQ(logB.presses.count() + logB.releases.count() + logB.clicks.count(), 0u)
      << "the button released over was never pressed";

  Down(At(640, 650));
  Up(At(200, 200));
  EXPECT_EQ(logA.clicks.count(), 1u) << "a press on nothing clicks nothing";
}

TEST_F(UiPointer, ATapOnACoveredButtonReachesItsCover) {
  Object* covered = ButtonAt("Covered", {400, 300}, {200, 100});
  Object* cover = ButtonAt("Cover", {400, 300}, {300, 200});
  ClickLog coveredLog(covered), coverLog(cover);
  world.RunFrame(1.0 / 30);

  // The result is already in screen pixels, so it goes to Tap without At. Cover extends 50 units
  // past Covered on every side, so any point in Covered is also under Cover.
  const auto at = platform::UiPointerPosition(*covered);
  ASSERT_TRUE(at.has_value());
  Tap(*at);
  EXPECT_EQ(coverLog.clicks.count(), 1u);
  EXPECT_EQ(coveredLog.presses.count(), 0u);

  cover->SetActive(false);
  Tap(*at);
  EXPECT_EQ(coveredLog.clicks.count(), 1u);
  // An object without a UiRect has no box to point at, so the result is empty.
  EXPECT_FALSE(platform::UiPointerPosition(*world.CreateObject("Plain")).has_value());
}

// Each co_await takes one click, so the log shows how far the routine got. Both arguments are
// references and must outlive the routine.
platform::Routine AwaitTwoClicks(Button& button, std::string& log) {
  co_await button.clicked;
  log += "1";
  co_await button.clicked;
  log += "2";
}

TEST_F(UiPointer, ARoutineWaitsForATapWithoutACallbackOfItsOwn) {
  Object* o = ButtonAt("Next", {400, 300}, {200, 100});
  auto* button = o->GetComponent<Button>();
  world.RunFrame(1.0 / 30);
  std::string log;
  auto routine = world.scheduler().Start(AwaitTwoClicks(*button, log));
  Down(At(400, 300));
  EXPECT_EQ(log, "") << "a press is no click";
  Up(At(400, 300));
  EXPECT_EQ(log, "1");
  Tap(At(400, 300));
  EXPECT_EQ(log, "12");
  EXPECT_FALSE(routine.running());
  // Once the routine has finished, its waits must have left nothing connected to the signal.
  EXPECT_FALSE(button->clicked.HasConnections());
}

}  // namespace
