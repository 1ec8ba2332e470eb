#pragma once

// The sub-commands of `kucheh`. Each takes the arguments that follow its name.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

using Args = std::vector<std::string>;

// `kucheh prefs list|get KEY|set KEY int|float|string VALUE|delete KEY --settings PATH`
int RunPrefsCommand(const Args& args, std::ostream& out, std::ostream& err);

// `kucheh text shape [--file PATH] [--] TEXT...`
int RunTextCommand(const Args& args, std::ostream& out, std::ostream& err);

// `kucheh validate [--assets DIR]`
int RunValidateCommand(const Args& args, std::ostream& out, std::ostream& err);

// `kucheh [--headless --script FILE] [--report] [--settings PATH] [--seed N] [--start-scene NAME]`
int RunGame(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace app
