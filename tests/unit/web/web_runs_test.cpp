// Web answers in the running game: they reach routines on the game thread at the start of a
// frame; a headless run waits for them, so it sees the same frames every time; the window
// never waits, so a silent server leaves its frames running and its exit prompt.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "../support/temp_folder.h"
#include "app/desktop_runner.h"
#include "app/game_options.h"
#include "app/headless_runner.h"
#include "platform/audio/audio_output.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/type_registry.h"
#include "platform/web/web_requests.h"
#include "platform/world.h"
#include "test_http_server.h"

#include "../support/window_leaks.h"

namespace {

namespace web = platform::web;
using namespace std::chrono_literals;
using platform::Json;
using webtest::Answer;
using webtest::Reply;
using webtest::TestHttpServer;

// Fetches what a script asks for and shows each answer (its text or error) with the frames it
// was asked and answered in.
class TestWebProbe : public platform::Component {
 public:
  int timeoutMs = 20000;

  void Fetch(std::string url) { StartRoutine(FetchRoutine(std::move(url))); }

  void OnCreated() override {
    world().states().Register("webProbe.answers", [this] { return answers_; });
    world().states().Register("webProbe.inFlight", [this] {
      auto* requests = web::WebRequests::Of(world());
      return Json(static_cast<int64_t>(requests ? requests->inFlight() : 0));
    });
  }
  void OnDestroyed() override {
    world().states().Unregister("webProbe.answers");
    world().states().Unregister("webProbe.inFlight");
  }

  static void Describe(platform::TypeBuilder<TestWebProbe>& t) {
    t.Field("timeoutMs", &TestWebProbe::timeoutMs);
    t.Operation("Fetch", &TestWebProbe::Fetch);
  }

 private:
  platform::Routine FetchRoutine(std::string url) {
    const int64_t asked = world().clock().frameCount();
    auto request = web::Get(url);
    request.timeout = std::chrono::milliseconds(timeoutMs);
    const web::Response r = co_await web::Fetch(request);
    Json entry = Json::MakeObject();
    entry.Set("answer", r.ok() ? r.body : r.error);
    entry.Set("asked", asked);
    entry.Set("answered", world().clock().frameCount());
    entry.Set("onGameThread", std::this_thread::get_id() == gameThread_);
    answers_.Push(entry);
  }

  Json answers_ = Json::MakeArray();
  std::thread::id gameThread_ = std::this_thread::get_id();
};
KUCHEH_COMPONENT(TestWebProbe);

class WebRunsTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder{"kucheh-web"};

  app::GameOptions Options(const std::string& steps, bool headless) {
    const auto script = folder / "script.json";
    std::ofstream(script) << R"({"startScene": "Probe", "steps": [)" << steps << "]}";
    app::GameOptions o;
    o.headless = headless;
    o.script = script;
    o.report = true;
    o.settings = folder / "save.db";
    o.seed = 1;
    o.assets = std::string(KUCHEH_TEST_DATA_DIR) + "/web";
    return o;
  }

  static Json Report(const std::string& out) {
    std::string error;
    auto report = Json::Parse(out.substr(0, out.find('\n')), &error);
    EXPECT_TRUE(report.has_value()) << error << " in " << out;
    return report ? *report : Json();
  }
};

std::string Call(const std::string& url) { return R"({"call": "Probe", "operation": "Fetch", "argument": ")" + url + "\"}"; }

TEST_F(WebRunsTest, AHeadlessRunMeetsEachAnswerInTheFrameAfterItsRequestEveryTime) {
  TestHttpServer server([](const std::string& request) {
    if (request.starts_with("GET /slow ")) {
      Reply r = Answer(200, "OK", "late but here");
      r.delay = 150ms;
      return r;
    }
    if (request.starts_with("GET /missing ")) return Answer(404, "Not Found", "");
    return webtest::Silent();
  });
  const std::string steps = Call(server.url("/slow")) + "," + Call(server.url("/missing")) + R"(, {"wait": 0.1},)" +
                            Call(webtest::RefusingAddress()) + R"(, {"wait": 0.1})";
  std::string reports[2];
  for (auto& report : reports) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(Options(steps, true), out, err), 0) << err.str();
    report = out.str();
    std::filesystem::remove(folder / "save.db");
  }
  EXPECT_EQ(reports[0], reports[1]);

  const Json answers = *Report(reports[0]).Find("webProbe.answers");
  ASSERT_EQ(answers.AsArray().size(), 3u) << answers.Dump();
  const char* expected[] = {"late but here", "HTTP 404 not found", "Couldn't connect to server"};
  for (size_t i = 0; i < 3; ++i) {
    const Json& a = answers.AsArray()[i];
    EXPECT_EQ(a.Find("answer")->AsString(), expected[i]);
    EXPECT_EQ(a.Find("answered")->AsNumber(), a.Find("asked")->AsNumber() + 1) << a.Dump();
    EXPECT_TRUE(a.Find("onGameThread")->AsBool());
  }
}

TEST_F(WebRunsTest, TheWindowKeepsItsFramesRunningWhileASilentServerHoldsARequest) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  TestHttpServer server([](const std::string&) { return webtest::Silent(); });
  // A second of frames after the request: had a frame waited for the answer, it would have
  // run out of time (20 s) and been answered before the expectation.
  const std::string steps = Call(server.url("/silent")) + R"(, {"wait": 1},
      {"expect": {"webProbe.inFlight": 1, "webProbe.answers": []}})";
  std::ostringstream out, err;
  const auto before = std::chrono::steady_clock::now();
  int code = -1;
  {
    [[maybe_unused]] testsupport::WindowAllocationsNotLeaks window;
    code = app::RunDesktop(Options(steps, false), out, err);
  }
  const auto took = std::chrono::steady_clock::now() - before;
  platform::SetAudioOutputEnabled(false);
  ASSERT_EQ(code, 0) << err.str() << out.str();
  EXPECT_TRUE(server.WaitForRequests(1));
  EXPECT_GE(Report(out.str()).Find("frames")->AsNumber(), 31);
  // The run ends with the request still held by the server: the exit does not wait for it.
  EXPECT_LT(took, 10s);
}

TEST(WebRequests, AnAnswerForARoutineWhoseObjectWasSwitchedOffIsDropped) {
  TestHttpServer server([](const std::string&) { return Answer(200, "OK", "for nobody"); });
  platform::World world;
  platform::Object* object = world.CreateObject("Asker");
  auto* probe = static_cast<TestWebProbe*>(world.AddComponent(*object, *platform::TypeRegistry::Get().Find("TestWebProbe")));
  probe->Fetch(server.url());
  probe->Fetch(server.url());
  object->SetActive(false);  // ends the first two routines
  object->SetActive(true);
  probe->Fetch(server.url());
  ASSERT_TRUE(web::WebRequests::Of(world)->WaitUntilAnswered(30s));
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(world.states().Read("webProbe.answers").AsArray().size(), 1u);
  world.Destroy(object);
  probe->Fetch(server.url());  // still alive until the end of the frame, then gone
  world.RunFrame(1.0 / 30);
  ASSERT_TRUE(web::WebRequests::Of(world)->WaitUntilAnswered(30s));
  world.RunFrame(1.0 / 30);
  EXPECT_EQ(web::WebRequests::Of(world)->inFlight(), 0u);
}

TEST(WebRequests, AWorldThatEndsBeforeAnAnswerIsDeliveredLetsGoOfItsCallback) {
  TestHttpServer server([](const std::string&) { return Answer(200, "OK", "too late"); });
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  {
    platform::World world;
    web::WebRequests::Of(world)->Send(web::Get(server.url()), [token](web::Response) {});
    token.reset();
    // Arrived, waiting for the next frame, which never comes.
    ASSERT_TRUE(web::WebRequests::Of(world)->WaitUntilAnswered(30s));
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
