// kucheh-server itself: its collector, and what it refuses.

#include <gtest/gtest.h>

#include <future>

#include "platform/services/service_paths.h"
#include "platform/web/web_client.h"
#include "service_world.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;

class Server : public ServiceWorld {
 protected:
  Server() { StartServer(); }
  platform::web::Response Post(const char* path, const std::string& body) {
    platform::web::WebClient client;
    std::promise<platform::web::Response> answer;
    auto request = platform::web::Get(server->url() + path);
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
  WriteTitle("KUCHEH", "{broken");
  EXPECT_EQ(Post(platform::services::kTitleDataPath, R"({"titleId": "KUCHEH"})").status, 404);
  WriteTitle("KUCHEH", R"({"titleData": {"Nowruz": "1", "DiscountPrice": 0.5}})");
  const auto data = Post(platform::services::kTitleDataPath, R"({"titleId": "KUCHEH", "keys": ["DiscountPrice"]})");
  EXPECT_EQ(data.body, R"({"data":{"DiscountPrice":"0.5"}})");
}

}  // namespace
}  // namespace servicetest
