// The content check refuses a checkpoint that names an environment the street does not have.
// The street's environments are the list of its environment manager, authored in the
// Story_Environments template; this tells the story's check how long that list is.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/json.h"
#include "platform/resources.h"
#include "story/story_content.h"

namespace street {
namespace {

const platform::Json* FindEnvironmentList(const platform::Json& object) {
  if (!object.IsObject()) return nullptr;
  if (const platform::Json* components = object.Find("components"); components && components->IsArray()) {
    for (const platform::Json& component : components->AsArray()) {
      if (!component.IsObject()) continue;
      const platform::Json* type = component.Find("type");
      if (!type || !type->IsString() || type->AsString() != "Story_EnvManager") continue;
      const platform::Json* envs = component.Find("Envs");
      if (envs && envs->IsArray()) return envs;
    }
  }
  if (const platform::Json* children = object.Find("children"); children && children->IsArray()) {
    for (const platform::Json& child : children->AsArray()) {
      if (const platform::Json* found = FindEnvironmentList(child)) return found;
    }
  }
  return nullptr;
}

// Nothing when the assets have no street (a test fixture, say): the check then only refuses
// negative indices. A street template that cannot be read is the template check's to report.
std::optional<int32_t> CountEnvironments(const std::filesystem::path& assets) {
  const std::filesystem::path file = assets / "templates" / "Story_Environments.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string error;
  const std::optional<platform::Json> json = platform::Resources::ReadJsonFile(file, &error);
  if (!json) return std::nullopt;
  const platform::Json* envs = FindEnvironmentList(*json);
  if (!envs) return std::nullopt;
  return static_cast<int32_t>(envs->AsArray().size());
}

const bool registered = story::RegisterEnvironmentCounter(CountEnvironments);

}  // namespace
}  // namespace street
