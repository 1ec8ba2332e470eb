#include "platform/desktop/measuring_fonts.h"

#include <SDL_ttf.h>

namespace platform {

std::unique_ptr<FontSet> OpenMeasuringFonts(Resources& resources, std::string* error) {
  // The font renderer needs no video: it is started once for the process (a window that opens
  // later finds it started).
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  return std::make_unique<FontSet>(nullptr, resources);
}

}  // namespace platform
