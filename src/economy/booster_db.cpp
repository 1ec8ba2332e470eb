/*
 * Loads the booster list from its data asset and keeps the counts apart from it, in the save
 * through core::UserData. Instance fetches the JSON and Read decodes and checks it, so a list that
 * reaches a caller has names that match their types. The lookups then work on that list, while the
 * counts are read from the save at each call.
 */
#include "economy/booster_db.h"

#include <filesystem>

#include "core/user_data.h"
#include "core/data_asset.h"
#include "platform/content_check.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace economy {

// Decodes the fields first, then compares each name with its type. A mismatch does not end the
// loop, so one load reports every wrong name; the list is refused after it.
std::optional<BoosterDB> BoosterDB::Read(const platform::Json& json, platform::LoadContext& ctx) {
  BoosterDB db;
  if (!platform::FieldCodec<BoosterDB>::Read(core::WithoutComment(json), db, ctx)) return std::nullopt;
  for (size_t i = 0; i < db.Boosters.size(); ++i) {
    const Booster& booster = db.Boosters[i];
    // The enum's integer is the index, so EnumNames must list the names in the order of the
    // values: ShowItemsInfo is 2 and takes the third name.
    const char* typeName = platform::EnumNames<BoosterType>::Get()[static_cast<size_t>(booster.Type)];
    // The count's key is made of the name: a booster named otherwise would count under a key
    // nothing else looks for.
    if (booster.Name != typeName) {
      ctx.FailAt("Boosters[" + std::to_string(i) + "].Name", "must be the name of its Type, \"" + std::string(typeName) + "\"");
    }
  }
  if (ctx.failed()) return std::nullopt;
  return db;
}

// Decodes the asset again on each call and returns the list by value. A pointer from GetBooster
// points into that list, so the caller must keep the list alive while using it.
std::optional<BoosterDB> BoosterDB::Instance() {
  platform::World* world = platform::World::Current();
  if (!world) return std::nullopt;
  std::string error;
  const platform::Json* json = world->resources().Data(kPath, &error);
  if (!json) {
    platform::Log("BoosterDB: " + error);
    return std::nullopt;
  }
  platform::LoadContext ctx(std::string(kPath) + ".json");
  std::optional<BoosterDB> db = Read(*json, ctx);
  if (!db) platform::Log("BoosterDB: " + ctx.JoinedErrors());
  return db;
}

const BoosterDB::Booster* BoosterDB::GetBooster(BoosterType type) const {
  for (const Booster& booster : Boosters) {
    if (booster.Type == type) return &booster;
  }
  return nullptr;
}

int32_t BoosterDB::Count(const Booster& booster) { return core::UserData::GetInt(CountKey(booster), 0); }

// A count of 1 is stored as 0 and answers true; the next call finds 0 and answers false. False
// also comes back when the save refuses the write, so grant the effect only on true.
bool BoosterDB::UseBooster(BoosterType type) const {
  const Booster* booster = GetBooster(type);
  if (!booster) return false;
  const int32_t count = Count(*booster);
  if (count < 1) return false;
  return core::UserData::SetInt(CountKey(*booster), count - 1);
}

platform::Json BoosterDB::Counts() const {
  platform::Json::Members counts;
  for (const Booster& booster : Boosters) counts.emplace_back(booster.Name, platform::Json(static_cast<int64_t>(Count(booster))));
  return platform::Json(std::move(counts));
}

KUCHEH_CONTENT_KIND(BoosterDB, 81, {"DataBases/BoosterDB.json"}, core::CheckDataAsset<BoosterDB>);

}  // namespace economy
