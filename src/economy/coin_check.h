#pragma once

// The tamper check of the coin balance. Beside the balance the save keeps a check value: a
// keyed hash of the balance and the key it is stored under. The hash key is random, made once
// per installation and kept in its own file beside the save (never in the code, never in the
// save), so editing the balance in the save without the key file shows as a mismatch.
//
// The check names the key it was made with (a short fingerprint of the key, never the key), so a
// check made under another key is told apart from a check that does not fit the balance.
//
// What each case does when the game starts (`VerifyAtStart`):
//   - the check fits the balance: nothing;
//   - no check value (a new save, a save from before the check existed, a check removed): the
//     check is made for the balance as found;
//   - the key file is missing, damaged or from another copy of the save (restored from another
//     backup, a save moved without its key): a new key file is made and the check made for the
//     balance as found, so the balance is accepted. Deleting the key gains a player nothing a
//     save editor could not, and losing honest coins to a lost key file is worse;
//   - a check that exists, names the key that exists, and does not fit the balance: the balance
//     is taken as tampered and lowered to the balance a new player starts with (never raised: a
//     smaller balance stays as it is), and the check is made for that;
//   - no key file can be read or made (the folder is read-only): the balance is not checked and
//     stays as stored; a log line says why.
// The balance and its check are one stored change: `Write` stores both in one transaction, so a
// crash between them cannot leave a balance whose check judges it tampered.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "economy/keyed_hash.h"

namespace platform {
class SettingsStore;
}

namespace economy {

class CoinCheck {
 public:
  enum class Verdict { Sound, Initialised, Rekeyed, Mended, Unchecked };

  // The key file of the save at `savePath`: beside it, named after it ("settings.coinkey").
  static std::filesystem::path KeyFileFor(const std::filesystem::path& savePath);

  // The check of the balance stored under `balanceKey` in `store` (the bare key, "Coin"; the
  // save's user name is put in front as for every UserData key). Reads or makes the key file
  // of the store's installation; when that fails the check is unusable and says why.
  CoinCheck(platform::SettingsStore& store, std::string balanceKey, int32_t startBalance);

  bool usable() const { return key_.has_value(); }
  const std::string& problem() const { return problem_; }

  int32_t Read() const;
  // Stores the balance and its check as one change; false (nothing changed) when the save
  // refused it.
  bool Write(int32_t balance);
  // Stores the check for the balance stored now (after something else wrote it).
  bool Refresh();
  Verdict VerifyAtStart();

  // The stored keys, with the user name in front.
  std::string BalanceKey() const;
  std::string CheckKey() const;

 private:
  std::string ValueFor(int32_t balance) const;
  // The part of a check that names its key.
  std::string KeyMark() const;

  platform::SettingsStore& store_;
  std::string balanceKey_;
  int32_t startBalance_;
  std::optional<HashKey> key_;
  bool keyMadeNow_ = false;
  std::string problem_;
};

const char* VerdictName(CoinCheck::Verdict verdict);

}  // namespace economy
