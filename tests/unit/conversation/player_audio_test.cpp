// The worker's reactions: which entry speaks, the chance roll, waiting for or cutting off the
// reaction still being said, and never the same clip twice running.

#include <gtest/gtest.h>

#include <set>

#include "../audio/audio_test_world.h"
#include "conversation/no_repeat_pick.h"
#include "conversation/player_audio.h"
#include "platform/audio/audio_player.h"

namespace {

using conversation::AudioDialogueType;
using conversation::PickWithoutRepeat;
using conversation::PlayerAudio;

// Puts a PlayerAudio and its audio source on one object and checks which clip a reaction leaves on
// the source. Entry fills the list of reactions, PlayDialogue picks from it, and the results are
// read from the source's clip and playing state and from lastClip. The tests run no frames between
// reactions, so a clip that has started is still being said when the next one is asked for.
// PickWithoutRepeat, the draw that avoids the last value, is also tested alone with seeded random
// numbers.
struct Worker {
  platform::World world{audiotest::FixtureAssets()};
  platform::AudioPlayer* source = nullptr;
  PlayerAudio* audio = nullptr;
  Worker() {
    platform::Object* o = world.CreateObject("Worker");
    source = o->AddComponent<platform::AudioPlayer>();
    audio = o->AddComponent<PlayerAudio>();
    audio->soundSource = platform::ComponentRef<platform::AudioPlayer>(source);
    world.RunFrame(1.0 / 30);
  }
  void Entry(AudioDialogueType type, std::vector<std::string> clips, int chance, bool force = false) {
    audio->dialouges.push_back({type, std::move(clips), chance, force});
  }
};

TEST(PickWithoutRepeat, NeverDrawsTheLastValueWhileAnotherExists) {
  platform::Random random(7);
  const std::vector<int> choices{1, 2, 3};
  std::set<int> seen;
  // Starts as a value that is among the choices, so the very first draw is already restricted to 1
  // and 3.
  std::optional<int> last = 2;
  for (int i = 0; i < 200; ++i) {
    // The result is an index into the choices, not the value itself. It can be dereferenced
    // unchecked because the choices are not empty.
    const size_t pick = *PickWithoutRepeat(random, choices, last);
    ASSERT_NE(choices[pick], *last) << "draw " << i;
    seen.insert(choices[pick]);
    last = choices[pick];
  }
  // Avoiding the last value must not shut out any choice for good: over 200 draws all three come
  // up.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(PickWithoutRepeat, RepeatsWhenNothingElseCanBeSaidAndGivesNothingForNoChoices) {
  platform::Random random(1);
  EXPECT_EQ(PickWithoutRepeat(random, std::vector<int>{5}, std::optional<int>(5)), 0u);
  // Both entries equal the last value, so either index is a right answer and only the presence of
  // one is checked.
  EXPECT_EQ(PickWithoutRepeat(random, std::vector<int>{5, 5}, std::optional<int>(5)).has_value(), true);
  EXPECT_FALSE(PickWithoutRepeat(random, std::vector<int>{}, std::optional<int>(5)).has_value());
}

TEST(PlayerAudio, AnEntryMissingOrAFailedRollSaysNothingAndKeepsTheLastClip) {
  Worker w;
  // Set by hand to a clip of neither entry, so any overwrite by a silent reaction would show.
  w.audio->lastClip = "audio/OneSecond.wav";
  w.Entry(AudioDialogueType::itemDelivered, {"audio/QuarterStereo.wav"}, 0);
  w.audio->PlayDialogue(AudioDialogueType::itemRecieved);  // no entry
  w.audio->PlayDialogue(AudioDialogueType::itemDelivered);  // chance 0
  EXPECT_FALSE(w.source->isPlaying());
  EXPECT_EQ(w.audio->lastClip, "audio/OneSecond.wav");
}

TEST(PlayerAudio, AReactionWaitsForTheOneBeingSaidUnlessItIsForced) {
  Worker w;
  w.Entry(AudioDialogueType::itemRecieved, {"audio/OneSecond.wav"}, 100);
  w.Entry(AudioDialogueType::placeAdded, {"audio/QuarterStereo.wav"}, 100);
  // The last argument is the force flag, the only difference in kind from the entry above.
  w.Entry(AudioDialogueType::placeRemoved, {"audio/Tone1_5s.ogg"}, 100, true);
  w.audio->PlayDialogue(AudioDialogueType::itemRecieved);
  EXPECT_EQ(w.source->clip, "audio/OneSecond.wav");
  EXPECT_TRUE(w.source->isPlaying());
  w.audio->PlayDialogue(AudioDialogueType::placeAdded);  // not forced: waits its turn, i.e. is dropped
  EXPECT_EQ(w.source->clip, "audio/OneSecond.wav");
  EXPECT_EQ(w.audio->lastClip, "audio/OneSecond.wav");
  w.audio->PlayDialogue(AudioDialogueType::placeRemoved);  // forced: cuts in
  EXPECT_EQ(w.source->clip, "audio/Tone1_5s.ogg");
  EXPECT_TRUE(w.source->isPlaying());
  // The source must not loop, or the reaction would never end and would block every unforced one
  // after it.
  EXPECT_FALSE(w.source->loop);
}

TEST(PlayerAudio, TwoClipsAlternateAndASingleClipIsSaidAgain) {
  Worker w;
  // Forced, because the loop below runs no frames: an unforced second reaction would be dropped
  // and leave lastClip as it was.
  w.Entry(AudioDialogueType::itemDelivered, {"audio/OneSecond.wav", "audio/QuarterStereo.wav"}, 100, true);
  w.Entry(AudioDialogueType::itemStartInspecting, {"audio/Tone1_5s.ogg"}, 100, true);
  std::string previous;
  for (int i = 0; i < 20; ++i) {
    w.audio->PlayDialogue(AudioDialogueType::itemDelivered);
    // The first round compares with an empty string. From then on, with two clips, a change each
    // time means strict alternation.
    ASSERT_NE(w.audio->lastClip, previous) << "reaction " << i;
    previous = w.audio->lastClip;
  }
  w.audio->PlayDialogue(AudioDialogueType::itemStartInspecting);
  // With a single clip the no-repeat rule gives way, so the same clip is said twice running.
  w.audio->PlayDialogue(AudioDialogueType::itemStartInspecting);
  EXPECT_EQ(w.audio->lastClip, "audio/Tone1_5s.ogg");
  EXPECT_TRUE(w.source->isPlaying());
}

}  // namespace
