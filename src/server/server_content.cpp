/*
 * Turns a data folder into served content in two steps that share one map of relative path to
 * text. ReadContentFolder fills the map from disk without looking inside the files;
 * ReadServerContent then checks and parses each entry by its path. The second step never touches
 * the disk, so it works equally on texts that come from elsewhere. A failure at any step ends the
 * whole reading with an empty result and one message in `error`, which must point to a string.
 */
#include "server/server_content.h"

#include <system_error>

#include "platform/json.h"
#include "platform/json_texts.h"
#include "platform/utf8.h"
#include "server/data_file.h"

namespace server {

namespace {

// The slash belongs to the constant: it is matched as a prefix and joined with a file name to make
// a key such as "titles/KUCHEH.json".
constexpr std::string_view kTitlesFolder = "titles/";
constexpr std::string_view kJsonEnding = ".json";

std::optional<TextMap> ToTextMap(const platform::Json& json, const std::string& what, std::string* error) {
  platform::JsonTextsFault fault;
  auto texts = platform::ReadJsonTexts<TextMap>(json, &fault);
  if (!texts) {
    // An empty key means the value as a whole is no object; otherwise the key names the entry at
    // fault.
    const std::string found = platform::Json::KindName(fault.found);
    *error = fault.key.empty() ? what + ": expected an object of texts, found " + found
                               : what + ": \"" + fault.key + "\" must be text, a number or true/false, found " + found;
  }
  return texts;
}

// Only "titleData" is looked at. A file without it still yields a title, with an empty map.
std::optional<TextMap> ReadTitleData(const std::string& text, const std::string& what, std::string* error) {
  std::string parseError;
  auto json = platform::Json::Parse(text, &parseError);
  if (!json || !json->IsObject()) {
    *error = what + ": " + (json ? std::string("expected an object") : parseError);
    return std::nullopt;
  }
  const platform::Json* data = json->Find("titleData");
  if (!data) return TextMap{};
  return ToTextMap(*data, what + " titleData", error);
}

// Reads `relative` of `folder` into `files` when it is there; false with `error` when it is
// there but cannot be read.
bool Take(const std::filesystem::path& folder, const std::string& relative, ContentFiles* files, std::string* error) {
  DataFile file = ReadDataFile(folder / relative);
  // An absent file counts as success and gets no key, so ReadServerContent leaves that part of the
  // content at its default.
  if (file.absent()) return true;
  if (!file.read()) {
    *error = file.error;
    return false;
  }
  (*files)[relative] = std::move(file.text);
  return true;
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

bool IsTitleId(const std::string& text) {
  // Refusing the empty text matters to ReadContentFolder, which passes "" for a name that does not
  // end in .json.
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<ContentFiles> ReadContentFolder(const std::filesystem::path& folder, std::string* error) {
  ContentFiles files;
  for (const char* relative : {kRemoteConfigFile, kGiftCatalogueFile, kPromotionCatalogueFile}) {
    if (!Take(folder, relative, &files, error)) return std::nullopt;
  }
  std::error_code ec;
  const auto titles = folder / kTitlesFolder;
  if (!std::filesystem::exists(titles, ec)) return files;
  std::filesystem::directory_iterator entries(titles, ec);
  if (ec) {
    *error = titles.string() + ": cannot be read";
    return std::nullopt;
  }
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    // The strict comparison keeps a file named just ".json" from counting: it would leave no id.
    const bool json = name.size() > kJsonEnding.size() && name.ends_with(kJsonEnding);
    const std::string id = json ? name.substr(0, name.size() - kJsonEnding.size()) : "";
    if (!IsTitleId(id)) {
      // Left out without a word, it would be a title the operator believes served.
      *error = entry.path().string() + ": a title's file is <TitleId>.json, its id letters, digits, - or _";
      return std::nullopt;
    }
    if (!Take(folder, std::string(kTitlesFolder) + name, &files, error)) return std::nullopt;
  }
  return files;
}

std::optional<ServerContent> ReadServerContent(const ContentFiles& files, std::string* error) {
  ServerContent content;
  for (const auto& [path, text] : files) {
    // Both databases keep text: what is not UTF-8 is refused here alike.
    if (!platform::IsValidUtf8(text)) {
      *error = path + ": is not UTF-8 text";
      return std::nullopt;
    }
    if (path == kRemoteConfigFile) {
      auto config = ReadTextMap(text, path, error);
      if (!config) return std::nullopt;
      content.remoteConfig = std::move(*config);
    } else if (path == kGiftCatalogueFile) {
      auto gifts = ReadGiftCatalogue(text, path, error);
      if (!gifts) return std::nullopt;
      content.gifts = std::move(*gifts);
    } else if (path == kPromotionCatalogueFile) {
      content.promotionCatalogue = text;
    } else if (path.starts_with(kTitlesFolder) && path.ends_with(kJsonEnding)) {
      // For "titles/KUCHEH.json", 18 characters less 7 and 5 leaves the 6 of "KUCHEH". The prefix
      // and the ending cannot overlap, so the count never falls below zero; "titles/.json" gives 0
      // and an empty id.
      const std::string id = path.substr(kTitlesFolder.size(), path.size() - kTitlesFolder.size() - kJsonEnding.size());
      // A deeper path such as "titles/a/b.json" gets this far, but its id "a/b" holds a slash and
      // is refused.
      if (!IsTitleId(id)) {
        *error = path + ": names no title";
        return std::nullopt;
      }
      auto data = ReadTitleData(text, path, error);
      if (!data) return std::nullopt;
      content.titles[id] = std::move(*data);
    } else {
      *error = path + ": is no content file of the server";
      return std::nullopt;
    }
  }
  return content;
}

}  // namespace server
