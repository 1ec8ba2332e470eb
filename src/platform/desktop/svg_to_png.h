#pragma once

// Drawing an SVG picture into PNG bytes, with the same small rasteriser the window draws SVG
// art with (SDL_image), at the picture's own size. Needs no window and may run on any thread:
// kucheh-server serves its SVG posters as PNG this way.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The PNG bytes of `svg`; nothing with `error` set when it is no picture SDL_image can draw.
std::optional<std::string> SvgToPng(std::string_view svg, std::string* error);

}  // namespace platform
