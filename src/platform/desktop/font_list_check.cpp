// The fonts list joins the content check: every face that assets/fonts.json names must be found
// (installed, or shipped in the assets folder), since a substitute may lack the Persian letters.

#include "platform/content_check.h"
#include "platform/desktop/font_finder.h"
#include "platform/resources.h"

namespace platform {
namespace {

void CheckFontList(ContentCheck& check) {
  const std::filesystem::path file = check.assets() / "fonts.json";
  if (!std::filesystem::exists(file)) return;
  check.Checked();
  const Resources resources(check.assets());
  for (const std::string& problem : FindFonts(resources).problems) check.Problem(file.string() + ": " + problem);
}

}  // namespace

KUCHEH_CONTENT_KIND(FontList, 70, {"fonts.json"}, CheckFontList);

}  // namespace platform
