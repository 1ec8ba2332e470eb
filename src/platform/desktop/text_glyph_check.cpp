// Text widgets join the content check a second time, with the fonts themselves: every character
// of an authored text must be drawn by a face of the font it names (else a box shows in its
// place). Line breaks and spaces draw nothing and are not asked for.

#include "platform/content_check.h"
#include "platform/desktop/measuring_fonts.h"
#include "platform/resources.h"
#include "platform/ui/authored_texts.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::string Hex(char32_t c) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (int shift = c > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
  return "U+" + out;
}

void CheckTextGlyphs(ContentCheck& check) {
  Resources resources(check.assets());
  std::string error;
  auto fonts = OpenMeasuringFonts(resources, &error);
  if (!fonts) {
    check.Problem("fonts.json: " + error);
    return;
  }
  if (!fonts->problems().empty()) return;  // the fonts list's own check names what is missing
  ForEachAuthoredText(check.assets(), [&](const std::string& file, const std::string& place, const Json& text) {
    const Json* content = text.Find("text");
    if (!content || !content->IsString()) return;
    const Json* font = text.Find("font");
    const std::string name = font && font->IsString() ? font->AsString() : "default";
    const std::string& s = content->AsString();
    std::string missing;
    for (size_t i = 0; i < s.size();) {
      const char32_t c = NextCodePoint(s, i);
      if (c == '\n' || c == ' ' || c == '\t') continue;
      if (!fonts->Provides(name, c) && missing.find(Hex(c)) == std::string::npos) missing += (missing.empty() ? "" : ", ") + Hex(c);
    }
    if (!missing.empty()) {
      check.Problem(file + ": " + place + " Text.text: the font \"" + name + "\" cannot draw " + missing);
    }
  });
}

}  // namespace

KUCHEH_CONTENT_KIND(TextGlyphs, 76, {}, CheckTextGlyphs);

}  // namespace platform
