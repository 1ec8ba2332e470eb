/*
 * Answers a dialled code with its gifts and counts the use in the record store. The handler checks
 * the form, reads the catalogue afresh, then does the lookup, the limit check and the counting in
 * one transaction. An answer given under a request id is stored beside the count, so a repeat gets
 * the stored text.
 */
#include "server/gift_route.h"

#include <charconv>

#include "platform/log.h"
#include "platform/services/service_paths.h"
#include "platform/web/web_request.h"
#include "server/gift_catalogue.h"

namespace server {

namespace {

using platform::http::ServerRequest;
using platform::http::ServerResponse;

constexpr const char* kUsesKind = "gift-uses";
constexpr const char* kAnswerKind = "gift-answer";
constexpr const char* kUnknownCode = "error\nno gifts for this code\n";
constexpr const char* kUsedUp = "error\nthis code has been used up\n";

// The allowed characters exclude the newline that joins code and request id in the answer key, so
// two different pairs cannot share a key.
bool IsRequestId(const std::string& text) {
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

// The text goes into the JSON unescaped, so `why` must hold no quotes or backslashes; the callers
// here pass fixed texts.
ServerResponse Refuse(int status, const std::string& why) { return {status, "{\"error\":\"" + why + "\"}", "application/json"}; }

}  // namespace

// The handler copies the folder but refers to `state`, which must outlive the server's handling of
// requests.
void RouteGifts(platform::http::HttpServer& http, const std::filesystem::path& dataFolder, platform::RecordStore& state) {
  http.Post(platform::services::kGiftsPath, [dataFolder, &state](const ServerRequest& request) {
    std::optional<std::string> email;
    std::string requestId;
    for (const auto& [name, value] : platform::web::FormDecode(request.body)) {
      if (name == "email") email = value;
      if (name == "request") requestId = value;
    }
    if (!email) return Refuse(400, "a form with the field email is needed");
    if (!requestId.empty() && !IsRequestId(requestId)) return Refuse(400, "a request id is 1 to 64 letters, digits, - or _");
    std::string error;
    auto catalogue = ReadGiftCatalogueIn(dataFolder, &error);
    if (!catalogue) {
      platform::Log("server: " + error);
      return Refuse(500, "the gift catalogue is broken");
    }
    const std::string code = Trimmed(*email);
    const auto entry = catalogue->find(code);
    // Unknown and used-up codes are answered with status 200, their "error" first line telling
    // them from "done".
    if (entry == catalogue->end()) return ServerResponse{200, kUnknownCode};
    std::string answer;
    const bool kept = state.Transact(
        [&](platform::RecordStore::Records& records) {
          const std::string answerKey = code + "\n" + requestId;
          if (!requestId.empty()) {
            // Looked up before the limit, so a player who lost the answer to the last use still
            // gets it.
            if (auto given = records.Find(kAnswerKind, answerKey)) {
              answer = *given;
              return false;  // answered before: nothing new to count
            }
          }
          const int uses = UsesIn(records.Find(kUsesKind, code));
          // With a limit of 3 and 2 stored, the gifts go out and 3 is stored; the next dial finds
          // 3 >= 3. The refusal is not stored, so the same request can succeed if the limit is
          // raised.
          if (uses >= entry->second.uses) {
            answer = kUsedUp;
            return false;
          }
          answer = GiftAnswerText(entry->second.gifts);
          if (!records.Put(kUsesKind, code, std::to_string(uses + 1))) return false;
          return requestId.empty() || records.Put(kAnswerKind, answerKey, answer);
        },
        &error);
    if (!kept) {
      platform::Log("server: a gift use cannot be counted: " + error);
      return Refuse(500, "the gift cannot be given now");
    }
    return ServerResponse{200, answer};
  });
}

}  // namespace server
