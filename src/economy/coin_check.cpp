/*
 * Keeps a keyed hash beside the stored balance and judges the pair at start. The constructor gets
 * the hash key; without one, key_ stays empty, Refresh does nothing and VerifyAtStart answers
 * Unchecked, yet balances are still read and written. Write and Refresh both build the check from
 * the balance as the store gives it back, so the balance has to be set before the check.
 */
#include "economy/coin_check.h"

#include <algorithm>
#include <cstdio>

#include "core/user_data.h"
#include "platform/settings/secret_file.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_transaction.h"

namespace economy {

namespace {
constexpr const char* kCheckSuffix = "Check";
// A check is the hash of the balance in 16 hexadecimal digits, then "@" and the key's mark.
// Checks written before the mark existed are the 16 digits alone and count as made under the
// key there is.
constexpr char kMarkSeparator = '@';

// The buffer fits the 16 digits a 64-bit value can need, plus the terminator. Shorter values get
// leading zeros: 0x2a at 8 digits gives "0000002a".
std::string Hex(uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}
}  // namespace

// "saves/settings.json" gives "saves/settings.coinkey", and a bare file name gives a key file in
// the current folder. Saves in one folder that differ only in extension share a key file.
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

// Dereferences key_, as ValueFor does, so callers must first make sure there is a key.
std::string CoinCheck::KeyMark() const { return Hex(KeyedHash(*key_, "coin check key"), 8); }

// The stored key is part of the hashed text, for example "-Coin=120", so a check copied from
// another user name's balance does not fit this one.
std::string CoinCheck::ValueFor(int32_t balance) const {
  return Hex(KeyedHash(*key_, BalanceKey() + "=" + std::to_string(balance)), 16) + kMarkSeparator + KeyMark();
}

int32_t CoinCheck::Read() const { return store_.GetInt(BalanceKey(), startBalance_); }

bool CoinCheck::Write(int32_t balance) {
  platform::SettingsTransaction change(&store_);
  store_.SetInt(BalanceKey(), balance);
  Refresh();
  return change.Commit();
}

// Without a key there is nothing to store, and that counts as success.
bool CoinCheck::Refresh() { return !key_ || store_.SetString(CheckKey(), ValueFor(Read())); }

CoinCheck::Verdict CoinCheck::VerifyAtStart() {
  if (!key_) return Verdict::Unchecked;
  const std::string check = CheckKey();
  if (!store_.HasKey(check)) {
    Refresh();
    return Verdict::Initialised;
  }
  const std::string stored = store_.GetString(check, "");
  const std::string expected = ValueFor(Read());
  if (stored == expected) return Verdict::Sound;
  const size_t separator = stored.find(kMarkSeparator);
  // An unmarked check cannot name its key, so it is held against the present key unless that key
  // was made in this run, when it cannot be the one used.
  const bool sameKey = separator == std::string::npos ? !keyMadeNow_ : stored.substr(separator + 1) == KeyMark();
  // An unmarked check that fits under the key there is: a save from before the mark.
  if (separator == std::string::npos && stored == expected.substr(0, expected.find(kMarkSeparator))) {
    // Stores the check again, now with the mark.
    Refresh();
    return Verdict::Sound;
  }
  if (!sameKey) {
    Refresh();
    return Verdict::Rekeyed;
  }
  // With a start balance of 100, a stored 500 becomes 100 and a stored 40 stays 40. Write also
  // makes the new check, so the next start finds a pair that fits.
  Write(std::min(Read(), startBalance_));
  return Verdict::Mended;
}

const char* VerdictName(CoinCheck::Verdict verdict) {
  switch (verdict) {
    case CoinCheck::Verdict::Sound: return "sound";
    case CoinCheck::Verdict::Initialised: return "initialised";
    case CoinCheck::Verdict::Rekeyed: return "rekeyed";
    case CoinCheck::Verdict::Mended: return "mended";
    case CoinCheck::Verdict::Unchecked: return "unchecked";
  }
  return "unknown";
}

}  // namespace economy
