/*
 * Runs a program through the shell and returns its exit code with both output streams merged;
 * RunKucheh only fills in the binary and leaves the work to RunProgram.
 */
#include "run_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace apptest {

Output RunKucheh(const std::string& arguments, const std::string& environment) {
  return RunProgram(KUCHEH_BINARY, arguments, environment);
}

Output RunProgram(const std::string& binary, const std::string& arguments, const std::string& environment) {
  Output result;
  // The pieces are joined unquoted, so callers pass text that is ready for the shell. Settings
  // placed before the binary apply to this one command only.
  const std::string command = (environment.empty() ? "" : environment + " ") + binary + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A program killed by a signal has no exit code and is reported as -1.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Data(const std::string& relative) { return std::string(KUCHEH_TEST_DATA_DIR) + "/" + relative; }

}  // namespace apptest
