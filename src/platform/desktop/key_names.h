#pragma once

// The game's names of the keys the desktop keyboard can press (see Input), from SDL key codes;
// "" for keys the game has no name for.

#include <cstdint>
#include <string>

namespace platform {

std::string KeyNameForSdlKey(int32_t sdlKeycode);

}  // namespace platform
