#include "server/gift_route.h"

#include <charconv>
#include <memory>

#include "platform/log.h"
#include "platform/services/service_paths.h"
#include "platform/web/web_request.h"
#include "server/gift_catalogue.h"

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
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int UsesIn(const std::optional<std::string>& stored) {
  int uses = 0;
  if (stored) std::from_chars(stored->data(), stored->data() + stored->size(), uses);
  return uses;
}

ServerResponse Refuse(int status, const std::string& why) { return {status, "{\"error\":\"" + why + "\"}", "application/json"}; }

}  // namespace

void RouteGifts(platform::http::HttpServer& http, const std::filesystem::path& dataFolder, platform::RecordStore& state) {
  http.PostDeferred(platform::services::kGiftsPath, [dataFolder, &state](const ServerRequest& request,
                                                                         platform::http::HttpServer::Reply reply) {
    std::optional<std::string> email;
    std::string requestId;
    std::string player;
    for (const auto& [name, value] : platform::web::FormDecode(request.body)) {
      if (name == "email") email = value;
      if (name == "request") requestId = value;
      if (name == "player") player = value;
    }
    if (!email) return reply(Refuse(400, "a form with the field email is needed"));
    if (!requestId.empty() && !IsPlainId(requestId)) return reply(Refuse(400, "a request id is 1 to 64 letters, digits, - or _"));
    if (!player.empty() && !IsPlainId(player)) return reply(Refuse(400, "a player id is 1 to 64 letters, digits, - or _"));
    std::string error;
    auto catalogue = ReadGiftCatalogueIn(dataFolder, &error);
    if (!catalogue) {
      platform::Log("server: " + error);
      return reply(Refuse(500, "the gift catalogue is broken"));
    }
    const std::string code = Trimmed(*email);
    const auto entry = catalogue->find(code);
    if (entry == catalogue->end()) return reply(ServerResponse{200, kUnknownCode});
    auto answer = std::make_shared<std::string>();
    auto count = [code, requestId, player, gift = entry->second, answer](platform::RecordStore::Records& records) {
      // A dial without a player keeps the key it always had.
      const std::string answerKey = code + "\n" + requestId + (player.empty() ? "" : "\n" + player);
      const std::string playerKey = code + "\n" + player;
      if (!requestId.empty()) {
        if (auto given = records.Find(kAnswerKind, answerKey)) {
          *answer = *given;
          return false;  // answered before: nothing new to count
        }
      }
      const int uses = UsesIn(records.Find(kUsesKind, code));
      if (uses >= gift.uses) {
        *answer = kUsedUp;
        return false;
      }
      const int playerUses = player.empty() ? 0 : UsesIn(records.Find(kPlayerUsesKind, playerKey));
      if (!player.empty() && playerUses >= gift.usesPerPlayer) {
        *answer = kUsedByPlayer;
        return false;
      }
      *answer = GiftAnswerText(gift.gifts);
      if (!records.Put(kUsesKind, code, std::to_string(uses + 1))) return false;
      if (!player.empty() && !records.Put(kPlayerUsesKind, playerKey, std::to_string(playerUses + 1))) return false;
      return requestId.empty() || records.Put(kAnswerKind, answerKey, *answer);
    };
    state.TransactLater(std::move(count), [answer, reply](bool kept, const std::string& error) {
      if (!kept && !error.empty()) {
        platform::Log("server: a gift use cannot be counted: " + error);
        return reply(Refuse(500, "the gift cannot be given now"));
      }
      reply(ServerResponse{200, *answer});
    });
  });
}

}  // namespace server
