#pragma once

// The rules a screen keeps at every shape, checked on the frame that is up (a script's "layout"
// step runs it at 4:3, 16:9 and 21:9):
//   - a text's lines fit its box: none is wider (unless the text is meant to run over its sides),
//     and the block is no taller;
//   - a text lies inside the panel it sits on (the nearest picture above it), and every text,
//     picture and button inside the screen;
//   - two elements (texts and pictures) of one layer do not overlap, unless the later lies wholly
//     on the earlier (a label on its board) or one holds the other. A picture that covers the
//     whole screen (a page's dim, a backdrop) starts a new layer: what lies under it is a page
//     below, not a neighbour;
//   - where the world shows (no picture covers the screen), the sprites cover the main camera's
//     whole view: no bare background at the sides.
// A branch marked with LayoutAllowance is let off what it allows. Elements that do not show (off,
// fully faded, an empty text) take no part.

#include <string>
#include <vector>

#include "platform/ui/text_block.h"

namespace platform {

class World;

// One line per fault, naming the objects by path; empty when the screen keeps every rule.
std::vector<std::string> CheckLayout(const World& world, TextMetrics& metrics);

}  // namespace platform
