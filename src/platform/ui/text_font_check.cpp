// Text widgets join the content check: every Text of a scene or template names a font of
// assets/fonts.json (a name it does not know would draw with whatever the system has), and
// holds no more than kMaxTextCharacters (content_limits.h).

#include <set>
#include <string>

#include "platform/content_check.h"
#include "platform/content_limits.h"
#include "platform/ui/authored_texts.h"
#include "platform/resources.h"
#include "platform/utf8.h"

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

void CheckTextLengths(ContentCheck& check) {
  ForEachAuthoredText(check.assets(), [&](const std::string& shown, const std::string& where, const Json& text) {
    const Json* value = text.Find("text");
    if (!value || !value->IsString()) return;
    const std::string& s = value->AsString();
    size_t characters = 0;
    for (size_t i = 0; i < s.size() && characters <= kMaxTextCharacters; ++characters) NextCodePoint(s, i);
    if (characters > kMaxTextCharacters) {
      check.Problem(shown + ": " + where + " Text.text: longer than the " + std::to_string(kMaxTextCharacters) +
                    " characters a text may have (" + std::to_string(s.size()) + " bytes)");
    }
  });
}

}  // namespace

KUCHEH_CONTENT_KIND(TextFonts, 75, {}, CheckTextFonts);
KUCHEH_CONTENT_KIND(TextLengths, 76, {}, CheckTextLengths);

}  // namespace platform
