#pragma once

// Quitting the game, as the player asks for it from inside (the menu's "quit?" answered yes).
// The runner that drives the frames ends the run at the end of the frame in which it was asked.

namespace platform::system {

void RequestQuit();
bool QuitRequested();
// A new run (tests and tools that make several worlds) starts without a request.
void ResetQuit();

}  // namespace platform::system
