/*
 * Checks the names of people across the scene and template JSON in two passes. The first gathers
 * the name of every Story_NPC and notes which template file defines each person; the second holds
 * the jobs of each InteractivePoint against that set. The passes stay apart because a point may
 * name someone whose file comes later. ZonePeopleProblems looks at a single point and reads no
 * files; its caller adds the file and object path to each message.
 */
#include "street/people/people_content_check.h"

#include <filesystem>
#include <functional>
#include <map>

#include "platform/content_check.h"
#include "platform/resources.h"

namespace street {

namespace {

// A missing or non-string value becomes an empty string, which the callers below take as no name
// given.
std::string TextOf(const platform::Json* j) { return j && j->IsString() ? j->AsString() : std::string(); }

// Calls `visit(component, object path)` for every component entry of the given type in a scene
// or template file.
void EachComponent(const platform::Json& value, const std::string& path, const std::string& type,
                   const std::function<void(const platform::Json&, const std::string&)>& visit) {
  if (value.IsArray()) {
    for (const platform::Json& item : value.AsArray()) EachComponent(item, path, type, visit);
    return;
  }
  if (!value.IsObject()) return;
  // Only an entry with no path yet is taken for a whole file with an object list; its templates
  // are searched too, with paths starting afresh. Further down, an "objects" key has no such
  // meaning.
  if (path.empty() && value.Find("objects")) {
    EachComponent(*value.Find("objects"), "", type, visit);
    if (const platform::Json* templates = value.Find("templates")) EachComponent(*templates, "", type, visit);
    return;
  }
  const platform::Json* name = value.Find("name");
  // A child "Door" of "Shop" becomes "Shop/Door"; an entry without a name passes its parent's path
  // on unchanged.
  const std::string here =
      name && name->IsString() ? (path.empty() ? name->AsString() : path + "/" + name->AsString()) : path;
  if (const platform::Json* components = value.Find("components"); components && components->IsArray()) {
    for (const platform::Json& c : components->AsArray()) {
      if (TextOf(c.Find("type")) == type) visit(c, here);
    }
  }
  if (const platform::Json* children = value.Find("children")) EachComponent(*children, here, type, visit);
}

void CheckZonePeople(platform::ContentCheck& check) {
  namespace fs = std::filesystem;
  // Keyed by path relative to the assets and kept sorted, so the files are visited in the same
  // order on each run. Files that yield no JSON are left out.
  std::map<std::string, platform::Json> files;
  for (const char* folder : {"scenes", "templates"}) {
    for (const fs::path& file : platform::FilesBelow(check.assets() / folder, ".json")) {
      auto json = platform::Resources::ReadJsonFile(file, nullptr);
      if (json) files.emplace(fs::relative(file, check.assets()).string(), std::move(*json));
    }
  }
  std::set<std::string> people;
  std::map<std::string, std::string> templateOf;
  for (const auto& entry : files) {
    const std::string& file = entry.first;
    EachComponent(entry.second, "", "Story_NPC", [&](const platform::Json& npc, const std::string& where) {
      const std::string name = TextOf(npc.Find("Name"));
      if (name.empty()) return;
      people.insert(name);
      // A person template is a root: Person_<Name>.json with the person at its top.
      if (fs::path(file).stem().string().rfind("Person_", 0) == 0 && where.find('/') == std::string::npos) {
        // The first file to claim a name keeps it. If Person_A.json and Person_B.json both hold
        // the name "Ali", the second is reported and the message points to the first.
        auto [it, fresh] = templateOf.emplace(name, file);
        if (!fresh) check.Problem(file + ": Story_NPC.Name \"" + name + "\" is also the person of " + it->second);
      }
    });
  }
  for (const auto& entry : files) {
    const std::string& file = entry.first;
    EachComponent(entry.second, "", "InteractivePoint", [&](const platform::Json& point, const std::string& where) {
      // The pieces join into a full address, such as "scenes/a.json: Shop/Door
      // InteractivePoint.Jobs[0].Npc: ...".
      for (const std::string& p : ZonePeopleProblems(point, people)) check.Problem(file + ": " + where + " InteractivePoint." + p);
    });
  }
}

}  // namespace

std::vector<std::string> ZonePeopleProblems(const platform::Json& point, const std::set<std::string>& people) {
  std::vector<std::string> problems;
  const platform::Json* jobs = point.Find("Jobs");
  if (!jobs || !jobs->IsArray()) return problems;
  for (size_t i = 0; i < jobs->AsArray().size(); ++i) {
    const platform::Json& job = jobs->AsArray()[i];
    const platform::Json* item = job.Find("Item");
    // Both places are looked at for every job, whatever its kind. An absent or empty name is no
    // reference and raises no problem.
    const std::pair<std::string, std::string> named[] = {{"Npc", TextOf(job.Find("Npc"))},
                                                         {"Item.Npc", item ? TextOf(item->Find("Npc")) : ""}};
    for (const auto& [field, name] : named) {
      if (!name.empty() && !people.contains(name)) {
        problems.push_back("Jobs[" + std::to_string(i) + "]." + field + ": no person of the street is named \"" + name + "\"");
      }
    }
  }
  return problems;
}

KUCHEH_CONTENT_KIND(ZonePeople, 77, {}, CheckZonePeople);

}  // namespace street
