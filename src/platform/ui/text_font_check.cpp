// Text widgets join the content check: every Text of a scene or template names a font of
// assets/fonts.json (a name it does not know would draw with whatever the system has).

#include <set>

#include "platform/content_check.h"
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
  if (path.empty() && (value.Find("objects") || value.Find("templates"))) {
    for (const char* key : {"objects", "templates"}) {
      if (const Json* list = value.Find(key)) EachText(*list, "", visit);
    }
    return;
  }
  const Json* name = value.Find("name");
  const std::string here = name && name->IsString() ? (path.empty() ? name->AsString() : path + "/" + name->AsString()) : path;
  if (const Json* components = value.Find("components"); components && components->IsArray()) {
    for (const Json& c : components->AsArray()) {
      const Json* type = c.Find("type");
      if (type && type->IsString() && type->AsString() == "Text") visit(c, here);
    }
  }
  if (const Json* children = value.Find("children")) EachText(*children, here, visit);
}

void CheckTextFonts(ContentCheck& check) {
  auto fonts = Resources::ReadJsonFile(check.assets() / "fonts.json", nullptr);
  const Json* list = fonts ? fonts->Find("fonts") : nullptr;
  if (!list || !list->IsObject()) return;  // the fonts list's own check says why
  std::set<std::string> known;
  for (const auto& [name, faces] : list->AsObject()) known.insert(name);
  for (const char* folder : {"scenes", "templates"}) {
    for (const fs::path& file : FilesBelow(check.assets() / folder, ".json")) {
      auto json = Resources::ReadJsonFile(file, nullptr);
      if (!json) continue;
      const std::string shown = fs::relative(file, check.assets()).string();
      EachText(*json, "", [&](const Json& text, const std::string& where) {
        const Json* font = text.Find("font");
        // Without a font the widget uses "default".
        const std::string name = font && font->IsString() ? font->AsString() : "default";
        if (!known.count(name)) check.Problem(shown + ": " + where + " Text.font: no font \"" + name + "\" in fonts.json");
      });
    }
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(TextFonts, 75, {}, CheckTextFonts);

}  // namespace platform
