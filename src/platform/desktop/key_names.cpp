/*
 * Turns an SDL key code into the game's key name: runs of consecutive codes are computed by offset
 * and the remaining keys are looked up in a switch.
 */
#include "platform/desktop/key_names.h"

#include <SDL.h>

namespace platform {

std::string KeyNameForSdlKey(int32_t key) {
  // SDL gives letters their lowercase ASCII codes, so 'c' is 2 past SDLK_a and becomes 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  // SDL numbers the keypad 1 to 9 with 0 after the 9, so keypad 0 needs its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
  switch (key) {
    case SDLK_KP_0: return "0";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Escape";  // a phone's back button
    case SDLK_RETURN: return "Return";
    case SDLK_KP_ENTER: return "Return";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RCTRL: return "RightControl";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_ASTERISK: return "*";
    case SDLK_KP_MULTIPLY: return "*";
    case SDLK_HASH: return "#";
    case SDLK_KP_HASH: return "#";
    default: return "";
  }
}

}  // namespace platform
