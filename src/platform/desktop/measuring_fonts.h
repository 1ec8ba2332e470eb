#pragma once

// The fonts of assets/fonts.json opened to measure and look up glyphs, without a window: for the
// layout check of any run (headless ones included) and for the content check's look at which
// characters a text's font can draw.

#include <memory>
#include <string>

#include "platform/desktop/font_set.h"

namespace platform {

class Resources;

// Null, with the reason in `error`, when the font renderer cannot start; a missing face is one of
// the set's own problems().
std::unique_ptr<FontSet> OpenMeasuringFonts(Resources& resources, std::string* error);

}  // namespace platform
