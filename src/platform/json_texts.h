#pragma once

// A JSON object of plain settings read as texts: a text stays as it is, a number or true/false
// becomes the text it is written as. The remote configuration, the backend's title data and
// the server's files of both are such objects; each says in its own words what was wrong.

#include <optional>
#include <string>

#include "platform/json.h"

namespace platform {

// What stopped a read: `key` names the first value that is no text, number or true/false, and
// is empty when the JSON is no object at all; `found` is the kind met there.
struct JsonTextsFault {
  std::string key;
  Json::Kind found = Json::Kind::Null;
};

template <typename TextMap>
std::optional<TextMap> ReadJsonTexts(const Json& json, JsonTextsFault* fault) {
  if (!json.IsObject()) {
    *fault = {"", json.kind()};
    return std::nullopt;
  }
  TextMap out;
  for (const auto& [key, value] : json.AsObject()) {
    if (value.IsString()) {
      out[key] = value.AsString();
    } else if (value.IsNumber() || value.IsBool()) {
      out[key] = value.Dump();
    } else {
      *fault = {key, value.kind()};
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace platform
