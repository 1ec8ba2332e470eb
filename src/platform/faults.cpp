/*
 * Counts every reported fault but logs and lists each distinct text once.
 */
#include "platform/faults.h"

#include <exception>

#include "platform/log.h"

namespace platform {

void Faults::Report(std::string line) {
  ++count_;
  if (!seen_.insert(line).second) return;
  Log("fault: " + line);
  lines_.push_back(std::move(line));
}

std::string Faults::CurrentExceptionText() {
  try {
    // Rethrows the exception being handled; with none, this would terminate the program.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace platform
