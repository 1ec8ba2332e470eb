#pragma once

// Moves the story character along the street: left and right while a direction is held (a quick
// second press of the same direction runs), never past the walk limits of the environment and
// its blocks, or by itself to a point when the story asks (`MoveToPos`). Footsteps sound back to
// back while it walks. y and z never change.
//
// The story input (the on-screen buttons and the keys) calls the press and release operations
// while the story is not frozen; an automatic walk ignores them until it ends. A freeze lets go
// of the held directions at once, so a key held through it walks again only when pressed again. The story
// controller reaches the character through StreetParts.
//
// An automatic walk whose target lies beyond a walk limit ends where the limit stops the
// character and calls back then, so a caller is never left waiting. A walk that would step past
// its target in one long frame stops on the target.
//
// States for scripts: character.x, character.moving, character.running.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "street/controller/street_parts.h"
#include "street/movement/character_base.h"

namespace street {

class Story_CharacterMove : public platform::Component {
 public:
  // Presses closer together than this, release to press, make the character run.
  static constexpr double kRunTapWindow = 0.3;
  // An automatic walk arrives this close to its target.
  static constexpr float kArriveDistance = 0.2f;

  platform::ComponentRef<CharacterBase> MyDriver;
  bool isAutoMove = false;
  bool goRight = false;
  bool goLeft = false;
  bool isRunning = false;
  float limitMinX = -1e9f;
  float limitMaxX = 1e9f;
  int32_t shipmentindex = 0;
  bool isWind = false;
  bool isWindRight = false;
  platform::ComponentRef<platform::AudioPlayer> _sfxSource;
  std::vector<std::string> FootStetpSfxs;
  // Game times of the last releases; far in the past so the first press of a run walks.
  double rightLastTap = -1e9;
  double leftLastTap = -1e9;
  bool footstepPlaying = false;
  float moveSpeed = 0;
  std::function<void()> end_MoveToPos;
  float targetAutoWalk = 0;

  void Active(platform::Vec3 pos);
  void RefreshEnv();
  void OnClickRight_Down();
  void OnClickRight_Up();
  void OnClickLeft_Down();
  void OnClickLeft_Up();
  void SetForward(bool lookRight);
  void GoToDig();
  void BackFromDig();
  void MoveToPos(float x, std::function<void()> end);
  void StopMoveToPos();
  // The player's held directions are let go of (a freeze); an automatic walk goes on.
  void DropHeldDirections();
  bool IsMoving() const { return goLeft || goRight || isAutoMove; }
  platform::Object& Body() const;

  float x() const;

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  static void Describe(platform::TypeBuilder<Story_CharacterMove>& t) {
    t.Field("MyDriver", &Story_CharacterMove::MyDriver);
    t.Field("_sfxSource", &Story_CharacterMove::_sfxSource);
    t.AssetField("FootStetpSfxs", &Story_CharacterMove::FootStetpSfxs, {""});
    t.Operation("Active", &Story_CharacterMove::Active);
    t.Operation("RefreshEnv", &Story_CharacterMove::RefreshEnv);
    t.Operation("OnClickRight_Down", &Story_CharacterMove::OnClickRight_Down);
    t.Operation("OnClickRight_Up", &Story_CharacterMove::OnClickRight_Up);
    t.Operation("OnClickLeft_Down", &Story_CharacterMove::OnClickLeft_Down);
    t.Operation("OnClickLeft_Up", &Story_CharacterMove::OnClickLeft_Up);
    t.Operation("SetForward", &Story_CharacterMove::SetForward);
    t.Operation("GoToDig", &Story_CharacterMove::GoToDig);
    t.Operation("BackFromDig", &Story_CharacterMove::BackFromDig);
    t.Operation("MoveToPos", [](Story_CharacterMove& c, const platform::Json& j) {
      if (j.IsNumber()) c.MoveToPos(static_cast<float>(j.AsNumber()), {});
    });
    t.Operation("StopMoveToPos", &Story_CharacterMove::StopMoveToPos);
  }

 private:
  void Press(bool right);
  void Release(bool right);
  // Moves the body one step toward `right`; true when it moved.
  bool Step(platform::Object& body, bool right);
  void playFootStep();
  void endFootStep() { footstepPlaying = false; }

  // What the story controller sees of the character.
  class Link : public StoryCharacter {
   public:
    explicit Link(Story_CharacterMove& move) : move_(move) {}
    platform::Object& Body() override { return move_.Body(); }
    void Activate(platform::Vec3 position) override { move_.Active(position); }
    void SetForward(bool right) override { move_.SetForward(right); }
    void StopWalking() override { move_.StopMoveToPos(); }
    void DropHeldDirections() override { move_.DropHeldDirections(); }
    void MoveToPos(float x, std::function<void()> arrived) override { move_.MoveToPos(x, std::move(arrived)); }
    void LeftDown() override { move_.OnClickLeft_Down(); }
    void LeftUp() override { move_.OnClickLeft_Up(); }
    void RightDown() override { move_.OnClickRight_Down(); }
    void RightUp() override { move_.OnClickRight_Up(); }

   private:
    Story_CharacterMove& move_;
  };
  Link link_{*this};
};

}  // namespace street
