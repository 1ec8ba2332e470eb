#pragma once

// The economy's data assets may carry a "comment" beside their fields (the plain texts of their
// Persian names, for the writers), which is not a field of the record.

#include "platform/json.h"

namespace economy {

inline platform::Json WithoutComment(const platform::Json& json) {
  if (!json.IsObject()) return json;
  platform::Json::Members members;
  for (const auto& [key, value] : json.AsObject()) {
    if (key != "comment") members.emplace_back(key, value);
  }
  return platform::Json(std::move(members));
}

}  // namespace economy
