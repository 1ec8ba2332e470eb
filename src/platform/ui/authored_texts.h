#pragma once

// Every Text widget authored in the scenes and templates of an assets folder, for the content
// checks that look at texts (the fonts they name, the characters those fonts can draw).

#include <filesystem>
#include <functional>
#include <string>

#include "platform/json.h"

namespace platform {

// `visit(file, place, text)`: the file as shown in messages (relative to `assets`), the object
// path of the widget, and its component entry as written.
using AuthoredTextVisitor = std::function<void(const std::string& file, const std::string& place, const Json& text)>;
void ForEachAuthoredText(const std::filesystem::path& assets, const AuthoredTextVisitor& visit);

}  // namespace platform
