#include "economy/currency_db.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/settings_access.h"
#include "core/data_asset.h"
#include "core/user_data.h"
#include "economy/coin_system.h"
#include "economy/offline_worker.h"
#include "platform/content_check.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store/store_purchases.h"
#include "platform/world.h"

namespace economy {

namespace {

using BuyPack = CurrencyDB::CurrencyBuyPack;

void CheckPack(const BuyPack& pack, const std::string& where, bool chestLike, platform::LoadContext& ctx) {
  if (pack.Amount < 0) ctx.FailAt(where + ".Amount", "must not be below 0");
  if (pack.Price < 0) ctx.FailAt(where + ".Price", "must not be below 0");
  for (size_t i = 0; i < pack.OtherAmounts.size(); ++i) {
    if (pack.OtherAmounts[i] < 0) ctx.FailAt(where + ".OtherAmounts[" + std::to_string(i) + "]", "must not be below 0");
  }
  if (chestLike && pack.OtherAmounts.size() != 2) {
    ctx.FailAt(where + ".OtherAmounts", "needs two amounts: [0] the gems and [1] the coins it grants");
  }
  if (pack.BuyWithCurrency == CurrencyType::Direct && pack.Name.empty()) {
    ctx.FailAt(where + ".Name", "a pack paid through the store needs a name (its product in the store)");
  }
}

// What a pack gives, as coins and gems.
struct Grant {
  int64_t coins = 0;
  int64_t gems = 0;
};

Grant GrantOf(int32_t type, const BuyPack& pack) {
  switch (type) {
    case CurrencyDB::kCoinPacks: return {pack.Amount, 0};
    case CurrencyDB::kGemPacks: return {0, pack.Amount};
    default: return {pack.OtherAmount(1), pack.OtherAmount(0)};
  }
}

}  // namespace

std::optional<CurrencyDB> CurrencyDB::Read(const platform::Json& json, platform::LoadContext& ctx) {
  CurrencyDB db;
  if (!platform::FieldCodec<CurrencyDB>::Read(core::WithoutComment(json), db, ctx)) return std::nullopt;
  const std::pair<const std::vector<BuyPack>*, const char*> lists[] = {
      {&db.CoinPacks, "CoinPacks"}, {&db.GemPacks, "GemPacks"}, {&db.Chests, "Chests"}, {&db.SpecialPacks, "SpecialPacks"}};
  std::set<std::string> names;
  for (const auto& [list, name] : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      const BuyPack& pack = (*list)[i];
      const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
      CheckPack(pack, where, list == &db.Chests, ctx);
      if (list == &db.SpecialPacks && pack.OtherAmounts.size() != 1) {
        ctx.FailAt(where + ".OtherAmounts", "needs one number: [0] the offline worker it hires");
      }
      if (!pack.Name.empty() && !names.insert(pack.Name).second) ctx.FailAt(where + ".Name", "\"" + pack.Name + "\" names two packs");
    }
  }
  CheckPack(db.FirstSpecialOffer, "FirstSpecialOffer", true, ctx);
  const GemWorth worth = db.NoGainGemWorth();
  if (worth.empty() || worth.high <= 0) {
    ctx.Fail("a round trip through the packs gains currency: no worth of a gem in coins makes every pack cost at "
             "least what it gives");
  }
  if (ctx.failed()) return std::nullopt;
  return db;
}

std::optional<CurrencyDB> CurrencyDB::Instance() {
  platform::World* world = platform::World::Current();
  if (!world) return std::nullopt;
  std::string error;
  const platform::Json* json = world->resources().Data(kPath, &error);
  if (!json) {
    platform::Log("CurrencyDB: " + error);
    return std::nullopt;
  }
  platform::LoadContext ctx(std::string(kPath) + ".json");
  std::optional<CurrencyDB> db = Read(*json, ctx);
  if (!db) platform::Log("CurrencyDB: " + ctx.JoinedErrors());
  return db;
}

const std::vector<BuyPack>* CurrencyDB::PackList(int32_t type) const {
  switch (type) {
    case kCoinPacks: return &CoinPacks;
    case kGemPacks: return &GemPacks;
    case kChests: return &Chests;
    case kSpecialPacks: return &SpecialPacks;
    default: return nullptr;
  }
}

const CurrencyDB::CurrencyBuyPack* CurrencyDB::Pack(int32_t type, int32_t index) const {
  const std::vector<CurrencyBuyPack>* list = PackList(type);
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
  return &(*list)[static_cast<size_t>(index)];
}

CurrencyDB::GemWorth CurrencyDB::NoGainGemWorth() const {
  // At a worth of v coins a gem, a pack bought with coins and gems costs pc + v·pg and gives
  // gc + v·gg; it gains nothing while (gc − pc) + v·(gg − pg) ≤ 0. Any round trip is a sum of
  // packs, so if one v > 0 holds for every pack, no trip ends with more of one currency and no
  // less of the other. Packs paid through the store and the one-time welcome offer are no loop.
  GemWorth worth{0, std::numeric_limits<double>::infinity()};
  for (int32_t type : {kCoinPacks, kGemPacks, kChests}) {
    for (const CurrencyBuyPack& pack : *PackList(type)) {
      if (pack.BuyWithCurrency == CurrencyType::Direct) continue;
      const Grant grant = GrantOf(type, pack);
      const double a = static_cast<double>(grant.coins - (pack.BuyWithCurrency == CurrencyType::Coin ? pack.Price : 0));
      const double b = static_cast<double>(grant.gems - (pack.BuyWithCurrency == CurrencyType::Gem ? pack.Price : 0));
      if (b > 0) {
        worth.high = std::min(worth.high, -a / b);
      } else if (b < 0) {
        worth.low = std::max(worth.low, a / -b);
      } else if (a > 0) {
        // Gains coins outright, whatever a gem is worth.
        return {std::numeric_limits<double>::infinity(), 0};
      }
    }
  }
  return worth;
}

bool CurrencyDB::WellcomeOfferDone() { return core::UserData::GetBool(kWellcomeOfferDoneKey, false); }

namespace {

// Grants what the pack gives; inside the purchase's transaction.
void GrantPack(CoinSystem& coins, int32_t type, const BuyPack& pack) {
  const Grant grant = GrantOf(type, pack);
  if (grant.gems > 0) coins.AddGem(static_cast<int32_t>(grant.gems));
  if (grant.coins > 0) coins.AddCoin(static_cast<int32_t>(grant.coins), false);
}

// Pays `pack` as it names and, once paid, runs `grant`; the charge, the grant and whatever
// `grant` writes are one stored change. `result` hears whether it was bought and kept.
void PayAndGrant(const BuyPack& pack, std::function<void()> grant, std::function<void(bool)> result) {
  CoinSystem* coins = CoinSystem::Instance();
  if (!coins) {
    platform::Log("CurrencyDB: no coin system; \"" + pack.Name + "\" is not sold");
    if (result) result(false);
    return;
  }
  if (pack.BuyWithCurrency == CurrencyType::Direct) {
    // The store answers when it will; the grant is one stored change of its own then.
    platform::Purchases().Buy(pack.Name, [grant = std::move(grant), result = std::move(result)](bool paid) {
      if (!paid) {
        if (result) result(false);
        return;
      }
      auto change = core::settings::Transaction();
      grant();
      const bool kept = change.Commit();
      if (!kept) platform::Log("CurrencyDB: a paid pack could not be saved");
      if (result) result(kept);
    });
    return;
  }
  auto change = core::settings::Transaction();
  bool paid = pack.Price <= 0;
  if (!paid) {
    auto heard = [&paid](bool ok) { paid = ok; };
    if (pack.BuyWithCurrency == CurrencyType::Gem) {
      coins->UseGem(pack.Price, true, heard);
    } else {
      coins->UseCoin(pack.Price, true, heard);
    }
  }
  if (!paid) {
    change.Rollback();
    if (result) result(false);
    return;
  }
  grant();
  if (!change.Commit()) {
    platform::Log("CurrencyDB: the purchase of \"" + pack.Name + "\" could not be saved; nothing was charged");
    if (result) result(false);
    return;
  }
  if (result) result(true);
}

}  // namespace

void CurrencyDB::Buy(int32_t type, int32_t index, std::function<void(bool)> result) {
  if (type < kCoinPacks || type > kSpecialPacks) return;
  const std::optional<CurrencyDB> db = Instance();
  const CurrencyBuyPack* found = db ? db->Pack(type, index) : nullptr;
  if (!found) {
    platform::Log("CurrencyDB: no pack " + std::to_string(index) + " in list " + std::to_string(type) + " to sell");
    if (result) result(false);
    return;
  }
  const CurrencyBuyPack pack = *found;
  if (type == kSpecialPacks) {
    // The coins and the hired worker, in the purchase's one stored change.
    PayAndGrant(pack, [pack] {
      if (CoinSystem* coins = CoinSystem::Instance(); coins && pack.Amount > 0) coins->AddCoin(pack.Amount, false);
      if (OfflineWorker* worker = OfflineWorker::Instance()) {
        worker->OnSuccesfullBuy(pack.OtherAmount(0));
      } else {
        platform::Log("CurrencyDB: no offline worker to hire for \"" + pack.Name + "\"");
      }
    }, std::move(result));
    return;
  }
  PayAndGrant(pack, [type, pack] {
    if (CoinSystem* coins = CoinSystem::Instance()) GrantPack(*coins, type, pack);
  }, std::move(result));
}

void CurrencyDB::OnClickBuyWellcomeOffer(const std::string&, std::function<void(bool)> result) {
  const std::optional<CurrencyDB> db = Instance();
  if (!db || WellcomeOfferDone()) {
    if (result) result(false);
    return;
  }
  const CurrencyBuyPack offer = db->FirstSpecialOffer;
  PayAndGrant(offer, [offer] {
    // Asked twice before the store answered the first: the second grants nothing.
    if (WellcomeOfferDone()) return;
    if (CoinSystem* coins = CoinSystem::Instance()) GrantPack(*coins, kChests, offer);
    core::UserData::SetBool(kWellcomeOfferDoneKey, true);
  }, std::move(result));
}

KUCHEH_CONTENT_KIND(CurrencyDB, 80, {"DataBases/CurrencyDB.json"}, core::CheckDataAsset<CurrencyDB>);

}  // namespace economy
