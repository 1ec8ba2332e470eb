#include "app/command_line.h"

#include <exception>
#include <ostream>

#include "app/commands.h"
#include "app/usage.h"
#include "platform/type_registry.h"

namespace app {

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Component types register before main runs, where a refusal cannot stop anything: a build
  // with two types under one name stops here, before any scene could get the wrong one.
  if (const auto& refused = platform::TypeRegistry::Get().refusals(); !refused.empty()) {
    for (const auto& line : refused) err << "kucheh: " << line << "\n";
    return kExitBroken;
  }
  try {
    if (!args.empty()) {
      const std::string& command = args.front();
      if (command == "--help" || command == "-h" || command == "help") {
        out << UsageText();
        return kExitOk;
      }
      if (command == "--version") {
        out << VersionText();
        return kExitOk;
      }
      const Args rest(args.begin() + 1, args.end());
      if (command == "prefs") return RunPrefsCommand(rest, out, err);
      if (command == "text") return RunTextCommand(rest, out, err);
      if (command == "validate") return RunValidateCommand(rest, out, err);
    }
    return RunGame(args, out, err);
  } catch (const std::exception& e) {
    err << "kucheh: " << e.what() << "\n";
    return kExitBadInput;
  }
}

}  // namespace app
