#pragma once

// Tests that read JSON the game wrote: a text that is not JSON fails the test, naming the fault.

#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"

namespace testsupport {

inline platform::Json ParseJson(const std::string& text) {
  std::string error;
  auto json = platform::Json::Parse(text, &error);
  EXPECT_TRUE(json.has_value()) << error << " in " << text;
  return json ? *json : platform::Json();
}

}  // namespace testsupport
