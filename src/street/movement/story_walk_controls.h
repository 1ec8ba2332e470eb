#pragma once

// The player's hands on the character: the two on-screen direction buttons (held with the
// mouse or a finger) and, on a desktop, the arrow keys and A/D, which do what the buttons do:
// hold to walk, press again quickly to run.
//
// Freezing (a stack: conversations, zone jobs and cut scenes each take one) hides the buttons
// and ignores presses until every freeze is released; the character keeps whatever movement
// it had, so a caller that must stop it clears it (StopMoveToPos). Releases still reach the
// character while frozen, so a key let go during a conversation does not leave it walking.

#include <cstdint>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "street/movement/story_character_move.h"

namespace street {

class Story_WalkControls : public platform::Component {
 public:
  platform::ComponentRef<Story_CharacterMove> Character;  // the world's character when not set
  platform::ComponentRef<platform::Button> RightButton;
  platform::ComponentRef<platform::Button> LeftButton;
  platform::ObjectRef Controls;  // shown while nothing freezes the character
  bool KeysEnabled = true;

  void Freeze();
  void UnFreeze();
  bool IsFrozen() const { return freezes_ > 0; }

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_WalkControls>& t) {
    t.Field("Character", &Story_WalkControls::Character);
    t.Field("RightButton", &Story_WalkControls::RightButton);
    t.Field("LeftButton", &Story_WalkControls::LeftButton);
    t.Field("Controls", &Story_WalkControls::Controls);
    t.Field("KeysEnabled", &Story_WalkControls::KeysEnabled);
    t.Operation("Freeze", &Story_WalkControls::Freeze);
    t.Operation("UnFreeze", &Story_WalkControls::UnFreeze);
  }

 private:
  Story_CharacterMove* Target() const;
  // One direction is held by its button and its two keys (one bit each): the character hears
  // the press of the first and the release of the last.
  static constexpr unsigned kButtonBit = 1;
  void Hold(bool right, unsigned source, bool down);
  void ShowControls();
  int32_t freezes_ = 0;
  unsigned right_ = 0;
  unsigned left_ = 0;
};

}  // namespace street
