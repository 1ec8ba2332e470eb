// The Persian labels of the shipped scenes, templates and story assets (and of the render check's scene) are stored ready for display, with their plain
// texts kept beside them in the scene's comment. Each stored form must be what the conversion
// makes of its plain text now, so that a changed text or a changed conversion is never left
// half applied.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/json.h"
#include "text/persian_char.h"

namespace {

void CollectStrings(const platform::Json& value, std::set<std::string>& out) {
  if (value.IsString()) out.insert(value.AsString());
  if (value.IsArray()) {
    for (const platform::Json& item : value.AsArray()) CollectStrings(item, out);
  }
  if (value.IsObject()) {
    for (const auto& [key, member] : value.AsObject()) {
      if (key != "comment") CollectStrings(member, out);
    }
  }
}

TEST(PersianDisplayTexts, EveryStoredLabelIsItsPlainTextConverted) {
  const text::PersianChar shaper;
  size_t checked = 0;
  for (const char* folder : {KUCHEH_ASSETS_DIR "/scenes", KUCHEH_ASSETS_DIR "/templates", KUCHEH_ASSETS_DIR "/story",
                             KUCHEH_ASSETS_DIR "/DataBases",
                             KUCHEH_TEST_DATA_DIR "/render/assets/scenes"}) {
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      std::stringstream content;
      content << in.rdbuf();
      std::string error;
      const auto scene = platform::Json::Parse(content.str(), &error);
      ASSERT_TRUE(scene) << entry.path() << ": " << error;
      const platform::Json* comment = scene->Find("comment");
      if (!comment || !comment->IsObject()) continue;
      std::set<std::string> stored;
      CollectStrings(*scene, stored);
      for (const auto& [heading, plainTexts] : comment->AsObject()) {
        if (heading.rfind("plain texts", 0) != 0 || !plainTexts.IsObject()) continue;
        for (const auto& [where, plain] : plainTexts.AsObject()) {
          ASSERT_TRUE(plain.IsString()) << entry.path() << ": " << where;
          const std::string shown = shaper.DisplayPersianText(std::string_view(plain.AsString()));
          EXPECT_TRUE(stored.count(shown)) << entry.path().filename() << ", " << where << ": no stored text is \""
                                           << shown << "\" (kucheh text shape -- \"" << plain.AsString() << "\")";
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
