/*
 * Stores a keyed hash beside the coin balance, so that a balance changed without going through
 * Write can be noticed. The key comes from a secret file next to the save; without it the balance
 * still reads and writes, but no check is kept. VerifyAtStart must run before Write or Refresh,
 * because either would store a matching check for whatever balance is there.
 */
#include "economy/coin_check.h"

#include <algorithm>
#include <cstdio>

#include "core/user_data.h"
#include "platform/settings/secret_file.h"
#include "platform/settings/settings_store.h"

namespace economy {

namespace {
constexpr const char* kCheckSuffix = "Check";
}

// "saves/game.json" gives "saves/game.coinkey"; a bare "game.json" has no parent folder and gives
// "./game.coinkey".
std::filesystem::path CoinCheck::KeyFileFor(const std::filesystem::path& savePath) {
  const auto folder = savePath.has_parent_path() ? savePath.parent_path() : std::filesystem::path(".");
  return folder / (savePath.stem().string() + ".coinkey");
}

CoinCheck::CoinCheck(platform::SettingsStore& store, std::string balanceKey, int32_t startBalance)
    : store_(store), balanceKey_(std::move(balanceKey)), startBalance_(startBalance) {
  const auto file = KeyFileFor(store.Path());
  std::string error;
  const auto secret = platform::LoadOrMakeSecret(file, HashKey{}.size(), &error);
  if (!secret) {
    problem_ = error;
    return;
  }
  HashKey key{};
  std::copy(secret->bytes.begin(), secret->bytes.end(), key.begin());
  key_ = key;
  keyMadeNow_ = secret->madeNow;
}

std::string CoinCheck::BalanceKey() const { return core::UserData::EffectiveKeyIn(store_, balanceKey_); }
std::string CoinCheck::CheckKey() const { return core::UserData::EffectiveKeyIn(store_, balanceKey_ + kCheckSuffix); }

// Needs `key_` to be set, which Refresh and VerifyAtStart test first. The full balance key is part
// of the hashed text, so a check made under one user name does not fit the same balance under
// another.
std::string CoinCheck::ValueFor(int32_t balance) const {
  // Sixteen hex digits for the 64-bit value, plus the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(KeyedHash(*key_, BalanceKey() + "=" + std::to_string(balance))));
  return text;
}

int32_t CoinCheck::Read() const { return store_.GetInt(BalanceKey(), startBalance_); }

void CoinCheck::Write(int32_t balance) {
  store_.SetInt(BalanceKey(), balance);
  Refresh();
}

void CoinCheck::Refresh() {
  if (key_) store_.SetString(CheckKey(), ValueFor(Read()));
}

CoinCheck::Verdict CoinCheck::VerifyAtStart() {
  if (!key_) return Verdict::Unchecked;
  const std::string check = CheckKey();
  if (store_.HasKey(check)) {
    // A check that does not match leaves this branch and falls through to the mending below.
    if (store_.GetString(check, "") == ValueFor(Read())) return Verdict::Sound;
  } else if (!store_.HasKey(BalanceKey()) || keyMadeNow_) {
    // Reached with no check stored, when there is no balance yet or the key is new and cannot have
    // made one. Without a stored balance, Read gives the start balance and the check covers that.
    Refresh();
    return Verdict::Initialised;
  }
  // Mending never raises the balance: with a start balance of 100, a stored 5000 becomes 100 and a
  // stored 40 stays 40. Write also renews the check, so the next start finds the pair matching.
  Write(std::min(Read(), startBalance_));
  return Verdict::Mended;
}

const char* VerdictName(CoinCheck::Verdict verdict) {
  switch (verdict) {
    case CoinCheck::Verdict::Sound: return "sound";
    case CoinCheck::Verdict::Initialised: return "initialised";
    case CoinCheck::Verdict::Mended: return "mended";
    case CoinCheck::Verdict::Unchecked: return "unchecked";
  }
  return "unknown";
}

}  // namespace economy
