#pragma once

// What kucheh-server serves, as the operator writes it in the server's data folder:
//   remote_config.json     {"CServer": "KUCHEH", "ForceUV": "", ...}: texts, numbers or true/false
//   titles/<TitleId>.json  {"titleData": {"DiscountPrice": "0.8", "Nowruz": "1", ...}}
//   gifts.json             the gift codes (gift_catalogue.h)
//   promote/eGames.xml     the promotion catalogue, served as it is
// A title id is letters, digits, "-" and "_" (at most 64), so it can never name another file.
// The files are read into the server's records (stored_content.h), from which every server
// process serves them; the posters in promote/posters/ are the build's art and are served from
// the folder.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "server/gift_catalogue.h"

namespace server {

using TextMap = std::map<std::string, std::string>;

// The content files by their path in the data folder ("titles/KUCHEH.json"), each text as
// written.
using ContentFiles = std::map<std::string, std::string>;

struct ServerContent {
  TextMap remoteConfig;                   // empty when there is none
  std::map<std::string, TextMap> titles;  // by title id
  GiftCatalogue gifts;                    // empty when there are none
  std::optional<std::string> promotionCatalogue;
};

// The content files of a data folder; nothing with `error` (naming the file) when one that is
// there cannot be read, or the titles folder holds a file that names no title.
std::optional<ContentFiles> ReadContentFolder(const std::filesystem::path& folder, std::string* error);
// The content of `files`; nothing with `error` (naming the file and what is wrong in it) when
// any of them is broken, so a broken file is never served in part.
std::optional<ServerContent> ReadServerContent(const ContentFiles& files, std::string* error);

bool IsTitleId(const std::string& text);

// A JSON object of texts, numbers or true/false as texts; nothing with `error` otherwise.
std::optional<TextMap> ReadTextMap(const std::string& text, const std::string& what, std::string* error);

inline constexpr const char* kRemoteConfigFile = "remote_config.json";
inline constexpr const char* kGiftCatalogueFile = "gifts.json";
inline constexpr const char* kPromotionCatalogueFile = "promote/eGames.xml";

}  // namespace server
