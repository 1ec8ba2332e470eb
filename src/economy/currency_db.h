#pragma once

// The shop's packs, authored in the data asset "DataBases/CurrencyDB": coin packs, gem packs,
// chests, special packs and the welcome offer.
//
// A pack is paid in what its `BuyWithCurrency` names before anything is granted: `Coin` and
// `Gem` packs charge that currency (a short balance opens the shop on the tab that sells it),
// `Direct` packs are paid through the app store (platform/store), which the desktop does not
// have. What is granted: a coin pack's `Amount` in coins, a gem pack's in gems; a chest and the
// welcome offer grant their `OtherAmounts`, [0] gems and [1] coins. The charge and the grant are
// one stored change: a save that refuses it keeps neither.
//
// A special pack grants its `Amount` in coins and hires the offline worker `OtherAmounts`[0]
// (economy/offline_worker.h), paid as its `BuyWithCurrency` names, in the same one change.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/currency_type.h"
#include "platform/field_codec.h"
#include "platform/type_registry.h"
#include "platform/json.h"
#include "platform/load_context.h"

namespace economy {

struct CurrencyDB {
  struct CurrencyBuyPack {
    std::string Name;
    std::string FarsiName;  // display form; chests show it instead of an amount
    int32_t Amount = 0;
    CurrencyType BuyWithCurrency = CurrencyType::Coin;
    int32_t Price = 0;
    std::vector<int32_t> OtherAmounts;

    int32_t OtherAmount(size_t i) const { return i < OtherAmounts.size() ? OtherAmounts[i] : 0; }

    static void Describe(platform::FieldList<CurrencyBuyPack>& f) {
      f.Field("Name", &CurrencyBuyPack::Name);
      f.Field("FarsiName", &CurrencyBuyPack::FarsiName);
      f.Field("Amount", &CurrencyBuyPack::Amount);
      f.Field("BuyWithCurrency", &CurrencyBuyPack::BuyWithCurrency);
      f.Field("Price", &CurrencyBuyPack::Price);
      f.Field("OtherAmounts", &CurrencyBuyPack::OtherAmounts);
    }
  };

  // The lists, in the numbering `Buy` and the shop's items use.
  enum List : int32_t { kCoinPacks = 0, kGemPacks = 1, kChests = 2, kSpecialPacks = 3 };

  std::vector<CurrencyBuyPack> CoinPacks;
  std::vector<CurrencyBuyPack> GemPacks;
  std::vector<CurrencyBuyPack> Chests;
  std::vector<CurrencyBuyPack> SpecialPacks;
  CurrencyBuyPack FirstSpecialOffer;

  static void Describe(platform::FieldList<CurrencyDB>& f) {
    f.Field("CoinPacks", &CurrencyDB::CoinPacks);
    f.Field("GemPacks", &CurrencyDB::GemPacks);
    f.Field("Chests", &CurrencyDB::Chests);
    f.Field("SpecialPacks", &CurrencyDB::SpecialPacks);
    f.Field("FirstSpecialOffer", &CurrencyDB::FirstSpecialOffer);
  }

  static constexpr const char* kPath = "DataBases/CurrencyDB";
  static constexpr const char* kWellcomeOfferDoneKey = "WellcomeOfferDone";

  // The asset as the current world's content has it; nothing (and a log line) when it is
  // missing or broken.
  static std::optional<CurrencyDB> Instance();
  // Reads an asset; every fault is recorded in `ctx`, and the checks below are applied.
  static std::optional<CurrencyDB> Read(const platform::Json& json, platform::LoadContext& ctx);

  // The pack `index` of list `type`, or null.
  const std::vector<CurrencyBuyPack>* PackList(int32_t type) const;
  const CurrencyBuyPack* Pack(int32_t type, int32_t index) const;

  // Pays for and grants pack `index` of list `type` (0 coin packs, 1 gem packs, 2 chests,
  // 3 special packs); `result` hears whether it was bought. Another type does nothing and never
  // calls `result`.
  static void Buy(int32_t type, int32_t index, std::function<void(bool)> result);
  // The welcome offer, once: false when it was taken already or could not be paid or kept.
  static void OnClickBuyWellcomeOffer(const std::string& cart, std::function<void(bool)> result);
  static bool WellcomeOfferDone();

  // A currency loop through the packs never gains: there is a worth of a gem in coins at which
  // no pack gives more than it costs. The range of such worths, [low, high] coins a gem; empty
  // (low > high) when some round trip gains.
  struct GemWorth {
    double low = 0;
    double high = 0;
    bool empty() const { return low > high; }
  };
  GemWorth NoGainGemWorth() const;
};

}  // namespace economy
