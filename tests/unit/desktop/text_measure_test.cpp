// The window measures a text (its lines and their widths) once per change, not every frame: a
// long text shown for a while costs its measuring once.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_painter.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include "../support/window_leaks.h"

namespace {

// Shows one long wrapped label and reads the painter's running count of text measurings. Thirty
// unchanged frames must cost one measuring, and each of four changes one more, however many frames
// follow it. Hiding the label and showing it again costs a last one.
TEST(TextMeasure, ATextIsMeasuredOncePerChangeOfItsStringFontSizeOrBox) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  [[maybe_unused]] testsupport::WindowAllocationsNotLeaks drivers;
  std::string error;
  auto window = platform::DesktopWindow::Open("text measure", {}, &error);
  ASSERT_TRUE(window) << error;
  platform::World::Options o;
  o.installSystems = false;
  platform::World world(o);
  auto painter = std::make_unique<platform::FramePainter>(window->renderer(), world.resources());
  platform::FramePainter* paint = painter.get();
  world.AddSystem(std::move(painter));
  platform::Object* label = world.CreateObject("Label");
  auto* rect = label->AddComponent<platform::UiRect>();
  rect->sizeDelta = {600, 300};
  auto* text = label->AddComponent<platform::Text>();
  // With wrapping on, the lines depend on the box's width, which is why a new box needs a new
  // measuring.
  text->horizontalOverflow = platform::TextOverflow::Wrap;
  std::string page;
  for (int i = 0; i < 150; ++i) page += "ﻪﭼﻮﮐ ";
  text->text = page;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(1.0 / 30);
  };
  frames(30);
  EXPECT_EQ(paint->textMeasures(), 1u) << "a text that stays is measured once";
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes are applied in this order and not undone, so each builds on the ones before. Only
  // the string goes through a setter; the others are assigned directly.
  const Change changes[] = {
      {"its string", [&] { text->SetText(page + "ﻪﭼﻮﮐ"); }},
      {"its font", [&] { text->font = "bold"; }},
      {"its size", [&] { text->fontSize = 20; }},
      {"its box", [&] { rect->sizeDelta = {500, 300}; }},
  };
  uint64_t expected = 1;
  for (const Change& c : changes) {
    c.make();
    // Ten frames for each change, yet the count rises by one each time: from 1 to 5 after all
    // four.
    frames(10);
    ++expected;
    EXPECT_EQ(paint->textMeasures(), expected) << "after a change of " << c.what;
  }
  label->SetActive(false);
  frames(2);
  label->SetActive(true);
  frames(10);
  // Nothing about the text changed while it was hidden, but the total still goes from 5 to 6.
  EXPECT_EQ(paint->textMeasures(), expected + 1) << "shown again, it is measured once more";
}

}  // namespace
