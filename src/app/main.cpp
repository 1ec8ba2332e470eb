/*
 * Passes the words after the program's name on and returns the exit code.
 */
#include "app/command_line.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunCommandLine(args, std::cout, std::cerr);
}
