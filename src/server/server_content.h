#pragma once

// What kucheh-server serves, read from its data folder at every request, so an operator's edit
// counts from the next answer on:
//   remote_config.json     {"CServer": "KUCHEH", "ForceUV": "", ...}: texts, numbers or true/false
//   titles/<TitleId>.json  {"titleData": {"DiscountPrice": "0.8", "Nowruz": "1", ...}}
// A title id is letters, digits, "-" and "_" (at most 64), so it can never name another file.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace server {

using TextMap = std::map<std::string, std::string>;

class ServerContent {
 public:
  explicit ServerContent(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The remote configuration; empty when the file is absent, nothing (with `error`) when broken.
  std::optional<TextMap> RemoteConfig(std::string* error) const;
  // The title's data; nothing with `error` when the title is unknown or its file is broken.
  std::optional<TextMap> TitleData(const std::string& titleId, std::string* error) const;
  bool HasTitle(const std::string& titleId) const;

  static bool IsTitleId(const std::string& text);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// A JSON object of texts, numbers or true/false as texts; nothing with `error` otherwise.
std::optional<TextMap> ReadTextMap(const std::string& text, const std::string& what, std::string* error);

}  // namespace server
