#pragma once

// Runs the real `kucheh` binary and collects what it printed.

#include <string>

namespace apptest {

struct Output {
  int code = -1;
  std::string out;  // standard output and standard error together
};

Output RunKucheh(const std::string& arguments);
std::string Data(const std::string& relative);

}  // namespace apptest
