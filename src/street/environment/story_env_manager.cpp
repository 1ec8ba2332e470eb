/*
 * Switches the street from one environment to another and works out how far blocks narrow the
 * walking range. The start, the digit keys and the link registered with StreetParts all go through
 * SetEnv, which passes the change to the character, the sky and the camera in a fixed order.
 * Blocks join and leave a shared list, and the character is refreshed after each change to it.
 */
#include "street/environment/story_env_manager.h"

#include <algorithm>
#include <string>

#include "core/scenes.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/world.h"
#include "street/controller/story_gameplay.h"
#include "street/environment/story_camera.h"
#include "street/environment/story_checkpoint.h"
#include "street/environment/story_sky.h"
#include "street/movement/story_character_move.h"

namespace street {

void Story_EnvManager::Describe(platform::TypeBuilder<Story_EnvManager>& t) {
  t.Field("CurrentEnv", &Story_EnvManager::CurrentEnv);
  t.Field("Envs", &Story_EnvManager::Envs);
  t.Field("Button", &Story_EnvManager::Button);
  t.Field("Shagerd", &Story_EnvManager::Shagerd);
  t.Field("Character", &Story_EnvManager::Character);
  t.Field("Camera", &Story_EnvManager::Camera);
  t.Field("SetOnStart", &Story_EnvManager::SetOnStart);
  t.Operation("SetEnv", &Story_EnvManager::SetEnv);
  t.Operation("SetCurrent", &Story_EnvManager::SetCurrent);
  t.Operation("RefreshBlocks", &Story_EnvManager::RefreshBlocks);
}


KUCHEH_COMPONENT(Story_EnvManager);

void Story_EnvManager::OnCreated() {
  Claim();
  core::StoryHooks::RegisterWorkplaces(this);
  StreetParts::Register(&link_);
  Probe("story.environment", [this] { return platform::Json(static_cast<int64_t>(CurrentEnv)); });
  Probe("story.workplace", [this] { return platform::Json(core::Scenes::GetSceneName(CurrentWorkplaceScene())); });
}

void Story_EnvManager::OnDestroyed() {
  // The hooks and StreetParts hold pointers into this component, so both must be withdrawn before
  // it goes.
  core::StoryHooks::UnregisterWorkplaces(this);
  StreetParts::Unregister(&link_);
}

void Story_EnvManager::OnStarted() {
  if (SetOnStart) SetEnv(CurrentCheckpointRules().EnvironmentIndex);
}

void Story_EnvManager::OnFrame() {
#ifndef NDEBUG
  // A development shortcut: the digit keys show the environments, while the street is free (a
  // question dialogue takes the digits for its buttons).
  const Story_GamePlay* story = Story_GamePlay::Instance();
  if (story && !story->CanMove()) return;
  const platform::Input& input = world().input();
  // Key "1" shows index 0 and key "9" index 8; later environments have no key.
  for (size_t i = 0; i < Envs.size() && i < 9; ++i) {
    if (input.WasKeyPressed(std::to_string(i + 1))) SetEnv(static_cast<int32_t>(i));
  }
#endif
}

Story_CharacterMove* Story_EnvManager::FindCharacter() const {
  if (Story_CharacterMove* c = Character.Get()) return c;
  return world().FindComponent<Story_CharacterMove>();
}

Story_Camera* Story_EnvManager::FindCamera() const {
  if (Story_Camera* c = Camera.Get()) return c;
  return world().FindComponent<Story_Camera>();
}

// Null also when the entry has no Limit set, so callers must check the result.
const Story_Env* Story_EnvManager::GetEnv() const {
  if (CurrentEnv < 0 || static_cast<size_t>(CurrentEnv) >= Envs.size()) return nullptr;
  return Envs[static_cast<size_t>(CurrentEnv)].Limit.Get();
}

// The rightmost Left block wins and none can widen the range: from -8, blocks at -12 and -3 give
// -3.
float Story_EnvManager::GetLimitedLeft(float left) const {
  for (const Story_EnvBlock* b : Blocks) {
    if (b->BlockDirection == Story_EnvBlock::Direction::Left) left = std::max(left, b->Pos);
  }
  return left;
}

float Story_EnvManager::GetLimitedRight(float right) const {
  for (const Story_EnvBlock* b : Blocks) {
    if (b->BlockDirection == Story_EnvBlock::Direction::Right) right = std::min(right, b->Pos);
  }
  return right;
}

void Story_EnvManager::RefreshBlocks() {
  if (Story_CharacterMove* character = FindCharacter()) character->RefreshEnv();
}

// A block added twice is kept once. The list holds plain pointers that the limit getters follow,
// so a block must be removed before it is destroyed.
void Story_EnvManager::AddBlock(Story_EnvBlock* block) {
  if (std::find(Blocks.begin(), Blocks.end(), block) == Blocks.end()) Blocks.push_back(block);
  RefreshBlocks();
}

void Story_EnvManager::RemoveBlock(Story_EnvBlock* block) {
  std::erase(Blocks, block);
  RefreshBlocks();
}

void Story_EnvManager::SetEnv(int32_t n) {
  if (n < 0 || static_cast<size_t>(n) >= Envs.size()) {
    platform::Log("Story_EnvManager: no environment " + std::to_string(n) + " among " +
                  std::to_string(Envs.size()) + "; staying in " + std::to_string(CurrentEnv));
    return;
  }
  // The old index is kept because the arrival point below depends on it. CurrentEnv changes before
  // any object is switched, so code run by the switching already gets the new limits from GetEnv.
  const int32_t a = CurrentEnv;
  CurrentEnv = n;
  const Env& env = Envs[static_cast<size_t>(n)];
  // Switched off first, so the blocks of the old environment have left before the new ones come.
  for (size_t i = 0; i < Envs.size(); ++i) {
    if (static_cast<int32_t>(i) == n) continue;
    if (platform::Object* o = Envs[i].Obj.Get()) o->SetActive(false);
  }
  if (platform::Object* o = env.Obj.Get()) o->SetActive(true);

  if (platform::Object* shagerd = Shagerd.Get()) {
    if (platform::Object* place = env.ShagerdPos.Get()) shagerd->SetWorldPosition(place->WorldPosition());
  }

  Story_CharacterMove* character = FindCharacter();
  if (character) {
    if (CharacterBase* body = character->MyDriver.Get()) body->SetAvatar(env.AvatarIndex);
    character->RefreshEnv();
  }

  // The first point naming the environment just left wins: going from 0 to 2 uses environment 2's
  // point with EnvIndex 0, or DefaultPos if it has none.
  platform::Vec3 spawn = env.DefaultPos;
  for (const Env::SpawnPoint& point : env.Points) {
    if (point.EnvIndex == a) {
      spawn = point.Pos;
      break;
    }
  }
  const CheckpointRules rules = CurrentCheckpointRules();
  // Only x is replaced; height and depth still come from the chosen arrival point.
  if (rules.SpawnCustomPos) spawn.x = rules.CustomX;
  // The checkpoint's place under the checkpoint's sky.
  if (Story_Sky* sky = world().FindComponent<Story_Sky>()) sky->SetTimeOfDay(rules.Time);
  if (character) character->Active(spawn);

  // The camera comes after the character is placed, because FixPos jumps at once; called earlier,
  // it would frame the place the character is leaving.
  if (Story_Camera* camera = FindCamera()) {
    camera->CurrentProfile = env.CamProfileIndex;
    camera->FixPos();
  }
  // After SetCurrent this equals CurrentEnv, since the environment left and the one entered are
  // the same.
  LastEnv = a;
}

core::SceneEnum Story_EnvManager::CurrentWorkplaceScene() const {
  if (CurrentEnv < 0 || static_cast<size_t>(CurrentEnv) >= Envs.size()) return core::SceneEnum::GamePlay_4;
  return Envs[static_cast<size_t>(CurrentEnv)].GamePlayScene;
}

}  // namespace street
