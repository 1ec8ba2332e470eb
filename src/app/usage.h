#pragma once

// What `kucheh --help` and `kucheh --version` print.

#include <string_view>

namespace app {

std::string_view UsageText();
std::string_view VersionText();

}  // namespace app
