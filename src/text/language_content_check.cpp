// The language tables join the content check: the string table and every language asset it
// names must read (the words of each language are assets of their own, beside the table).

#include "platform/content_check.h"
#include "platform/resources.h"
#include "text/string_table.h"

namespace text {
namespace {

void CheckLanguageTables(platform::ContentCheck& check) {
  const auto table = check.assets() / (std::string(StringTable::kAssetPath) + ".json");
  // An assets folder without a table (a tool's or a test's) has nothing to check here.
  if (!std::filesystem::exists(table)) return;
  check.Checked();
  platform::Resources resources(check.assets());
  std::string error;
  if (!StringTable::Load(resources, StringTable::kAssetPath, &error)) check.Problem(error);
}

}  // namespace

KUCHEH_CONTENT_KIND(LanguageTables, 60, {"LanguageSystem"}, CheckLanguageTables);

}  // namespace text
