/*
 * Finds templates by name, first among those already held, then in a JSON file under templates/,
 * which is kept after its first read.
 */
#include "platform/template_library.h"

#include <filesystem>

#include "platform/log.h"
#include "platform/resources.h"

namespace platform {

void TemplateLibrary::AddFromScene(const std::string& file, const Json& templates, int sceneHandle) {
  if (!templates.IsArray()) return;
  for (const Json& t : templates.AsArray()) {
    const Json* name = t.Find("name");
    // A later template of the same name replaces the earlier one along with its scene handle, so
    // forgetting the earlier scene then leaves it in place.
    if (name && name->IsString()) templates_[name->AsString()] = Source{file, t, sceneHandle};
  }
}

void TemplateLibrary::ForgetScene(int sceneHandle) {
  std::erase_if(templates_, [&](const auto& t) { return t.second.sceneHandle == sceneHandle; });
}

const Json* TemplateLibrary::Find(std::string_view name, const Resources& resources, std::string* file) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    if (file) *file = it->second.file;
    // Points into the stored entry, so it must not be used after that entry's scene is forgotten.
    return &it->second.json;
  }
  const std::string relative = "templates/" + std::string(name) + ".json";
  auto path = resources.Resolve(relative);
  if (!path || !std::filesystem::exists(*path)) return nullptr;
  std::string error;
  auto json = Resources::ReadJsonFile(*path, &error);
  if (!json) {
    Log("template: " + error);
    return nullptr;
  }
  auto& slot = templates_[std::string(name)];
  // The handle -1 marks a template read from a file, so forgetting a scene with another handle
  // keeps it.
  slot = Source{path->string(), std::move(*json), -1};
  if (file) *file = slot.file;
  return &slot.json;
}

}  // namespace platform
