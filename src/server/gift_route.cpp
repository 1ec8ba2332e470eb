#include "server/gift_route.h"

#include <charconv>
#include <functional>
#include <memory>

#include "platform/log.h"
#include "platform/services/service_paths.h"
#include "platform/web/web_request.h"
#include "server/gift_catalogue.h"
#include "server/stored_content.h"

namespace server {

namespace {

using platform::http::ServerRequest;
using platform::http::ServerResponse;

constexpr const char* kUsesKind = "gift-uses";
constexpr const char* kPlayerUsesKind = "gift-player-uses";
constexpr const char* kAnswerKind = "gift-answer";
constexpr const char* kUnknownCode = "error\nno gifts for this code\n";
constexpr const char* kUsedUp = "error\nthis code has been used up\n";
constexpr const char* kUsedByPlayer = "error\nthis player has had this code's gifts\n";

bool IsPlainId(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  // For " 1404\r\n" the first kept index is 1 and the last 4, so the length is 4 - 1 + 1 = 4.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int UsesIn(const std::optional<std::string>& stored) {
  int uses = 0;
  // `from_chars` leaves `uses` at 0 when the text does not start with a number, the same as for a
  // code never used.
  if (stored) std::from_chars(stored->data(), stored->data() + stored->size(), uses);
  return uses;
}

using Lookup = std::function<std::optional<std::string>(const std::string& kind, const std::string& key)>;

struct Dial {
  std::string code;
  std::string requestId;
  std::string player;
  GiftCode gift;

  // A dial without a player keeps the key it always had.
  std::string AnswerKey() const { return code + "\n" + requestId + (player.empty() ? "" : "\n" + player); }
  std::string PlayerKey() const { return code + "\n" + player; }

  // The answer when the records leave no use to count: the one given before to the same
  // request, or the refusal of a code used up over all players or by this one; nothing when a
  // use may be counted.
  std::optional<std::string> AnswerWithoutAUse(const Lookup& find) const {
    if (!requestId.empty()) {
      if (auto given = find(kAnswerKind, AnswerKey())) return given;
    }
    if (UsesIn(find(kUsesKind, code)) >= gift.uses) return std::string(kUsedUp);
    if (!player.empty() && UsesIn(find(kPlayerUsesKind, PlayerKey())) >= gift.usesPerPlayer) return std::string(kUsedByPlayer);
    return std::nullopt;
  }
};

ServerResponse RefuseGift(int status, const std::string& why) { return {status, "{\"error\":\"" + why + "\"}", "application/json"}; }

}  // namespace

void RouteGifts(platform::http::HttpServer& http, StoredContent& content, platform::RecordStore& state) {
  http.PostDeferred(platform::services::kGiftsPath, [&content, &state](const ServerRequest& request,
                                                                            platform::http::HttpServer::Reply reply) {
    std::optional<std::string> email;
    std::string requestId;
    std::string player;
    for (const auto& [name, value] : platform::web::FormDecode(request.body)) {
      if (name == "email") email = value;
      if (name == "request") requestId = value;
      if (name == "player") player = value;
    }
    if (!email) return reply(RefuseGift(400, "a form with the field email is needed"));
    if (!requestId.empty() && !IsPlainId(requestId)) return reply(RefuseGift(400, "a request id is 1 to 64 letters, digits, - or _"));
    if (!player.empty() && !IsPlainId(player)) return reply(RefuseGift(400, "a player id is 1 to 64 letters, digits, - or _"));
    const std::string code = Trimmed(*email);
    // Every record the answer may need, read at once, the content's version among them: a dial
    // costs one read of the records, not one more for the catalogue.
    Dial dial{code, requestId, player, {}};
    std::vector<platform::RecordStore::Key> keys = {StoredContent::kVersion, {kUsesKind, dial.code}};
    if (!dial.requestId.empty()) keys.push_back({kAnswerKind, dial.AnswerKey()});
    if (!dial.player.empty()) keys.push_back({kPlayerUsesKind, dial.PlayerKey()});
    const auto values = state.FindAll(keys);
    std::string error;
    const auto held = content.AtVersion(values[0], &error);
    if (!held) {
      platform::Log("server: " + error);
      return reply(RefuseGift(500, "the gift catalogue is broken"));
    }
    const auto entry = held->gifts.find(code);
    if (entry == held->gifts.end()) return reply(ServerResponse{200, kUnknownCode});
    dial.gift = entry->second;
    // Counts only grow and a kept answer stays: what the committed records refuse (a dial
    // answered before, a code used up, a player who has had it) is answered from a read, at
    // once, and never waits in the writer's queue behind the uses being synced.
    auto committed = [&keys, &values](const std::string& kind, const std::string& key) -> std::optional<std::string> {
      for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].kind == kind && keys[i].key == key) return values[i];
      }
      return std::nullopt;
    };
    if (auto known = dial.AnswerWithoutAUse(committed)) return reply(ServerResponse{200, *known});
    auto answer = std::make_shared<std::string>();
    auto count = [dial = std::move(dial), answer](platform::RecordStore::Records& records) {
      auto inTransaction = [&records](const std::string& kind, const std::string& key) { return records.Find(kind, key); };
      if (auto known = dial.AnswerWithoutAUse(inTransaction)) {
        *answer = *known;
        return false;  // nothing new to count
      }
      const int uses = UsesIn(records.Find(kUsesKind, dial.code));
      const int playerUses = dial.player.empty() ? 0 : UsesIn(records.Find(kPlayerUsesKind, dial.PlayerKey()));
      *answer = GiftAnswerText(dial.gift.gifts);
      if (!records.Put(kUsesKind, dial.code, std::to_string(uses + 1))) return false;
      if (!dial.player.empty() && !records.Put(kPlayerUsesKind, dial.PlayerKey(), std::to_string(playerUses + 1))) return false;
      return dial.requestId.empty() || records.Put(kAnswerKind, dial.AnswerKey(), *answer);
    };
    state.TransactLater(std::move(count), [answer, reply](bool kept, const std::string& error) {
      if (!kept && !error.empty()) {
        platform::Log("server: a gift use cannot be counted: " + error);
        return reply(RefuseGift(500, "the gift cannot be given now"));
      }
      reply(ServerResponse{200, *answer});
    });
  });
}

}  // namespace server
