// The event list: the matching rule of lookups, the exact duplicate test of AddEvent and which of
// the three notifications each raise sends, with the normalised name.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "../support/signal_watcher.h"
#include "story_world.h"

namespace storytest {
namespace {

using Raise = std::tuple<std::string, bool>;

class EventManagerTest : public StoryWorld {
 protected:
  void SetUp() override { Load("Street"); }
};

TEST_F(EventManagerTest, LookupsMatchTrimmedAndLowerCased) {
  events().AddEvent("door_open", false);
  EXPECT_TRUE(events().IsExistEvent("  Door_Open \t"));
  EXPECT_FALSE(events().IsExistEvent("door"));
  EXPECT_FALSE(events().IsExistEvent(""));
  EXPECT_EQ(events().GetEvent(" DOOR_OPEN"), "door_open");
  EXPECT_EQ(events().GetEvent("window"), std::nullopt);
  // An empty name is appended like any other, yet never found.
  events().AddEvent("", false);
  EXPECT_FALSE(events().IsExistEvent(""));
}

TEST_F(EventManagerTest, DuplicateTestIsExactAndEachRaiseSendsOneNotification) {
  testsupport::SignalWatcher<const std::string&, bool> added(events().OnAddNewTriggerEvent);
  testsupport::SignalWatcher<const std::string&, bool> updated(events().OnUpdateTriggerEvent);
  testsupport::SignalWatcher<const std::string&, bool> started(events().OnStartTriggerEvent);
  const auto before = events().Events;

  events().AddEvent("A", false);
  events().AddEvent("A", false);
  EXPECT_EQ(added.raises(), (std::vector<Raise>{{"a", false}}));
  EXPECT_EQ(updated.raises(), (std::vector<Raise>{{"a", false}}));

  // "a" is not exactly "A": a second entry and a second new-event notification.
  events().AddEvent(" a", false);
  EXPECT_EQ(added.count(), 2u);
  EXPECT_EQ(std::get<0>(added.last()), "a");

  events().AddEvent("Auto", true);
  events().AddEvent("Auto", true);
  EXPECT_EQ(started.raises(), (std::vector<Raise>{{"auto", true}}));
  EXPECT_EQ(updated.count(), 2u);
  EXPECT_EQ(updated.last(), (Raise{"auto", true}));

  std::vector<std::string> expected = before;
  for (const char* e : {"A", " a", "Auto"}) expected.push_back(e);
  EXPECT_EQ(events().Events, expected);
}

TEST_F(EventManagerTest, ListenerMayRaiseFromInsideItsHandler) {
  auto c = events().OnAddNewTriggerEvent.Connect([this](const std::string& name, bool) {
    if (name == "first") events().AddEvent("second", false);
  });
  events().AddEvent("first", false);
  EXPECT_TRUE(events().IsExistEvent("second"));
  c.Disconnect();
}

TEST(EventNames, Normalised) {
  EXPECT_EQ(GameEvents::NormaliseEventName("\t Door_OPEN \n"), "door_open");
  EXPECT_EQ(GameEvents::NormaliseEventName("   "), "");
  // Persian has no case; it is only trimmed.
  EXPECT_EQ(GameEvents::NormaliseEventName(" در "), "در");
}

}  // namespace
}  // namespace storytest
