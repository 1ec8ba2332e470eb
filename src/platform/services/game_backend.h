#pragma once

// The game backend as the game sees it (a hosted backend's client, spoken over HTTP and JSON
// to the "backend" service): set the title id, log in with a custom id (creating the account
// when asked), read title data, run a named cloud function. Every answer arrives on the game
// thread at the start of a frame; a failure carries a text for the log and nothing else.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/world.h"

namespace platform::services {

using TitleData = std::map<std::string, std::string>;

struct LoginResult {
  std::string error;     // empty on success
  std::string playerId;  // the backend's id of the player
  bool ok() const { return error.empty(); }
};

struct TitleDataResult {
  std::string error;
  TitleData data;
  bool ok() const { return error.empty(); }
};

struct CloudFunctionResult {
  std::string error;
  Json result;  // the function's JSON result
  bool ok() const { return error.empty(); }
};

class GameBackend {
 public:
  explicit GameBackend(World& world) : world_(world) {}

  void SetTitleId(std::string titleId) { titleId_ = std::move(titleId); }
  const std::string& titleId() const { return titleId_; }
  const std::string& playerId() const { return playerId_; }

  void LoginWithCustomId(const std::string& customId, bool createAccount, std::function<void(LoginResult)> done);
  // `keys` empty: every key.
  void GetTitleData(const std::vector<std::string>& keys, std::function<void(TitleDataResult)> done);
  void ExecuteCloudFunction(const std::string& name, std::function<void(CloudFunctionResult)> done);

 private:
  void Call(const char* path, Json body, std::function<void(std::string error, Json answer)> done);

  World& world_;
  std::string titleId_;
  std::string playerId_;
};

// The answers' readers, apart so they can be fed anything: each gives nothing, with `error`,
// for an answer that is not what it should be.
std::optional<std::string> ReadLoginAnswer(const Json& answer, std::string* error);
std::optional<TitleData> ReadTitleDataAnswer(const Json& answer, std::string* error);
std::optional<Json> ReadCloudFunctionAnswer(const Json& answer, std::string* error);

// The backend of `world`: one per world, made on first use.
GameBackend& BackendOf(World& world);

}  // namespace platform::services
