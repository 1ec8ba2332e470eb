#pragma once

// Runs the real `kucheh` binary and collects what it printed.

#include <string>

namespace apptest {

struct Output {
  int code = -1;
  std::string out;  // standard output and standard error together
};

// `environment`: variable settings put before the command ("NAME=value ...").
Output RunKucheh(const std::string& arguments, const std::string& environment = "");
// Another build of the program (tests/startup).
Output RunProgram(const std::string& binary, const std::string& arguments, const std::string& environment = "");
// For runs that open the window: offscreen and silent, and with the sanitizer's leak report off
// (the video drivers keep what they allocate until the process ends).
inline const std::string kWindowRun = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
std::string Data(const std::string& relative);

}  // namespace apptest
