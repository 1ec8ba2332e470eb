#pragma once

// The system clipboard (copying the player's backend id, pasting a gift code). With a window
// open it is the desktop's clipboard; without one (headless runs, tests) a clipboard of the
// process, so code that copies and pastes behaves the same.

#include <string>

namespace platform {

struct Clipboard {
  static void SetText(const std::string& text);
  static std::string GetText();
};

}  // namespace platform
