#pragma once

// The game's scenes. A scene file is named after its enumerator ("Story_City.json"), so the
// name is what the loader is asked for; scene data writes the names too ("MyScene": "Menu").
// `ConnectionServer` is the page between the splash and the menu that waits for the backend;
// `E03_Story_Zendan` is the story's ending, the prison yard on the day Reza walks out, loaded
// from the basement at the end of the tunnel.

#include <cstdint>
#include <span>
#include <string>

#include "platform/field_codec.h"

namespace core {

enum class SceneEnum : int32_t {
  Core = 0,
  Menu = 1,
  Market = 2,
  Story_City = 3,
  GamePlay_1 = 4,
  GamePlay_2 = 5,
  GamePlay_3 = 6,
  GamePlay_4 = 7,
  GamePlay_5 = 8,
  ConnectionServer = 9,
  E03_Story_Zendan = 10,
};

inline constexpr int32_t kSceneCount = 11;

}  // namespace core

template <>
struct platform::EnumNames<core::SceneEnum> {
  static std::span<const char* const> Get();
};
