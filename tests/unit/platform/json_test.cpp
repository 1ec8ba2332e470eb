// The JSON value against hostile text: nesting deep enough to exhaust the stack is refused with
// a clear error, while everything up to the limit still reads, writes and compares.

#include "platform/json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Json;

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// `levels` arrays or objects inside one another, closed properly.
std::string Nested(int levels, bool objects) {
  // Nested(2, true) gives {"a":{"a":1}} and Nested(2, false) gives [[]]. The innermost object
  // needs the 1 because a key must have a value, while an innermost array may stay empty. No
  // spaces are written, so the text can be compared directly with what Dump() returns.
  return objects ? Repeated("{\"a\":", levels) + "1" + Repeated("}", levels) : Repeated("[", levels) + Repeated("]", levels);
}

TEST(Json, NestingBeyondTheLimitIsRefusedWithItsPosition) {
  struct Case {
    const char* what;
    std::string text;
    const char* at;
  };
  // The position named is that of the first bracket past the limit, the 513th. An array level
  // takes one character, which puts it at column 513; an object level takes the five characters
  // {"a": and so the 513th brace stands at 512 * 5 + 1 = 2561.
  const Case cases[] = {
      {"arrays", Nested(50000, false), "line 1, column 513:"},
      {"objects", Nested(50000, true), "line 1, column 2561:"},
      {"unclosed", Repeated("[", 100000), "line 1, column 513:"},
      {"one level too many", Nested(Json::kMaxNesting + 1, false), "line 1, column 513:"},
      {"on a later line", "{\"objects\": [\n" + Nested(30000, true) + "]}", "line 2, column"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Json::Parse(c.text, &error).has_value()) << c.what;
    // rfind with start 0 can match at the front and nowhere else, so the message must begin with
    // the position.
    EXPECT_EQ(error.rfind(c.at, 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find("nested more than 512 levels deep"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Json, NestingUpToTheLimitReadsWritesAndCompares) {
  for (bool objects : {false, true}) {
    const std::string text = Nested(Json::kMaxNesting, objects);
    std::string error;
    auto parsed = Json::Parse(text, &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->Dump(), text);
    Json copy = *parsed;
    EXPECT_TRUE(copy == *parsed);
  }
}

TEST(Json, BracketsInsideStringsAreNotNesting) {
  // The first string holds 20000 pairs of brackets, an escaped quote and one more bracket: 40000 +
  // 2 = 40002 characters. The key ends in an escaped backslash, so the quote after it does close
  // the key, and the 600 closing braces that follow are text too.
  const std::string text = "[\"" + Repeated("[{", 20000) + "\\\"[\", {\"k\\\\\": \"" + Repeated("}", 600) + "\"}]";
  std::string error;
  auto parsed = Json::Parse(text, &error);
  ASSERT_TRUE(parsed.has_value()) << error;
  ASSERT_EQ(parsed->AsArray().size(), 2u);
  EXPECT_EQ(parsed->AsArray()[0].AsString().size(), 40002u);
}

}  // namespace
