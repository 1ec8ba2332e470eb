/*
 * Walks the object trees of the JSON files below the scenes and templates folders and hands each
 * component entry of type Text to the visitor. ForEachAuthoredText finds and parses the files;
 * EachText recurses through the objects, carrying the path down, and a lambda adds the file's name
 * to what it finds.
 */
#include "platform/ui/authored_texts.h"

#include "platform/resources.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void EachText(const Json& value, const std::string& path, const std::function<void(const Json&, const std::string&)>& visit) {
  if (value.IsArray()) {
    for (const Json& item : value.AsArray()) EachText(item, path, visit);
    return;
  }
  if (!value.IsObject()) return;
  // Taken for the file's root only while the path is empty; the root's own name and components are
  // then passed over.
  if (path.empty() && (value.Find("objects") || value.Find("templates"))) {
    for (const char* key : {"objects", "templates"}) {
      if (const Json* list = value.Find(key)) EachText(*list, "", visit);
    }
    return;
  }
  const Json* name = value.Find("name");
  // A child "Label" of "Menu" becomes "Menu/Label"; an object without a name keeps its parent's
  // path.
  const std::string here = name && name->IsString() ? (path.empty() ? name->AsString() : path + "/" + name->AsString()) : path;
  if (const Json* components = value.Find("components"); components && components->IsArray()) {
    for (const Json& c : components->AsArray()) {
      const Json* type = c.Find("type");
      if (type && type->IsString() && type->AsString() == "Text") visit(c, here);
    }
  }
  if (const Json* children = value.Find("children")) EachText(*children, here, visit);
}

}  // namespace

void ForEachAuthoredText(const fs::path& assets, const AuthoredTextVisitor& visit) {
  for (const char* folder : {"scenes", "templates"}) {
    for (const fs::path& file : FilesBelow(assets / folder, ".json")) {
      auto json = Resources::ReadJsonFile(file, nullptr);
      if (!json) continue;
      const std::string shown = fs::relative(file, assets).string();
      EachText(*json, "", [&](const Json& text, const std::string& where) { visit(shown, where, text); });
    }
  }
}

}  // namespace platform
