/*
 * Wires a manager, a character and a camera by hand, so that a test chooses the limits and spawn
 * points it wants to measure against. A test calls Build once with one EnvSpec for each
 * environment, moves time on with Frames, and reads the outcome through X, Facing or the component
 * pointers. Those pointers are null until Build has run, are owned by the world, and are dead once
 * it is reset. The checkpoint source is registered from the fixture's constructor to its
 * destructor, around the whole life of the street's components.
 */
#pragma once

// A small street built in code: an environment manager with environments of chosen limits, the
// character (one avatar on the game's character animator, footsteps on a player) and the story
// camera, in a headless world over the game's assets. Tests set the current checkpoint's rules
// through `checkpoint`.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_player.h"
#include "platform/camera/camera.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/environment/story_camera.h"
#include "street/environment/story_checkpoint.h"
#include "street/environment/story_env_manager.h"
#include "street/movement/character_base.h"
#include "street/movement/story_character_move.h"

namespace streettest {

// The position of a spec in the vector given to Build becomes the environment's index, which is
// what a spawn point's EnvIndex refers to.
struct EnvSpec {
  float left, right, playerLeft, playerRight;
  platform::Vec3 defaultPos;
  std::vector<street::Story_EnvManager::Env::SpawnPoint> points = {};
};

class TestCheckpoint : public street::CheckpointSource {
 public:
  // CurrentRules hands out a copy, so a change made here counts from the next time the rules are
  // asked for.
  street::CheckpointRules rules;
  street::CheckpointRules CurrentRules() const override { return rules; }
};

class StreetWorld : public ::testing::Test {
 protected:
  // 32 such frames add up to exactly 1.0; steps of 1/30 would gather rounding errors.
  static constexpr double kFrame = 1.0 / 32;  // exact in binary, so game times add up exactly

  StreetWorld() : world(std::make_unique<platform::World>()) { street::RegisterCheckpointSource(&checkpoint); }
  ~StreetWorld() override {
    // The world goes first, so components that ask for the checkpoint's rules while being
    // destroyed still find the source registered.
    world.reset();
    street::UnregisterCheckpointSource(&checkpoint);
  }

  // Builds the street; the first frame starts it (the manager shows the checkpoint's environment).
  void Build(const std::vector<EnvSpec>& envs) {
    platform::Object* managerObject = world->CreateObject("Environments");
    manager = managerObject->AddComponent<street::Story_EnvManager>();
    manager->SetOnStart = true;  // no story controller here to show the first environment
    for (size_t i = 0; i < envs.size(); ++i) {
      platform::Object* envObject = world->CreateObject("Env" + std::to_string(i), managerObject);
      auto* limits = envObject->AddComponent<street::Story_Env>();
      limits->LeftLimit = envs[i].left;
      limits->RightLimit = envs[i].right;
      limits->PlayerLeftLimit = envs[i].playerLeft;
      limits->PlayerRightLimit = envs[i].playerRight;
      street::Story_EnvManager::Env env;
      env.Name = envObject->name();
      env.Obj = platform::ObjectRef(envObject);
      env.Limit = platform::ComponentRef<street::Story_Env>(limits);
      env.DefaultPos = envs[i].defaultPos;
      env.Points = envs[i].points;
      // Environments take the two camera profiles in turn: 0, 1, 0, 1. Neighbours therefore differ
      // in profile, and a switch between them can be seen on the camera.
      env.CamProfileIndex = static_cast<int32_t>(i % 2);
      manager->Envs.push_back(env);
    }

    platform::Object* characterObject = world->CreateObject("Character");
    body = characterObject->AddComponent<street::CharacterBase>();
    platform::Object* avatar = world->CreateObject("Avatar", characterObject);
    avatarAnimator = avatar->AddComponent<platform::Animator>();
    avatarAnimator->controller = "animators/StoryCharacter";
    // The only avatar, so index 0 is the only valid one here.
    body->Avatars.push_back({platform::ObjectRef(avatar), platform::ComponentRef<platform::Animator>(avatarAnimator)});
    move = characterObject->AddComponent<street::Story_CharacterMove>();
    move->MyDriver = platform::ComponentRef<street::CharacterBase>(body);
    footsteps = characterObject->AddComponent<platform::AudioPlayer>();
    move->_sfxSource = platform::ComponentRef<platform::AudioPlayer>(footsteps);
    move->FootStetpSfxs = {"audio/Footstep1.wav", "audio/Footstep2.wav"};

    platform::Object* rig = world->CreateObject("CameraRig");
    camera = rig->AddComponent<street::Story_Camera>();
    view = rig->AddComponent<platform::Camera>();
    view->main = true;
    camera->MyCamera = platform::ComponentRef<platform::Camera>(view);
    camera->CharacterPos = platform::ObjectRef(characterObject);
    // Exactly two profiles, to match the `i % 2` above; with fewer, environment 1 would point past
    // the end.
    camera->Profiles = {{{0, 1, 0}, 5}, {{0, 2, 0}, 4}};
    // Comes last, because the first frame starts the components and they need their references and
    // the environments in place by then.
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(kFrame);
  }
  float X() const { return body->Body().WorldPosition().x; }
  // Reads the body's own scale, while X reads a world position: the facing is carried by the x
  // scale and not by a rotation.
  float Facing() const { return body->Body().transform().scale.x; }
  void PlaceAt(float x) { move->Active({x, 0, 0}); }

  // Declared before `world`, so it is built earlier and destroyed later than the world whose
  // components read it.
  TestCheckpoint checkpoint;
  std::unique_ptr<platform::World> world;
  street::Story_EnvManager* manager = nullptr;
  street::CharacterBase* body = nullptr;
  street::Story_CharacterMove* move = nullptr;
  platform::Animator* avatarAnimator = nullptr;
  platform::AudioPlayer* footsteps = nullptr;
  street::Story_Camera* camera = nullptr;
  platform::Camera* view = nullptr;
};

}  // namespace streettest
