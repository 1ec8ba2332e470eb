/*
 * Turns the JSON text of the gift codes into a GiftCatalogue, and one code's gifts into the answer
 * the game reads. Reading checks every code, count and gift, and the first fault ends it with an
 * error and no catalogue at all. GiftAnswerText checks nothing itself: it relies on reasons that
 * passed ReasonFits, since a stray "---" line would break its format.
 */
#include "server/gift_catalogue.h"

#include <sstream>

#include "platform/json.h"
#include "platform/services/service_paths.h"

namespace server {

namespace {

using platform::Json;

constexpr int kMostPerGift = 1000000;
constexpr size_t kLongestCode = 40;

// Returns false so that a check can set its message and leave in one statement. `error` must not
// be null.
bool Fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

// A whole number from `low` to `high`.
bool ReadCount(const Json* value, int low, int high, int* out) {
  // A missing member arrives as null and is refused, so callers with an optional count test the
  // pointer first. On failure `out` keeps its value.
  if (!value || !value->IsInteger()) return false;
  const double number = value->AsNumber();
  // Compared as a double before the cast, because converting a number beyond int's range is
  // undefined.
  if (number < low || number > high) return false;
  *out = static_cast<int>(number);
  return true;
}

bool ReasonFits(const std::string& reason) {
  if (reason.empty()) return false;
  std::istringstream lines(reason);
  std::string line;
  while (std::getline(lines, line)) {
    // The search from position 0 matches only at the line's start: "---a" is refused, "a ---" is
    // fine.
    if (line.empty() || line.rfind("---", 0) == 0 || line.find('\r') != std::string::npos) return false;
  }
  // getline reports no empty last line: "a\n" yields just "a". The trailing break is therefore
  // caught here, or the answer would hold an empty line before its separator.
  return reason.back() != '\n';
}

bool ReadGift(const Json& json, const std::string& where, CatalogueGift* gift, std::string* error) {
  if (!json.IsObject()) return Fail(error, where + ": a gift is an object");
  const Json* kind = json.Find("kind");
  // A missing kind or one that is not a string becomes empty and ends in the unknown-kind error
  // below.
  const std::string kindName = kind && kind->IsString() ? kind->AsString() : "";
  if (kindName == "coins") {
    gift->category = platform::services::kGiftCategoryCoins;
  } else if (kindName == "gems") {
    gift->category = platform::services::kGiftCategoryGems;
  } else if (kindName == "worker") {
    int worker = 0;
    if (!ReadCount(json.Find("worker"), 0, 1, &worker)) return Fail(error, where + ": \"worker\" is 0 or 1, the worker it hires");
    gift->category = worker == 0 ? platform::services::kGiftCategoryWorker0 : platform::services::kGiftCategoryWorker1;
    // A worker gift is always one worker; an "amount" beside it is not read.
    gift->amount = 1;
  } else {
    return Fail(error, where + ": \"kind\" is \"coins\", \"gems\" or \"worker\", the gifts the game can grant");
  }
  if (kindName != "worker" && !ReadCount(json.Find("amount"), 1, kMostPerGift, &gift->amount)) {
    return Fail(error, where + ": \"amount\" is a whole number from 1 to " + std::to_string(kMostPerGift));
  }
  const Json* reason = json.Find("reason");
  if (!reason || !reason->IsString() || !ReasonFits(reason->AsString())) {
    return Fail(error, where + ": \"reason\" is a text of lines apart by \\n, none empty or beginning with ---");
  }
  gift->reason = reason->AsString();
  return true;
}

}  // namespace

// Compares plain ASCII characters, so Persian digits, which are several bytes each in UTF-8, are
// refused.
bool IsGiftCode(const std::string& text) {
  if (text.empty() || text.size() > kLongestCode) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '*' || c == '#')) return false;
  }
  return true;
}

std::optional<GiftCatalogue> ReadGiftCatalogue(const std::string& text, const std::string& what, std::string* error) {
  std::string parseError;
  auto json = Json::Parse(text, &parseError);
  if (!json) {
    *error = what + ": " + parseError;
    return std::nullopt;
  }
  // A top level that is not an object gives null here and shares the error for missing codes.
  const Json* codes = json->IsObject() ? json->Find("codes") : nullptr;
  if (!codes || !codes->IsObject()) {
    *error = what + ": expected {\"codes\": {code: {...}}}";
    return std::nullopt;
  }
  GiftCatalogue catalogue;
  for (const auto& [code, entry] : codes->AsObject()) {
    const std::string where = what + ": code \"" + code + "\"";
    if (!IsGiftCode(code)) {
      *error = where + ": a code is 1 to " + std::to_string(kLongestCode) + " digits, * or #, as the keypad dials";
      return std::nullopt;
    }
    // Starts with one use in all and one per player, which stand when the entry leaves the counts
    // out.
    GiftCode gift;
    // An entry that is not an object gives null for all three lookups, so it is refused at the
    // "gifts" check.
    const Json* uses = entry.IsObject() ? entry.Find("uses") : nullptr;
    // The upper limit of 1,000,000,000 still fits a 32-bit int.
    if (uses && !ReadCount(uses, 1, 1000000000, &gift.uses)) {
      *error = where + ": \"uses\" is a whole number of at least 1";
      return std::nullopt;
    }
    const Json* perPlayer = entry.IsObject() ? entry.Find("usesPerPlayer") : nullptr;
    if (perPlayer && !ReadCount(perPlayer, 1, 1000000000, &gift.usesPerPlayer)) {
      *error = where + ": \"usesPerPlayer\" is a whole number of at least 1";
      return std::nullopt;
    }
    const Json* gifts = entry.IsObject() ? entry.Find("gifts") : nullptr;
    if (!gifts || !gifts->IsArray() || gifts->AsArray().empty()) {
      *error = where + ": \"gifts\" is a list of at least one gift";
      return std::nullopt;
    }
    for (size_t i = 0; i < gifts->AsArray().size(); ++i) {
      CatalogueGift one;
      // ReadGift has already set `error`. Gifts are numbered from 1 in it, so index 0 reads "gift
      // 1".
      if (!ReadGift(gifts->AsArray()[i], where + " gift " + std::to_string(i + 1), &one, error)) return std::nullopt;
      gift.gifts.push_back(std::move(one));
    }
    catalogue[code] = std::move(gift);
  }
  return catalogue;
}

// Each gift adds its category, amount, reason and a closing "---", each on new lines. 500 coins
// with reason "a" give the category number, then 500, a and ---. An empty list gives only the
// "done" line, and gifts past the limit are left out.
std::string GiftAnswerText(const std::vector<CatalogueGift>& gifts) {
  std::string out = "done\n";
  const size_t count = std::min(gifts.size(), static_cast<size_t>(platform::services::kGiftsPerAnswer));
  for (size_t i = 0; i < count; ++i) {
    out += std::to_string(gifts[i].category) + "\n" + std::to_string(gifts[i].amount) + "\n" + gifts[i].reason + "\n---\n";
  }
  return out;
}

}  // namespace server
