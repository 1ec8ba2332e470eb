/*
 * Merges several input sources for each direction into one held state and passes on only the first
 * press and the last release. right_ and left_ are bit masks with one bit for each source, so
 * letting go of one key while another is held changes nothing for the character. Buttons reach
 * Hold through signals, keys through polling in OnFrame. Freeze and UnFreeze keep a count, so
 * overlapping requests can nest.
 */
#include "street/movement/story_walk_controls.h"

#include "platform/input.h"
#include "platform/object.h"
#include "platform/world.h"

namespace street {

KUCHEH_COMPONENT(Story_WalkControls);

namespace {
constexpr const char* kRightKeys[] = {"Right", "D"};
constexpr const char* kLeftKeys[] = {"Left", "A"};
}  // namespace

void Story_WalkControls::OnCreated() {
  world().states().Register("character.frozen", [this] { return platform::Json(IsFrozen()); }, this);
}

void Story_WalkControls::OnDestroyed() { world().states().Unregister("character.frozen", this); }

Story_CharacterMove* Story_WalkControls::Target() const {
  if (Story_CharacterMove* c = Character.Get()) return c;
  // Searched for again on each call while Character gives nothing.
  return world().FindComponent<Story_CharacterMove>();
}

void Story_WalkControls::OnStarted() {
  if (platform::Button* b = RightButton.Get()) {
    b->pressed.Connect(*this, [this] { Hold(true, kButtonBit, true); });
    b->released.Connect(*this, [this] { Hold(true, kButtonBit, false); });
  }
  if (platform::Button* b = LeftButton.Get()) {
    b->pressed.Connect(*this, [this] { Hold(false, kButtonBit, true); });
    b->released.Connect(*this, [this] { Hold(false, kButtonBit, false); });
  }
  ShowControls();
}

void Story_WalkControls::Hold(bool right, unsigned source, bool down) {
  unsigned& held = right ? right_ : left_;
  Story_CharacterMove* character = Target();
  if (down) {
    if (IsFrozen()) return;
    const bool first = held == 0;
    // Recorded even when no character is found, so the matching release still clears the bit.
    held |= source;
    if (!first || !character) return;
    if (right) {
      character->OnClickRight_Down();
    } else {
      character->OnClickLeft_Down();
    }
    return;
  }
  // A press made while frozen was never heard, so neither is its release.
  if (!(held & source)) return;
  held &= ~source;
  if (held != 0 || !character) return;
  if (right) {
    character->OnClickRight_Up();
  } else {
    character->OnClickLeft_Up();
  }
}

void Story_WalkControls::OnFrame() {
  if (!KeysEnabled) return;
  const platform::Input& input = world().input();
  for (unsigned i = 0; i < 2; ++i) {
    // Right and Left use kButtonBit shifted by one, D and A by two. Both directions can share bits
    // because each has its own mask.
    const unsigned bit = kButtonBit << (i + 1);
    if (input.WasKeyPressed(kRightKeys[i])) Hold(true, bit, true);
    if (input.WasKeyReleased(kRightKeys[i])) Hold(true, bit, false);
    if (input.WasKeyPressed(kLeftKeys[i])) Hold(false, bit, true);
    if (input.WasKeyReleased(kLeftKeys[i])) Hold(false, bit, false);
  }
}

void Story_WalkControls::Freeze() {
  // Only the button bits are dropped below. A held key keeps its bit, and its release still
  // reaches the character, since the release path does not test IsFrozen.
  ++freezes_;
  // The buttons go out of sight under the finger: a hidden button is no longer held.
  Hold(true, kButtonBit, false);
  Hold(false, kButtonBit, false);
  ShowControls();
}

void Story_WalkControls::UnFreeze() {
  // Stops at zero, so a surplus UnFreeze cannot cancel a later Freeze.
  if (freezes_ > 0) --freezes_;
  ShowControls();
}

void Story_WalkControls::ShowControls() {
  if (platform::Object* controls = Controls.Get()) controls->SetActive(!IsFrozen());
}

}  // namespace street
