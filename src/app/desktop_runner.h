#pragma once

#include <iosfwd>

#include "app/game_options.h"

namespace app {

// Plays in the game window: `kucheh` opens it and runs the start scene at 30 frames a second of
// real time until the window is closed.
//   --screenshot FILE.png  runs the first second (30 frames of 1/30 s), writes the last frame and
//                          exits 0.
//   --script FILE.json     runs the script's steps in the window with the fixed frame time of
//                          1/30 s, so {"screenshot": "file.png"} steps can write the frame; exit
//                          codes as for headless scripts.
// Without a display, SDL_VIDEODRIVER=offscreen (and SDL_AUDIODRIVER=dummy) give a window that is
// never shown. When no window can be opened: one error line and exit code 2.
int RunDesktop(const GameOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
