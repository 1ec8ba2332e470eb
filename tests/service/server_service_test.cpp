// kucheh-server itself: its collector, and what it refuses.

#include <gtest/gtest.h>

#include <future>

#include "platform/services/service_paths.h"
#include "platform/web/web_client.h"
#include "service_world.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;

// Posts requests over HTTP to a running server and checks the status, the body and the events it
// kept. The base fixture writes the title and remote config files before the constructor here
// starts the server, so each test begins with DiscountPrice at "1". Post turns the web client's
// callback into a blocking call, which keeps the requests of a test strictly in order. Later
// answers therefore show what earlier refusals and imports left behind. The last test starts a
// second server on the first one's records and asks both the same question.
class Server : public ServiceWorld {
 protected:
  Server() { StartServer(); }
  // A null `to` means the fixture's own server. The promise carries the response out of the
  // callback, and get() holds this frame, with the client and the promise in it, until the answer
  // has come.
  platform::web::Response Post(const char* path, const std::string& body, const server::KuchehServer* to = nullptr) {
    platform::web::WebClient client;
    std::promise<platform::web::Response> answer;
    auto request = platform::web::Get((to ? to : server.get())->url() + path);
    request.method = platform::web::Method::Post;
    request.body = body;
    request.contentType = "application/json";
    client.Send(request, [&](platform::web::Response r) { answer.set_value(std::move(r)); });
    return answer.get_future().get();
  }
};

TEST_F(Server, CollectsTheGamesAnalyticsEvents) {
  platform::analytics::LocalAnalytics::Options o;
  o.eventFile = folder / "events.jsonl";
  o.collectorAddress = server->url() + platform::services::kAnalyticsPath;
  platform::analytics::LocalAnalytics analytics(o);
  analytics.Progression({platform::analytics::ProgressionStatus::Start, {"2", "5"}});
  // Delivery runs apart from this thread, so the collector is read only after the poster has
  // counted one event as delivered.
  ASSERT_TRUE(analytics.poster()->WaitUntil([](const auto& s) { return s.delivered == 1; }, 10s));
  const auto events = server->CollectedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("\"progression\""), std::string::npos) << events[0];
}

TEST_F(Server, RefusesWhatItCannotServeAndKeepsServing) {
  struct Case {
    const char* path;
    std::string body;
    long status;
  };
  // The analytics batches each open with a good line, so a 400 there comes from the second one: an
  // array instead of an object, or \xc3 followed by \x28, which is no UTF-8 continuation byte.
  const Case cases[] = {
      {platform::services::kLoginPath, "not json", 400},
      {platform::services::kLoginPath, R"({"titleId": "../titles/KUCHEH", "customId": "d", "createAccount": true})", 404},
      {platform::services::kLoginPath, R"({"titleId": "KUCHEH", "customId": "", "createAccount": true})", 400},
      {platform::services::kLoginPath, R"({"titleId": "KUCHEH", "customId": "never-seen", "createAccount": false})", 404},
      {platform::services::kTitleDataPath, R"({"titleId": "NOSUCH"})", 404},
      {platform::services::kCloudFunctionPath, R"({"titleId": "KUCHEH", "name": "rm"})", 404},
      {platform::services::kAnalyticsPath, "{\"a\": 1}\n[]", 400},
      // Not UTF-8: neither database keeps it, so both refuse it the same way.
      {platform::services::kLoginPath, "{\"titleId\": \"KUCHEH\", \"customId\": \"d\xff\xfe\", \"createAccount\": true}", 400},
      {platform::services::kAnalyticsPath, "{\"a\": 1}\n{\"id\": \"\xc3\x28\"}", 400},
  };
  for (const Case& c : cases) {
    const auto answer = Post(c.path, c.body);
    EXPECT_EQ(answer.status, c.status) << c.path << " " << c.body << ": " << answer.body;
  }
  EXPECT_TRUE(server->CollectedEvents().empty()) << "a batch with a bad line is refused whole";
  // A broken title is refused at its import, the file named, and what was imported before goes on.
  const std::string refused = WriteTitle("KUCHEH", "{broken");
  // rfind from position 0 matches only at the start, so the error must begin with the file's name.
  EXPECT_EQ(refused.rfind("titles/KUCHEH.json: ", 0), 0u) << refused;
  EXPECT_EQ(Post(platform::services::kTitleDataPath, R"({"titleId": "KUCHEH"})").body, R"({"data":{"DiscountPrice":"1"}})");
  WriteTitle("KUCHEH", R"({"titleData": {"Nowruz": "1", "DiscountPrice": 0.5}})");
  // The number 0.5 in the file comes back as the string "0.5", and `keys` leaves Nowruz out of the
  // answer.
  const auto data = Post(platform::services::kTitleDataPath, R"({"titleId": "KUCHEH", "keys": ["DiscountPrice"]})");
  EXPECT_EQ(data.body, R"({"data":{"DiscountPrice":"0.5"}})");
}

// Two processes on one database, as behind a load balancer, each with a copy of the data
// folder: what is imported through one is what both serve, and a copy that differs at a start
// changes nothing.
TEST_F(Server, TwoServersOnOneDatabaseServeTheTitleDataImportedThroughEither) {
  const auto otherData = folder / "other-data";
  std::filesystem::create_directories(otherData / "titles");
  auto writeOther = [&](const std::string& text) {
    std::ofstream(otherData / "titles" / "KUCHEH.json", std::ios::binary | std::ios::trunc) << text;
  };
  writeOther(R"({"titleData": {"DiscountPrice": "0.5"}})");
  server::KuchehServer::Options o;
  o.dataFolder = otherData;
  // The state folder is shared as well, since the records lie there when they are in SQLite.
  o.stateFolder = folder / "state";
  o.database = records.Address();
  std::string error;
  auto other = server::KuchehServer::Start(o, &error);
  ASSERT_TRUE(other) << error;
  const char* ask = R"({"titleId": "KUCHEH"})";
  // Both answer "1" although the second folder says "0.5": the records already held the title when
  // the second server started.
  for (const server::KuchehServer* each : {server.get(), other.get()}) {
    EXPECT_EQ(Post(platform::services::kTitleDataPath, ask, each).body, R"({"data":{"DiscountPrice":"1"}})") << each->url();
  }
  // 0.7 is in neither earlier copy, so an answer with it can only come from this import.
  writeOther(R"({"titleData": {"DiscountPrice": "0.7", "Nowruz": "1"}})");
  const auto imported = other->ImportContent(&error);
  ASSERT_TRUE(imported && imported->written) << error;
  for (const server::KuchehServer* each : {server.get(), other.get()}) {
    EXPECT_EQ(Post(platform::services::kTitleDataPath, ask, each).body, R"({"data":{"DiscountPrice":"0.7","Nowruz":"1"}})")
        << each->url();
  }
}

}  // namespace
}  // namespace servicetest
