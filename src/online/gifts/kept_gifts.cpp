/*
 * Stores waiting gifts and unanswered dials as one JSON text, and holds no copy in memory between
 * calls. Each changing method reads the whole text, edits the local Kept and writes it back, so
 * two changes must run one after the other and not overlap. A dial enters through Send, then
 * leaves through Answered, which turns it into waiting gifts, or through Unanswered once its tries
 * are used up. CollectFirst takes gifts from the front.
 */
#include "online/gifts/kept_gifts.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

#include "core/user_data.h"
#include "platform/json.h"
#include "platform/log.h"

namespace online {

namespace {

using platform::Json;

// Builds 20 hexadecimal digits, 80 random bits, so two dials practically never share an id. The
// generator is static and seeded once, on the first call.
std::string NewRequestId() {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 20; ++i) id += kHex[random() % 16];
  return id;
}

// Gives null for a non-object, a missing key or a value of another kind, so callers need just one
// test.
const Json* Member(const Json& object, const char* key, Json::Kind kind) {
  const Json* value = object.IsObject() ? object.Find(key) : nullptr;
  return value && value->kind() == kind ? value : nullptr;
}

// A whole number the game's ints hold; a save edited by hand may carry anything.
std::optional<int> WholeNumber(const Json* value) {
  if (!value || !value->IsInteger()) return std::nullopt;
  const double number = value->AsNumber();
  // Checked before the cast, because converting a double outside the range of int is undefined:
  // 3000000000 is above 2147483647 and gives nothing.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

KeptGifts::Kept KeptGifts::Read() {
  Kept kept;
  const std::string text = core::UserData::GetString(kSaveKey, "");
  if (text.empty()) return kept;
  std::string error;
  auto json = Json::Parse(text, &error);
  const Json* waiting = json ? Member(*json, "waiting", Json::Kind::Array) : nullptr;
  const Json* dials = json ? Member(*json, "dials", Json::Kind::Array) : nullptr;
  // Both arrays are required; if either is missing, the other is not used either. Damaged entries
  // inside a good array are skipped one by one instead.
  if (!waiting || !dials) {
    platform::Log("KeptGifts: the save's gifts cannot be read; the phone starts empty");
    return kept;
  }
  for (const Json& gift : waiting->AsArray()) {
    const auto category = WholeNumber(Member(gift, "category", Json::Kind::Number));
    const auto item = WholeNumber(Member(gift, "item", Json::Kind::Number));
    const Json* reason = Member(gift, "reason", Json::Kind::String);
    if (!category || !item || !reason) continue;
    kept.waiting.emplace_back(*category, *item, reason->AsString());
  }
  for (const Json& dial : dials->AsArray()) {
    const Json* code = Member(dial, "code", Json::Kind::String);
    const Json* request = Member(dial, "request", Json::Kind::String);
    const auto tries = WholeNumber(Member(dial, "tries", Json::Kind::Number));
    if (!code || !request) continue;
    // A missing count reads as 0, -3 becomes 0 and 9 becomes 5, so an edited save can neither gain
    // extra tries nor overflow the count.
    kept.dials.push_back({code->AsString(), request->AsString(), std::clamp(tries.value_or(0), 0, kMostTries)});
  }
  return kept;
}

// The member names and kinds here must match those Read looks up, or the entries are skipped on
// the next read.
bool KeptGifts::Write(const Kept& kept) {
  Json waiting = Json::MakeArray();
  for (const GiftStruct& gift : kept.waiting) {
    Json one = Json::MakeObject();
    one.Set("category", gift.CategoryID);
    one.Set("item", gift.ItemID);
    one.Set("reason", gift.Reason);
    waiting.Push(std::move(one));
  }
  Json dials = Json::MakeArray();
  for (const Dial& dial : kept.dials) {
    Json one = Json::MakeObject();
    one.Set("code", dial.code);
    one.Set("request", dial.request);
    one.Set("tries", dial.tries);
    dials.Push(std::move(one));
  }
  Json all = Json::MakeObject();
  all.Set("waiting", std::move(waiting));
  all.Set("dials", std::move(dials));
  return core::UserData::SetString(kSaveKey, all.Dump());
}

std::vector<GiftStruct> KeptGifts::Waiting() { return Read().waiting; }
std::vector<KeptGifts::Dial> KeptGifts::Dials() { return Read().dials; }

std::optional<KeptGifts::Dial> KeptGifts::Send(const std::string& code) {
  Kept kept = Read();
  auto it = std::find_if(kept.dials.begin(), kept.dials.end(), [&](const Dial& d) { return d.code == code; });
  // A new dial starts at 0 because the increment below counts this sending too, so its first try
  // is stored as 1.
  if (it == kept.dials.end()) it = kept.dials.insert(kept.dials.end(), Dial{code, NewRequestId(), 0});
  ++it->tries;
  // Copied after the increment, so the caller gets the same count that is written.
  Dial sent = *it;
  if (!Write(kept)) return std::nullopt;
  return sent;
}

void KeptGifts::Answered(const std::string& request, const std::vector<GiftStruct>& gifts) {
  Kept kept = Read();
  auto it = std::find_if(kept.dials.begin(), kept.dials.end(), [&](const Dial& d) { return d.request == request; });
  // Answered twice (two dials of one request crossed): the first answer was kept already.
  if (it == kept.dials.end()) return;
  // The dial goes and its gifts are appended in the same Kept, so one write carries both.
  // Appending keeps the oldest gift at the front, where CollectFirst takes it.
  kept.dials.erase(it);
  kept.waiting.insert(kept.waiting.end(), gifts.begin(), gifts.end());
  Write(kept);
}

// Counts nothing itself, since Send already did. At 4 tries it returns without writing; at 5 it
// removes the dial, and the next Send of that code makes a new request id.
void KeptGifts::Unanswered(const std::string& request) {
  Kept kept = Read();
  auto it = std::find_if(kept.dials.begin(), kept.dials.end(), [&](const Dial& d) { return d.request == request; });
  if (it == kept.dials.end() || it->tries < kMostTries) return;
  // Logged before the erase, which invalidates the iterator the message reads from.
  platform::Log("KeptGifts: the dial of \"" + it->code + "\" was tried " + std::to_string(it->tries) + " times unanswered; given up");
  kept.dials.erase(it);
  Write(kept);
}

bool KeptGifts::CollectFirst() {
  Kept kept = Read();
  // Nothing waiting counts as success and writes nothing.
  if (kept.waiting.empty()) return true;
  kept.waiting.erase(kept.waiting.begin());
  return Write(kept);
}

}  // namespace online
