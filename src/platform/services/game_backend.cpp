/*
 * Turns the game's backend requests into JSON posts and the answers into typed results. Each
 * request builds a body and hands it to Call, which adds the title id, sends it through the
 * world's Services and gives back either an error text or parsed JSON. A reader then checks the
 * answer's shape and puts its complaint into that same error string. The title id has to be set
 * before a request goes out, and a successful log-in stores the player id that later cloud
 * function calls send.
 */
#include "platform/services/game_backend.h"

#include "platform/json_texts.h"
#include "platform/services/service_paths.h"
#include "platform/services/services.h"
#include "platform/web/web_requests.h"

namespace platform::services {

namespace {

// The backend of each world lives with the world, as one of its engine systems does.
class BackendHolder : public EngineSystem {
 public:
  std::unique_ptr<GameBackend> backend;
};
KUCHEH_ENGINE_SYSTEM(BackendHolder, 92);

}  // namespace

// AddSystem takes ownership of the new holder, so it is looked up again to get a pointer. The
// returned reference is good for as long as the world keeps that holder.
GameBackend& BackendOf(World& world) {
  auto* holder = world.FindSystem<BackendHolder>();
  if (!holder) {
    world.AddSystem(std::make_unique<BackendHolder>());
    holder = world.FindSystem<BackendHolder>();
  }
  if (!holder->backend) holder->backend = std::make_unique<GameBackend>(world);
  return *holder->backend;
}

std::optional<std::string> ReadLoginAnswer(const Json& answer, std::string* error) {
  const Json* id = answer.IsObject() ? answer.Find("playerId") : nullptr;
  // An empty id counts as missing, so a log-in result without an error does carry a player id.
  if (!id || !id->IsString() || id->AsString().empty()) {
    *error = "the log-in answer holds no player id";
    return std::nullopt;
  }
  return id->AsString();
}

std::optional<TitleData> ReadTitleDataAnswer(const Json& answer, std::string* error) {
  const Json* data = answer.IsObject() ? answer.Find("data") : nullptr;
  if (!data) {
    // An answer with no data at all is an empty title, not a failure.
    if (answer.IsObject()) return TitleData{};
    *error = "the title data answer is not an object";
    return std::nullopt;
  }
  JsonTextsFault fault;
  auto out = ReadJsonTexts<TitleData>(*data, &fault);
  // An empty fault.key means the data as a whole has the wrong shape; otherwise it names the entry
  // whose value is not a text.
  if (!out) {
    *error = fault.key.empty() ? "the title data is not an object of texts"
                               : "the title data's \"" + fault.key + "\" is not a text";
  }
  return out;
}

std::optional<Json> ReadCloudFunctionAnswer(const Json& answer, std::string* error) {
  const Json* result = answer.IsObject() ? answer.Find("result") : nullptr;
  if (!result) {
    *error = "the cloud function's answer holds no result";
    return std::nullopt;
  }
  // Whatever kind of JSON value "result" holds is passed on; its shape is for the caller to check.
  return *result;
}

void GameBackend::Call(const char* path, Json body, std::function<void(std::string, Json)> done) {
  auto* services = Services::Of(world_);
  if (!services) {
    // Posted, not called here, so `done` does not run before Call has returned, just as with an
    // answer from the network.
    world_.Post([done = std::move(done)] { done(kOfflineError, Json()); });
    return;
  }
  body.Set("titleId", titleId_);
  services->Send(world_, "backend", web::PostJson(services->Url("backend", path), body),
                 [done = std::move(done)](web::Response response) {
                   std::string parseError;
                   auto json = Json::Parse(response.body, &parseError);
                   // The body is parsed before this test because a refusal may explain itself
                   // there. If that parse failed, parseError is dropped and the transfer's error
                   // stands alone.
                   if (!response.ok()) {
                     // The backend explains a refusal in its body; the transfer's own text otherwise.
                     const Json* why = json && json->IsObject() ? json->Find("error") : nullptr;
                     done(why && why->IsString() ? response.error + ": " + why->AsString() : response.error, Json());
                     return;
                   }
                   if (!json) {
                     done("the backend's answer is not JSON: " + parseError, Json());
                     return;
                   }
                   done("", std::move(*json));
                 });
}

void GameBackend::LoginWithCustomId(const std::string& customId, bool createAccount, std::function<void(LoginResult)> done) {
  Json body = Json::MakeObject();
  body.Set("customId", customId);
  body.Set("createAccount", createAccount);
  // The callback keeps `this`, so the backend has to outlive the request.
  Call(kLoginPath, std::move(body), [this, done = std::move(done)](std::string error, Json answer) {
    LoginResult result;
    if (error.empty()) {
      if (auto id = ReadLoginAnswer(answer, &error)) result.playerId = *id;
    }
    result.error = error;
    // Stored before `done` runs, so the callback can call a cloud function straight away. A failed
    // log-in leaves the earlier id in place.
    if (result.ok()) playerId_ = result.playerId;
    done(std::move(result));
  });
}

void GameBackend::GetTitleData(const std::vector<std::string>& keys, std::function<void(TitleDataResult)> done) {
  Json body = Json::MakeObject();
  // Leaving "keys" out of the body is what asks for every key.
  if (!keys.empty()) {
    Json list = Json::MakeArray();
    for (const auto& key : keys) list.Push(key);
    body.Set("keys", std::move(list));
  }
  Call(kTitleDataPath, std::move(body), [done = std::move(done)](std::string error, Json answer) {
    TitleDataResult result;
    if (error.empty()) {
      if (auto data = ReadTitleDataAnswer(answer, &error)) result.data = std::move(*data);
    }
    result.error = error;
    done(std::move(result));
  });
}

void GameBackend::ExecuteCloudFunction(const std::string& name, std::function<void(CloudFunctionResult)> done) {
  Json body = Json::MakeObject();
  // Read at the time of the call: before the first successful log-in this sends an empty id.
  body.Set("playerId", playerId_);
  body.Set("name", name);
  Call(kCloudFunctionPath, std::move(body), [done = std::move(done)](std::string error, Json answer) {
    CloudFunctionResult result;
    if (error.empty()) {
      if (auto value = ReadCloudFunctionAnswer(answer, &error)) result.result = std::move(*value);
    }
    result.error = error;
    done(std::move(result));
  });
}

}  // namespace platform::services
