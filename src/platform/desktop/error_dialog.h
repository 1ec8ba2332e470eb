#pragma once

// A dialog on the player's screen for a fault that stops the game before its window can say
// anything (a save that cannot be opened): the system's own simple message box, which needs no
// window and no fonts of ours. Without a screen (SDL's offscreen or dummy driver, or no display
// at all) nothing is shown and the answer is false; the caller has printed the fault already.

#include <string>

namespace platform {

bool ShowErrorDialog(const std::string& title, const std::string& message);

}  // namespace platform
