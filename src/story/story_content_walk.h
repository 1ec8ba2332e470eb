#pragma once

// The story checks look through every scene and template the same way: each component entry of
// each file, with the path of objects that leads to it ("Gate_Door/Door InteractivePoint").

#include <functional>
#include <string>

#include "platform/content_check.h"
#include "platform/json.h"

namespace story {

void EachComponent(const platform::Json& value, const std::string& path,
                   const std::function<void(const platform::Json& component, const std::string& where)>& visit);
// Every file of scenes/ and templates/ that reads, with its path inside the assets folder.
void EachSceneAndTemplate(platform::ContentCheck& check,
                          const std::function<void(const platform::Json&, const std::string& file)>& visit);

}  // namespace story
