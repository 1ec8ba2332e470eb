// Plain settings read from JSON: texts stay, numbers and true/false become their written text,
// and anything else stops the read with the key and kind it met, so each reader can say so.

#include "platform/json_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using platform::Json;
using platform::JsonTextsFault;
using Texts = std::map<std::string, std::string>;

Json Parse(const std::string& text) {
  std::string error;
  auto json = Json::Parse(text, &error);
  EXPECT_TRUE(json) << error;
  return json ? *json : Json();
}

TEST(JsonTexts, TextsNumbersAndTruthValuesAreReadAsWritten) {
  JsonTextsFault fault;
  auto texts = platform::ReadJsonTexts<Texts>(Parse(R"({"Price": "0.8", "Count": 3, "Rate": 0.25, "On": true})"), &fault);
  ASSERT_TRUE(texts);
  EXPECT_EQ(*texts, (Texts{{"Price", "0.8"}, {"Count", "3"}, {"Rate", "0.25"}, {"On", "true"}}));
  ASSERT_TRUE(platform::ReadJsonTexts<Texts>(Parse("{}"), &fault));
}

TEST(JsonTexts, AnythingElseNamesWhereAndWhatWasFound) {
  struct Case {
    const char* json;
    const char* key;
    Json::Kind found;
  };
  for (const Case& c : {Case{R"(["a"])", "", Json::Kind::Array}, Case{"\"text\"", "", Json::Kind::String},
                        Case{R"({"A": "1", "B": null})", "B", Json::Kind::Null},
                        Case{R"({"A": {"x": 1}})", "A", Json::Kind::Object},
                        Case{R"({"A": [1]})", "A", Json::Kind::Array}}) {
    JsonTextsFault fault;
    EXPECT_FALSE(platform::ReadJsonTexts<Texts>(Parse(c.json), &fault)) << c.json;
    EXPECT_EQ(fault.key, c.key) << c.json;
    EXPECT_EQ(fault.found, c.found) << c.json;
  }
}

}  // namespace
