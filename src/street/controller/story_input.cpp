/*
 * Turns the arrow keys, A, D and T into the same handler calls that the on-screen buttons make,
 * and passes them to the registered street character or the conversation system. Presses pass one
 * gate, CanControl, while releases skip it. The character and the controller are looked up at each
 * call, so input does nothing while they are absent.
 */
#include "street/controller/story_input.h"

#include "conversation/conversation_system.h"
#include "platform/world.h"
#include "street/controller/story_gameplay.h"
#include "street/controller/street_parts.h"

namespace street {

KUCHEH_COMPONENT(Story_Input);

void Story_Input::Hide() {
  IsHide = true;
  if (platform::Animator* a = ControlsAnimator.Get()) a->SetBool("Hide", true);
}

void Story_Input::Show() {
  IsHide = false;
  if (platform::Animator* a = ControlsAnimator.Get()) a->SetBool("Hide", false);
}

// Hiding and freezing are independent: Show does not lift a freeze, and UnFreeze does not show
// hidden controls. Without a controller the answer is false.
bool Story_Input::CanControl() const {
  const Story_GamePlay* story = Story_GamePlay::Instance();
  return !IsHide && story && story->CanMove();
}

void Story_Input::OnClickLeft_Down() {
  if (StoryCharacter* c = StreetParts::Character(); c && CanControl()) c->LeftDown();
}
// A release always reaches the character, even while the controls are hidden: a key let go
// during a freeze would otherwise leave the character walking once the freeze ends.
void Story_Input::OnClickLeft_Up() {
  if (StoryCharacter* c = StreetParts::Character()) c->LeftUp();
}
void Story_Input::OnClickRight_Down() {
  if (StoryCharacter* c = StreetParts::Character(); c && CanControl()) c->RightDown();
}
void Story_Input::OnClickRight_Up() {
  if (StoryCharacter* c = StreetParts::Character()) c->RightUp();
}

void Story_Input::OnFrame() {
  const platform::Input& input = world().input();
  // A and D walk as the arrows do.
  if (input.WasKeyPressed("Left") || input.WasKeyPressed("A")) OnClickLeft_Down();
  if (input.WasKeyReleased("Left") || input.WasKeyReleased("A")) OnClickLeft_Up();
  if (input.WasKeyPressed("Right") || input.WasKeyPressed("D")) OnClickRight_Down();
  if (input.WasKeyReleased("Right") || input.WasKeyReleased("D")) OnClickRight_Up();
  if (input.WasKeyPressed("T")) OnTimeTravelBrokeClick();
}

void Story_Input::OnTimeTravelBrokeClick() {
  Story_GamePlay* story = Story_GamePlay::Instance();
  conversation::ConversationSystem* talk = conversation::ConversationSystem::Instance();
  // All checks come before FreezeCharacter, so an early return leaves no freeze on the stack.
  // During the talk the freeze itself makes CanControl false, so another T stops here.
  if (!CanControl() || !story || !talk || TimeTravelBrokeCons.empty()) return;
  if (platform::AudioPlayer* sfx = _buttonSfx.Get()) sfx->Play();
  story->FreezeCharacter();
  const int pick = world().random().Range(0, static_cast<int>(TimeTravelBrokeCons.size()));
  talk->PlayConversationAsset(TimeTravelBrokeCons[static_cast<size_t>(pick)], [](bool) {
    // Releases the freeze however the conversation ended. The controller is looked up again
    // because it may be gone by then.
    if (Story_GamePlay* s = Story_GamePlay::Instance()) s->UnFreeze();
  });
}

}  // namespace street
