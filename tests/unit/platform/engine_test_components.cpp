/*
 * Holds the process-wide list of hook calls, picks entries out of it by hook name, and sets up
 * worlds on the engine test assets.
 */
#include "engine_test_components.h"

namespace enginetest {

KUCHEH_COMPONENT(Recorder);

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

std::vector<std::string> CallsOf(std::initializer_list<const char*> hooks) {
  std::vector<std::string> out;
  for (const auto& c : Calls()) {
    for (const char* h : hooks) {
      // With the dot, the whole hook name has to match and not merely its ending.
      const std::string suffix = std::string(".") + h;
      if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(c);
    }
  }
  return out;
}

platform::World::Options EngineAssets() {
  platform::World::Options o;
  o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/engine";
  o.installSystems = false;
  return o;
}

}  // namespace enginetest
