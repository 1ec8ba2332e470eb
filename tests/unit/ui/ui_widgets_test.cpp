/*
 * Checks the layout of UI boxes, the shapes of partly filled images, and how sliders, toggles and
 * drag areas turn pointer input or direct calls into values and signals. Layout tests set the
 * fields of a UiRect and read the computed box straight away, while interaction tests send the
 * pointer through the world frame by frame. Signal watchers record each raise with its value, so a
 * repeat or a missing report shows up in the list. The last test follows action lists that lead
 * back to themselves, and captures the log to see which runs were skipped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../support/signal_watcher.h"
#include "platform/log.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using kucheh_test::UiWorld;
using platform::FillMethod;
using platform::Rect;
using platform::UiRect;
using platform::Vec2;
using testsupport::SignalWatcher;

// Compares with a small tolerance because the boxes come from float arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

class UiWidgets : public ::testing::Test, public UiWorld {};

TEST_F(UiWidgets, AnchoredRectsLayOutInTheirParentsBox) {
  // The parent: 400 x 200 with its lower left at (100, 50) of the canvas.
  platform::Object* parent = Widget("Parent", {300, 150}, {400, 200});
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  // An anchor is a share of the parent's box, the pivot is placed at the anchor plus `position`,
  // and sizeDelta is added to the span between the anchors. Pinned top right: the corner (500,
  // 250) moved by (-10, -20) gives (490, 230), and a 50 x 30 box with its top right corner there
  // starts at (440, 200). Inset: 400 - 40 = 360 wide, which leaves 20 on each side.
  const Case cases[] = {
      {"pinned to the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"pinned to the top right, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30}, {440, 200, 50, 30}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
      {"stretched, inset by 20 on each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 70, 360, 160}},
      {"stretched across the bottom, 30 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 60, 400, 30}},
  };
  for (const Case& c : cases) {
    platform::Object* child = world.CreateObject(c.what, parent);
    auto* rect = child->AddComponent<UiRect>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.position;
    rect->sizeDelta = c.sizeDelta;
    // No frame has run since the fields were set, so the box must be worked out from their present
    // values when asked.
    ExpectRect(rect->CanvasRect(), c.expected, c.what);
  }
}

TEST_F(UiWidgets, AWiderWindowWidensTheCanvasAndScaledParentsScaleTheirChildren) {
  platform::Object* corner = world.CreateObject("Corner");
  auto* rect = corner->AddComponent<UiRect>();
  // Anchors and pivot at the lower right corner: on the 2560 wide canvas the box starts at 2560 -
  // 100 = 2460.
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
  rect->sizeDelta = {100, 50};
  platform::Screen::SetSize(2560, 720);  // twice as wide, same height: the canvas is 2560 wide
  ExpectRect(rect->CanvasRect(), {2460, 0, 100, 50}, "kept at the right edge");
  platform::Screen::SetSize(640, 360);  // half the size: canvas 1280 x 720 at half scale
  // On the canvas the box is at (1180, 0), 100 x 50. At half scale it starts at x 590 and is 25
  // high, and as screen y runs downwards its top edge is at 360 - 25 = 335.
  ExpectRect(rect->ScreenRect(), {590, 335, 50, 25}, "the screen box scales with the window");

  // The screen size is shared by everything, so it is put back before the numbers below, which
  // assume 1280 x 720.
  platform::Screen::Reset();
  platform::Object* parent = Widget("Parent", {640, 360}, {200, 200});
  parent->transform().scale = {0.5f, 0.5f, 1};
  platform::Object* child = Widget("Child", {40, 40}, {40, 20}, parent);
  // Half of 200 is 100, centred on (640, 360), so the lower left is (590, 310). The child's centre
  // lies 40 * 0.5 = 20 in from there, at (610, 330), and its box shrinks to 20 x 10, which starts
  // at (600, 325).
  ExpectRect(parent->GetComponent<UiRect>()->CanvasRect(), {590, 310, 100, 100}, "scaled about its pivot");
  ExpectRect(child->GetComponent<UiRect>()->CanvasRect(), {600, 325, 20, 10}, "a child shrinks with its parent");
}

TEST(UiFill, FillPolygonsCoverTheFilledShareOfTheBox) {
  // The shoelace formula: it sums the cross products of neighbouring corners and halves the total.
  // The sign is kept, so an outline wound the wrong way fails as well. An empty outline skips the
  // loop and counts as 0.
  const auto area = [](const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % p.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;  // positive for counter-clockwise outlines
  };
  struct Case {
    FillMethod method;
    float amount;
    float expectedArea;
  };
  // The box is 1 x 1, so the area equals the filled share. None ignores the amount and covers
  // everything, 1.7 is held to 1, and both -1 and NaN give an empty fill.
  const Case cases[] = {
      {FillMethod::None, 0.2f, 1},          {FillMethod::Horizontal, 0.25f, 0.25f},
      {FillMethod::Vertical, 0.6f, 0.6f},   {FillMethod::Horizontal, 1.7f, 1},
      {FillMethod::Vertical, -1, 0},        {FillMethod::Radial, 0.125f, 0.125f},
      {FillMethod::Radial, 0.5f, 0.5f},     {FillMethod::Radial, 0.875f, 0.875f},
      {FillMethod::Radial, 1, 1},           {FillMethod::Radial, 0, 0},
      {FillMethod::Horizontal, std::nanf(""), 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(area(platform::FillPolygon(c.method, c.amount)), c.expectedArea, 1e-4)
        << static_cast<int>(c.method) << " at " << c.amount;
  }
  // A quarter turn from the top, clockwise, is the upper right quarter.
  for (const Vec2& p : platform::FillPolygon(FillMethod::Radial, 0.25f)) {
    // Area cannot tell which quarter is filled, so each corner is checked to lie right of and
    // above the middle.
    EXPECT_GE(p.x, 0.5f - 1e-4);
    EXPECT_GE(p.y, 0.5f - 1e-4);
  }
}

TEST_F(UiWidgets, SliderKeepsItsValueInsideTheRangeAndTellsOnlyChanges) {
  platform::Object* o = Widget("Slider", {640, 360}, {400, 40});
  auto* slider = o->AddComponent<platform::Slider>();
  auto* fill = o->AddComponent<platform::Image>();
  fill->fillMethod = FillMethod::Horizontal;
  slider->fill = platform::ComponentRef<platform::Image>(fill);
  slider->minValue = 10;
  slider->maxValue = 20;
  SignalWatcher heard(slider->valueChanged);
  struct Case {
    float set, value, fillAmount;
  };
  // The bar shows (value - 10) / (20 - 10), so 15 fills 0.5. The second 25 and the NaN leave the
  // value at 20 and 10, where it already was, so five calls give only the three reports 15, 20 and
  // 10.
  const Case cases[] = {{15, 15, 0.5f}, {25, 20, 1}, {25, 20, 1}, {-3, 10, 0}, {std::nanf(""), 10, 0}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value, c.value) << c.set;
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fillAmount) << c.set;
  }
  EXPECT_EQ(heard.raises(), (std::vector<float>{15, 20, 10}));
  slider->wholeNumbers = true;
  slider->SetValue(12.6f);
  EXPECT_FLOAT_EQ(slider->value, 13);

  world.RunFrame(1.0 / 30);
  // The bar runs from x 440 to 840, so 300 along it is 0.75 and gives 10 + 7.5 = 17.5, which
  // wholeNumbers rounds to 18.
  Down({440 + 300, 360});  // three quarters across the bar
  EXPECT_FLOAT_EQ(slider->value, 18) << "pressing the bar moves the value to the pointer";
  Up({440 + 300, 360});
}

TEST_F(UiWidgets, ToggleFlipsOnClickShowsItsCheckmarkAndTellsOnlyChanges) {
  platform::Object* o = Widget("Toggle", {300, 300}, {60, 60});
  platform::Object* mark = world.CreateObject("Mark", o);
  auto* toggle = o->AddComponent<platform::Toggle>();
  toggle->checkmark = platform::ObjectRef(mark);
  SignalWatcher heard(toggle->valueChanged);
  world.RunFrame(1.0 / 30);
  EXPECT_FALSE(mark->activeSelf()) << "off at the start hides the checkmark";

  Tap(At(300, 300));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(mark->activeSelf());
  toggle->SetIsOn(true);
  // Moves the checkmark without raising the signal; the SetIsOn(true) before it is silent too,
  // since the toggle was already on. That is why two taps are heard as true and true, with no
  // false between them.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->activeSelf());
  Tap(At(300, 300));
  EXPECT_EQ(heard.raises(), (std::vector<bool>{true, true}));

  toggle->SetInteractable(false);
  Tap(At(300, 300));
  EXPECT_TRUE(toggle->isOn) << "a locked toggle ignores taps";
}

TEST_F(UiWidgets, DragAreaStartsPastItsThresholdTellsEachMoveInCanvasUnitsAndEndsOnRelease) {
  platform::Object* o = Widget("Scroll", {640, 360}, {400, 400});
  auto* area = o->AddComponent<platform::DragArea>();
  SignalWatcher started(area->dragStarted);
  SignalWatcher moves(area->dragged);
  SignalWatcher ended(area->dragEnded);
  world.RunFrame(1.0 / 30);
  // Runs a frame for each move, so that every position is handled separately.
  const auto moveTo = [&](Vec2 screen) {
    world.input().PointerMove(screen);
    world.RunFrame(1.0 / 30);
  };

  Down(At(640, 360));
  moveTo(At(643, 360));
  EXPECT_FALSE(started.fired()) << "within the threshold it is still a tap";
  // Now more than 10 units from the press, which starts the drag. The first report is measured
  // from the press point, (3, -10), so the 3 units moved within the threshold are not lost. The
  // repeated position reports nothing, and the last move gives (7, 0).
  moveTo(At(643, 350));
  moveTo(At(643, 350));
  moveTo(At(650, 350));
  Up(At(650, 350));
  EXPECT_EQ(started.count(), 1u);
  EXPECT_EQ(moves.raises(), (std::vector<Vec2>{{3, -10}, {7, 0}})) << "no move, no report; y points up";
  EXPECT_EQ(ended.count(), 1u);

  Tap(At(640, 360));
  EXPECT_EQ(started.count(), 1u);
  EXPECT_EQ(ended.count(), 1u) << "a tap is no drag, so nothing ends";
}

// Actions that change the widget whose change runs them: the list is not run again inside
// itself, the skipped run is logged as a content error, and the widget ends in a plain state.
TEST_F(UiWidgets, AnActionListThatChangesItsOwnWidgetDoesNotRunInsideItself) {
  std::vector<std::string> logged;
  auto previous = platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  auto action = [](platform::Object* target, const char* component, const char* operation, platform::Json argument) {
    return platform::Action{platform::ObjectRef(target), component, operation, std::move(argument)};
  };

  platform::Object* t = Widget("Toggle", {300, 300}, {60, 60});
  auto* toggle = t->AddComponent<platform::Toggle>();
  // The tap turns the toggle on and runs this list. SetIsOn(false) and then SetIsOn(true) each
  // change the value and would start the list again, so two runs are skipped and logged, and the
  // toggle ends on.
  toggle->onValueChanged = {action(t, "Toggle", "SetIsOn", false), action(t, "Toggle", "SetIsOn", true)};
  world.RunFrame(1.0 / 30);
  Tap(At(300, 300));
  EXPECT_TRUE(toggle->isOn);

  platform::Object* a = world.CreateObject("A");
  platform::Object* b = world.CreateObject("B");
  auto* sliderA = a->AddComponent<platform::Slider>();
  auto* sliderB = b->AddComponent<platform::Slider>();
  // Raised so that 3, 5 and 7 all fit the range and are not clamped.
  sliderA->maxValue = sliderB->maxValue = 10;
  sliderA->onValueChanged = {action(b, "Slider", "SetValue", 5)};
  sliderB->onValueChanged = {action(a, "Slider", "SetValue", 7)};
  // A becomes 3 and its list sets B to 5; B's list sets A to 7, and A's list is already running,
  // so that run is skipped and logged. The values set along the way stay: A 7, B 5.
  sliderA->SetValue(3);
  EXPECT_FLOAT_EQ(sliderA->value, 7);
  EXPECT_FLOAT_EQ(sliderB->value, 5);
  // Restored before the ASSERT below, which can leave the test early; the sink writes to the local
  // `logged` and must not outlive it.
  platform::SetLogSink(std::move(previous));

  ASSERT_EQ(logged.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(logged[i], "content error: an action list ran again from inside itself, through \"SetIsOn\" on "
                         "\"Toggle\"; the inner run is skipped");
  }
  EXPECT_NE(logged[2].find("through \"SetValue\" on \"A\""), std::string::npos) << logged[2];
}

}  // namespace
