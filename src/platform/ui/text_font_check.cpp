// Text widgets join the content check: every Text of a scene or template names a font of
// assets/fonts.json (a name it does not know would draw with whatever the system has).

#include <set>

#include "platform/content_check.h"
#include "platform/ui/authored_texts.h"
#include "platform/resources.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void CheckTextFonts(ContentCheck& check) {
  auto fonts = Resources::ReadJsonFile(check.assets() / "fonts.json", nullptr);
  const Json* list = fonts ? fonts->Find("fonts") : nullptr;
  if (!list || !list->IsObject()) return;  // the fonts list's own check says why
  std::set<std::string> known;
  for (const auto& [name, faces] : list->AsObject()) known.insert(name);
  ForEachAuthoredText(check.assets(), [&](const std::string& shown, const std::string& where, const Json& text) {
    const Json* font = text.Find("font");
    // Without a font the widget uses "default".
    const std::string name = font && font->IsString() ? font->AsString() : "default";
    if (!known.count(name)) check.Problem(shown + ": " + where + " Text.font: no font \"" + name + "\" in fonts.json");
  });
}

}  // namespace

KUCHEH_CONTENT_KIND(TextFonts, 75, {}, CheckTextFonts);

}  // namespace platform
