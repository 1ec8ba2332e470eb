#pragma once

// The arithmetic of the grey camera effect, apart from the drawing so that it can be checked.

#include <cstddef>
#include <cstdint>

namespace platform {

// Moves each 0xAARRGGBB pixel toward its grey (the luma of its colour) by `blend` in 0..1;
// alpha is kept. 0 leaves the pixels as they are.
void BlendTowardGrey(uint32_t* pixels, size_t count, float blend);

}  // namespace platform
