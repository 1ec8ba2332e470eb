/*
 * Turns JSON files of the data folder into flat text maps, holding nothing between calls but the
 * folder's path. A load goes through reading, parsing and conversion, and the first stage to fail
 * writes `error` and returns nothing. Success leaves `error` untouched, so a caller must test the
 * returned optional, not the string.
 */
#include "server/server_content.h"

#include <system_error>

#include "platform/json.h"
#include "platform/json_texts.h"
#include "server/data_file.h"

namespace server {

namespace {

// An empty fault key means the value as a whole was not an object; otherwise the key names the
// entry at fault. A list under "Nowruz" thus gives: what + ": "Nowruz" must be text, ...".
std::optional<TextMap> ToTextMap(const platform::Json& json, const std::string& what, std::string* error) {
  platform::JsonTextsFault fault;
  auto texts = platform::ReadJsonTexts<TextMap>(json, &fault);
  if (!texts) {
    const std::string found = platform::Json::KindName(fault.found);
    *error = fault.key.empty() ? what + ": expected an object of texts, found " + found
                               : what + ": \"" + fault.key + "\" must be text, a number or true/false, found " + found;
  }
  return texts;
}

}  // namespace

std::optional<TextMap> ReadTextMap(const std::string& text, const std::string& what, std::string* error) {
  std::string parseError;
  auto json = platform::Json::Parse(text, &parseError);
  if (!json) {
    *error = what + ": " + parseError;
    return std::nullopt;
  }
  return ToTextMap(*json, what, error);
}

bool ServerContent::IsTitleId(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<TextMap> ServerContent::RemoteConfig(std::string* error) const {
  const auto path = folder_ / "remote_config.json";
  const DataFile file = ReadDataFile(path);
  if (file.absent()) return TextMap{};
  if (!file.read()) {
    *error = file.error;
    return std::nullopt;
  }
  return ReadTextMap(file.text, path.string(), error);
}

// The id is checked before it is joined into a path, and the error_code overload turns a file
// system failure into false instead of an exception. The content is not parsed, so TitleData can
// still fail for a title this accepts.
bool ServerContent::HasTitle(const std::string& titleId) const {
  std::error_code ec;
  return IsTitleId(titleId) && std::filesystem::is_regular_file(folder_ / "titles" / (titleId + ".json"), ec);
}

std::optional<TextMap> ServerContent::TitleData(const std::string& titleId, std::string* error) const {
  // A malformed id and a missing file share this message, so a caller cannot tell them apart by
  // it.
  const std::string unknown = "unknown title \"" + titleId + "\"";
  if (!IsTitleId(titleId)) {
    *error = unknown;
    return std::nullopt;
  }
  const auto path = folder_ / "titles" / (titleId + ".json");
  const DataFile file = ReadDataFile(path);
  if (!file.read()) {
    *error = file.absent() ? unknown : file.error;
    return std::nullopt;
  }
  std::string parseError;
  auto json = platform::Json::Parse(file.text, &parseError);
  // Two failures meet here: text that does not parse reports the parser's message, while valid
  // JSON such as [1] reports "expected an object". Find below therefore runs on an object.
  if (!json || !json->IsObject()) {
    *error = path.string() + ": " + (json ? std::string("expected an object") : parseError);
    return std::nullopt;
  }
  const platform::Json* data = json->Find("titleData");
  // A title without this member is still a known title, so it yields an empty map rather than an
  // error.
  if (!data) return TextMap{};
  return ToTextMap(*data, path.string() + " titleData", error);
}

}  // namespace server
