// The layout check on small screens built for each rule: what it finds, and what it lets be.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_allowance.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace kucheh_test {
namespace {

using platform::Object;
using platform::Vec2;

// Fonts whose every character is half the size wide; a line is 1.5 sizes tall, its glyphs
// reaching 0.7 of the size above the baseline and 0.2 below.
class EvenMetrics : public platform::TextMetrics {
 public:
  // At size 20 a line is 30 tall, so a box 40 tall holds one line but not two.
  Metrics LineMetrics(const std::string&, int pixels) override { return {1.1f * pixels, 1.5f * pixels}; }
  float Width(const std::string&, int pixels, std::string_view text) override {
    float n = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top two bits and are
    // skipped. Beh, D8 A8, adds one for D8 and nothing for A8.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n * 0.5f * static_cast<float>(pixels);
  }
  Ink InkOf(const std::string&, int pixels, std::string_view text) override {
    // Empty text has no ink, so it has nothing that could stick out of a panel. At size 20 other
    // text inks 14 above the baseline and 4 below, less than the 30 of its line.
    return text.empty() ? Ink{} : Ink{0.7f * pixels, 0.2f * pixels};
  }
};

// Builds a screen from pictures and labels, then checks it with the even metrics, so the expected
// faults do not depend on real fonts. A child's centre is measured from its parent's corner: {200,
// 30} is the middle of a 400 by 60 board.
class Layout : public UiWorld {
 public:
  Object* Picture(const std::string& name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
    Object* o = Widget(name, centre, size, parent);
    o->AddComponent<platform::Image>();
    return o;
  }
  // A text of `size` 20 in a box; 10 canvas units a character.
  Object* Label(const std::string& name, const std::string& text, Vec2 centre, Vec2 box, Object* parent = nullptr,
                platform::TextOverflow overflow = platform::TextOverflow::Wrap) {
    Object* o = Widget(name, centre, box, parent);
    auto* t = o->AddComponent<platform::Text>();
    t->text = text;
    t->fontSize = 20;
    t->horizontalOverflow = overflow;
    return o;
  }
  std::vector<std::string> Check() {
    // The frame has to run after the screen is built and before the check, so that the check reads
    // a world that has been updated with the new objects.
    world.RunFrame(1.0 / 30);
    EvenMetrics metrics;
    return platform::CheckLayout(world, metrics);
  }
};

struct Case {
  const char* name;
  std::function<void(Layout&)> build;
  std::vector<std::string> found;  // a part of each fault line, in order; none: the screen is sound
};

// Positions are on a canvas of 1280 by 720 with {640, 360} at its centre. The cut button, for
// example, reaches 1200 + 150 = 1350, which is 70 past the right edge.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a label that fits its board", [](Layout& s) {
         Object* board = s.Picture("Board", {640, 600}, {400, 60});
         s.Label("Label", "twenty characters ok", {200, 30}, {380, 40}, board);
       }, {}},
      {"a task of two lines on a board of one", [](Layout& s) {
         Object* board = s.Picture("Board", {640, 600}, {300, 40});
         // The 35 characters need 350 of the 280 available, so the text wraps to two lines. That
         // breaks two rules at once, and both faults are expected, the box before the panel.
         s.Label("Label", "a task line that wraps to two lines", {150, 20}, {280, 40}, board);
       }, {"Board/Label (text) is taller than its box (2 lines)", "Board/Label (text) runs out of its panel Board"}},
      {"a word wider than its wrapping box", [](Layout& s) {
         // The 15 characters take 150 in a box of 100, and with no space to break at, wrapping
         // cannot help.
         s.Label("Label", "unbreakableword", {640, 360}, {100, 40});
       }, {"Label (text) is wider than its box"}},
      {"a line meant to run over its box, inside the screen", [](Layout& s) {
         s.Label("Label", "a line running over", {640, 360}, {100, 40}, nullptr, platform::TextOverflow::Overflow);
       }, {}},
      {"a button cut at the screen's edge", [](Layout& s) { s.Picture("Button", {1200, 360}, {300, 80}); },
       {"Button (picture) runs off the screen"}},
      {"a card over part of a title", [](Layout& s) {
         // The title's box spans 490 to 790 and the card 310 to 690, so part of the title is
         // covered. The card counts as on top because it is created later.
         s.Label("Title", "title", {640, 500}, {300, 60});
         s.Picture("Card", {500, 400}, {380, 390});
       }, {"Card (picture) lies over Title (text)"}},
      {"a card over the whole of a title", [](Layout& s) {
         s.Label("Title", "title", {640, 500}, {300, 60});
         s.Picture("Card", {640, 400}, {600, 500});
       }, {"Card (picture) lies over Title (text)"}},
      {"a label drawn on a board it is not a child of", [](Layout& s) {
         // The order matters: the board comes first, so the label is drawn on it. Created the
         // other way round, the board would cover the label.
         s.Picture("Back", {640, 600}, {400, 60});
         s.Label("Label", "on the back", {640, 600}, {380, 50});
       }, {}},
      {"a card behind a page's dim", [](Layout& s) {
         s.Label("Title", "title", {640, 500}, {300, 60});
         // The dim fills the whole canvas and comes after the title, so the title is no longer
         // expected to be readable. Without it this is the screen of the fully covered title,
         // which is a fault.
         s.Picture("Dim", {640, 360}, {1280, 720});
         s.Picture("Card", {640, 400}, {600, 500});
       }, {}},
      {"a faded card", [](Layout& s) {
         s.Label("Title", "title", {640, 500}, {300, 60});
         // Same places as the card over part of a title; only the zero alpha removes the fault.
         s.Picture("Card", {500, 400}, {380, 390})->AddComponent<platform::CanvasGroup>()->alpha = 0;
       }, {}},
      {"a marker that may lie over anything", [](Layout& s) {
         s.Label("Title", "title", {640, 500}, {300, 60});
         Object* marker = s.Picture("Marker", {500, 500}, {64, 80});
         marker->AddComponent<platform::LayoutAllowance>()->overlapsAnything = true;
       }, {}},
      {"a veil over its card, and over what it does not name", [](Layout& s) {
         s.Label("Outsider", "outsider", {420, 360}, {100, 40});
         Object* card = s.Picture("Card", {250, 360}, {200, 300});
         s.Label("Name", "name", {100, 60}, {180, 40}, card);
         Object* veil = s.Picture("Veil", {290, 360}, {280, 300});
         // Naming the card also allows covering its child Name, which is not listed. The veil
         // spans 150 to 430 and Outsider starts at 370, so that overlap is still reported.
         veil->AddComponent<platform::LayoutAllowance>()->overlaps = {platform::ObjectRef(card)};
       }, {"Veil (picture) lies over Outsider (text)"}},
      {"lines that scroll out of their panel", [](Layout& s) {
         Object* panel = s.Picture("Panel", {640, 360}, {600, 400});
         Object* content = s.Widget("Content", {300, -300}, {600, 1000}, panel);
         // The allowance sits on the content but frees the line inside it too, so it need not be
         // repeated on each child.
         content->AddComponent<platform::LayoutAllowance>()->leavesPanel = true;
         s.Label("Line", "far below", {300, 100}, {500, 40}, content);
       }, {}},
  };
  return cases;
}

TEST(LayoutCheck, FindsWhatBreaksTheRulesAndLetsTheRestBe) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Layout screen;
    c.build(screen);
    const std::vector<std::string> faults = screen.Check();
    // Stops the test on a wrong count, since the loop below indexes both lists together. The first
    // fault is printed only if there is one, because a missing fault can leave the list empty.
    ASSERT_EQ(faults.size(), c.found.size()) << (faults.empty() ? "" : faults.front());
    for (size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(c.found[i]), std::string::npos) << faults[i];
  }
}

// Where no page covers the screen, the world's sprites must cover the camera's whole view.
TEST(LayoutCheck, FindsTheBareSidesOfAViewTheSceneryDoesNotCover) {
  // A view as tall as the 10-unit backdrop is 10 * 2560 / 1080 = 23.7 wide on this screen. A width
  // of 17.8 leaves about 3 bare on each side, while 24 covers it.
  for (const float backdropWidth : {17.8f, 24.0f}) {
    Layout screen;
    Object* eye = screen.world.CreateObject("Eye");
    eye->AddComponent<platform::Camera>()->main = true;
    eye->transform().position = {0, 0, -10};
    Object* back = screen.world.CreateObject("Backdrop");
    auto* sprite = back->AddComponent<platform::SpriteRenderer>();
    sprite->size = {backdropWidth, 10};
    // The screen size is static and not part of the Layout, so each pass sets it before Check runs
    // the frame.
    platform::Screen::SetSize(2560, 1080);
    const std::vector<std::string> faults = screen.Check();
    if (backdropWidth < 20) {
      ASSERT_EQ(faults.size(), 2u);
      EXPECT_NE(faults[0].find("bare background at the left"), std::string::npos) << faults[0];
      EXPECT_NE(faults[1].find("bare background at the right"), std::string::npos) << faults[1];
    } else {
      // The message is evaluated only on failure, when the list has a first element.
      EXPECT_TRUE(faults.empty()) << faults.front();
    }
  }
}

}  // namespace
}  // namespace kucheh_test
