#pragma once

// The street's environments (the alley, the prison, the cargo terminal, the water plant, the
// hospital), of which exactly one is shown. Each fixes the camera's and the character's limits,
// the avatar the character wears there, the camera profile, where the character arrives from
// each other environment, and which workplace level belongs to it; the main manager asks for
// that level through the story hooks.
//
// The story controller shows the current checkpoint's environment when the street starts (it
// reaches the manager through StreetParts); a street without a controller can ask the manager
// to do it itself (SetOnStart).
// States for scripts: story.environment.

#include <cstdint>
#include <string>
#include <vector>

#include "core/scene_enum.h"
#include "core/story_hooks.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/object_ref.h"
#include "platform/signal.h"
#include "platform/singleton.h"
#include "platform/type_registry.h"
#include "street/controller/street_parts.h"
#include "street/environment/story_env.h"
#include "street/environment/story_env_block.h"

namespace street {

class Story_CharacterMove;
class Story_Camera;

class Story_EnvManager : public platform::Component,
                         public platform::Singleton<Story_EnvManager>,
                         public core::WorkplaceSceneProvider {
 public:
  struct Env {
    struct SpawnPoint {
      int32_t EnvIndex = 0;
      platform::Vec3 Pos;
      static void Describe(platform::FieldList<SpawnPoint>& f) {
        f.Field("EnvIndex", &SpawnPoint::EnvIndex);
        f.Field("Pos", &SpawnPoint::Pos);
      }
    };

    std::string Name;
    platform::ObjectRef Obj;
    platform::ComponentRef<Story_Env> Limit;
    platform::Vec3 DefaultPos;
    bool IsLeaf = false;
    int32_t AvatarIndex = 0;
    int32_t CamProfileIndex = 0;
    core::SceneEnum GamePlayScene = core::SceneEnum::GamePlay_4;
    platform::ObjectRef ShagerdPos;
    std::vector<SpawnPoint> Points;

    static void Describe(platform::FieldList<Env>& f) {
      f.Field("Name", &Env::Name);
      f.Field("Obj", &Env::Obj);
      f.Field("Limit", &Env::Limit);
      f.Field("DefaultPos", &Env::DefaultPos);
      f.Field("IsLeaf", &Env::IsLeaf);
      f.Field("AvatarIndex", &Env::AvatarIndex);
      f.Field("CamProfileIndex", &Env::CamProfileIndex);
      f.Field("GamePlayScene", &Env::GamePlayScene);
      f.Field("ShagerdPos", &Env::ShagerdPos);
      f.Field("Points", &Env::Points);
    }
  };

  int32_t LastEnv = -1;
  int32_t CurrentEnv = 0;
  std::vector<Env> Envs;
  std::vector<Story_EnvBlock*> Blocks;
  platform::ObjectRef Button;
  platform::ObjectRef Shagerd;
  platform::Signal<int32_t> OnChangeEnv;
  // Found in the world when not set: the street's character and camera.
  platform::ComponentRef<Story_CharacterMove> Character;
  platform::ComponentRef<Story_Camera> Camera;
  // Shows the current checkpoint's environment when the street starts.
  bool SetOnStart = false;

  // The limits of the current environment; null when the index is outside the list.
  const Story_Env* GetEnv() const;
  float GetLimitedLeft(float left) const;
  float GetLimitedRight(float right) const;
  void RefreshBlocks();
  void SetEnv(int32_t n);
  void SetCurrent() { SetEnv(CurrentEnv); }

  void AddBlock(Story_EnvBlock* block);
  void RemoveBlock(Story_EnvBlock* block);

  Story_CharacterMove* FindCharacter() const;
  Story_Camera* FindCamera() const;

  core::SceneEnum CurrentWorkplaceScene() const override;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // Defined with the component: the character and camera types are only declared here.
  static void Describe(platform::TypeBuilder<Story_EnvManager>& t);

 private:
  class Link : public StoryEnvironments {
   public:
    explicit Link(Story_EnvManager& envs) : envs_(envs) {}
    void ShowEnvironment(int index) override { envs_.SetEnv(index); }

   private:
    Story_EnvManager& envs_;
  };
  Link link_{*this};
};

}  // namespace street
