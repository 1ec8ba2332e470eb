/*
 * Puts up SDL's error box without a parent window; when the driver named in the environment has no
 * screen, it answers false before trying.
 */
#include "platform/desktop/error_dialog.h"

#include <SDL.h>

#include <cstring>

#include "platform/log.h"

namespace platform {

bool ShowErrorDialog(const std::string& title, const std::string& message) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0) {
    Log(std::string("no dialog could be shown: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
