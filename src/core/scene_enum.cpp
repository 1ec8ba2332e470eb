/*
 * Holds the table that turns a scene's number into the name the loader requests.
 */
#include "core/scene_enum.h"

namespace {
// Entries follow SceneEnum's values, since GetSceneName indexes by them: Market = 2 reads the
// third.
constexpr const char* kSceneNames[] = {"Core",       "Menu",       "Market",     "Story_City", "GamePlay_1",
                                       "GamePlay_2", "GamePlay_3", "GamePlay_4", "GamePlay_5", "ConnectionServer", "E03_Story_Zendan"};
// Compares only the count; two swapped names would still compile.
static_assert(std::size(kSceneNames) == core::kSceneCount);
}  // namespace

std::span<const char* const> platform::EnumNames<core::SceneEnum>::Get() { return kSceneNames; }
