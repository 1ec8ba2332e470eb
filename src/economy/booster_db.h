#pragma once

// Boosters, authored in the data asset "DataBases/BoosterDB", each with a count kept in the save
// ("Booster-<Name>-Count"). Nothing in the game uses a booster yet, so the shop sells none; the
// counts are there for the part of the game that will.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/field_codec.h"
#include "platform/type_registry.h"
#include "platform/json.h"
#include "platform/load_context.h"

namespace economy {

enum class BoosterType : int32_t { DoubleCoin = 0, ExtraPatience = 1, ShowItemsInfo = 2 };

struct BoosterDB {
  struct Booster {
    std::string Name;  // the name of its Type
    BoosterType Type = BoosterType::DoubleCoin;
    int32_t Value = 0;
    bool ShowValue = false;
    std::string Icon;
    std::string InfoLine1;
    std::string InfoLine2;

    static void Describe(platform::FieldList<Booster>& f) {
      f.Field("Name", &Booster::Name);
      f.Field("Type", &Booster::Type);
      f.Field("Value", &Booster::Value);
      f.Field("ShowValue", &Booster::ShowValue);
      f.Field("Icon", &Booster::Icon);
      f.Field("InfoLine1", &Booster::InfoLine1);
      f.Field("InfoLine2", &Booster::InfoLine2);
    }
  };

  std::vector<Booster> Boosters;

  static void Describe(platform::FieldList<BoosterDB>& f) { f.Field("Boosters", &BoosterDB::Boosters); }

  static constexpr const char* kPath = "DataBases/BoosterDB";

  static std::optional<BoosterDB> Instance();
  static std::optional<BoosterDB> Read(const platform::Json& json, platform::LoadContext& ctx);

  // The first booster of `type`, or null.
  const Booster* GetBooster(BoosterType type) const;
  // Takes one booster of `type`: false when there is none of that type or its count is below 1.
  bool UseBooster(BoosterType type) const;

  static std::string CountKey(const Booster& booster) { return "Booster-" + booster.Name + "-Count"; }
  static int32_t Count(const Booster& booster);
  // Every booster's name with its stored count, as the report shows them.
  platform::Json Counts() const;
};

}  // namespace economy

namespace platform {
template <>
struct EnumNames<economy::BoosterType> {
  static std::span<const char* const> Get() {
    static constexpr const char* kNames[] = {"DoubleCoin", "ExtraPatience", "ShowItemsInfo"};
    return kNames;
  }
};
}  // namespace platform
