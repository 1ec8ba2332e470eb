#pragma once

// Data assets (the economy's, the house adverts) may carry a "comment" beside their fields (the plain texts of their
// Persian names, for the writers), which is not a field of the record.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/content_check.h"
#include "platform/json.h"
#include "platform/load_context.h"
#include "platform/resources.h"

namespace core {

inline platform::Json WithoutComment(const platform::Json& json) {
  if (!json.IsObject()) return json;
  platform::Json::Members members;
  for (const auto& [key, value] : json.AsObject()) {
    if (key != "comment") members.emplace_back(key, value);
  }
  return platform::Json(std::move(members));
}

// `kucheh validate`'s check of a data asset `DB` (its `kPath` and `Read`): absent is fine, a file
// that is not JSON or does not read as `DB` is listed, problem by problem.
template <typename DB>
void CheckDataAsset(platform::ContentCheck& check) {
  const auto file = check.assets() / (std::string(DB::kPath) + ".json");
  if (!std::filesystem::exists(file)) return;
  check.Checked();
  std::string error;
  const std::optional<platform::Json> json = platform::Resources::ReadJsonFile(file, &error);
  if (!json) {
    check.Problem(error);
    return;
  }
  platform::LoadContext ctx(std::string(DB::kPath) + ".json");
  DB::Read(*json, ctx);
  check.Problems(ctx);
}

}  // namespace core
