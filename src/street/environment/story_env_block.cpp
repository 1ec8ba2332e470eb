/*
 * Enters a block in the environment manager's list when it is enabled and takes it out when
 * disabled.
 */
#include "street/environment/story_env_block.h"

#include <array>

#include "street/environment/story_env_manager.h"

std::span<const char* const> platform::EnumNames<street::Story_EnvBlock::Direction>::Get() {
  static constexpr std::array<const char*, 2> kNames{"Right", "Left"};
  return kNames;
}

namespace street {

KUCHEH_COMPONENT(Story_EnvBlock);

void Story_EnvBlock::Join() {
  if (Story_EnvManager* envs = Story_EnvManager::Instance()) envs->AddBlock(this);
}

void Story_EnvBlock::OnEnabled() { Join(); }
// Joins again in case no manager existed when the block was enabled; AddBlock keeps a single
// entry.
void Story_EnvBlock::OnStarted() { Join(); }

void Story_EnvBlock::OnDisabled() {
  if (Story_EnvManager* envs = Story_EnvManager::Instance()) envs->RemoveBlock(this);
}

}  // namespace street
