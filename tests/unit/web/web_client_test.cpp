// The web client against a local server: answers (text, binary, form and JSON posts), every
// kind of failure with its exact text, cancelling, handing answers over, and stopping while a
// silent server holds the connection.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/web/web_client.h"
#include "test_http_server.h"

namespace {

namespace web = platform::web;
using namespace std::chrono_literals;
using webtest::Answer;
using webtest::Reply;
using webtest::TestHttpServer;

// Sends one request with the answer taken on the worker thread, and waits for it.
web::Response Fetch(web::WebClient& client, web::Request request) {
  std::promise<web::Response> answer;
  auto future = answer.get_future();
  client.Send(std::move(request), [&](web::Response r) { answer.set_value(std::move(r)); });
  // A non-void function cannot use a fatal ASSERT, so a missing answer records a failure and
  // returns an empty response, and the calling test goes on to its own checks.
  if (future.wait_for(30s) != std::future_status::ready) {
    ADD_FAILURE() << "no answer within 30 s";
    return {};
  }
  return future.get();
}

// The request must contain the blank line that ends its headers; 4 is the length of that
// separator, so "...\r\n\r\nemail=x" gives "email=x".
std::string BodyOf(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

TEST(WebClient, AGetBringsBackTheAnswerByteForByteTextOrBinary) {
  const std::string text = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 line one\nline two\n";
  // The explicit length keeps the zero bytes, where a plain C string would end at the first one.
  // The 20 covers the 19 bytes written here plus the literal's own terminating zero.
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00\x7f", 20);
  TestHttpServer server([&](const std::string& request) {
    // The space after the path matches the one before the HTTP version, so a longer path such as
    // /pictures would get the text instead.
    return request.starts_with("GET /picture ") ? Answer(200, "OK", picture, "image/png") : Answer(200, "OK", text);
  });
  web::WebClient client;
  for (const auto& [path, expected] : {std::pair{"/text", text}, std::pair{"/picture", picture}}) {
    const auto r = Fetch(client, web::Get(server.url(path)));
    EXPECT_TRUE(r.ok()) << path << ": " << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, expected) << path;
    EXPECT_EQ(r.detail, "");
  }
}

TEST(WebClient, PostsSendAFormOrJsonBodyWithItsType) {
  TestHttpServer server([](const std::string&) { return Answer(200, "OK", "done"); });
  web::WebClient client;
  const auto form = Fetch(client, web::PostForm(server.url("/gift"), {{"email", "a b+c@x.ir"}, {"code", "\xD8\xB3&="}}));
  EXPECT_TRUE(form.ok()) << form.error;
  const auto json = Fetch(client, web::PostJson(server.url("/fn"), platform::Json::Parse(R"({"n":[1,"x"]})", nullptr).value()));
  EXPECT_TRUE(json.ok()) << json.error;

  // Fetch waited for the first answer before the second request was sent, so the form is at index
  // 0 and the JSON at index 1.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].starts_with("POST /gift HTTP/1.1\r\n")) << requests[0];
  // The line breaks on both sides pin a whole header line: a charset added after the type would
  // fail this.
  EXPECT_NE(requests[0].find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << requests[0];
  // The space becomes + and so the real + must become %2B; the two bytes of the non-Latin letter
  // are escaped one by one, and & and = inside a value are escaped so they cannot split the
  // fields.
  EXPECT_EQ(BodyOf(requests[0]), "email=a+b%2Bc%40x.ir&code=%D8%B3%26%3D");
  EXPECT_TRUE(requests[1].starts_with("POST /fn HTTP/1.1\r\n")) << requests[1];
  EXPECT_NE(requests[1].find("\r\nContent-Type: application/json\r\n"), std::string::npos) << requests[1];
  EXPECT_EQ(BodyOf(requests[1]), R"({"n":[1,"x"]})");
}

TEST(WebClient, FailuresCarryCurlsOwnTextAndStatusesOutside2xxNameTheStatus) {
  TestHttpServer server([](const std::string& request) {
    // The reason phrases sent here differ from the expected ones, which shows that the error text
    // comes from the status number and not from the server's words.
    if (request.starts_with("GET /missing ")) return Answer(404, "Nicht Gefunden", "no such page");
    if (request.starts_with("GET /busy ")) return Answer(503, "Busy", "");
    if (request.starts_with("GET /odd ")) return Answer(499, "Odd", "");
    if (request.starts_with("GET /empty ")) return Answer(204, "No Content", "");
    if (request.starts_with("GET /garbage ")) return Reply{"this is not HTTP at all\r\n\r\n"};
    return webtest::Silent();
  });
  struct Case {
    std::string url;
    std::chrono::milliseconds timeout;
    std::string error;  // "" for success
    long status;
    std::string body;
  };
  // Only the silent row has to run out its time, so it gets 300 ms. The other limits stay below
  // the 30 s in Fetch, so a stuck transfer would come back as the client's own timeout error.
  // Status 0 means no HTTP status was received.
  const Case cases[] = {
      {server.url("/missing"), 10s, "HTTP 404 not found", 404, "no such page"},
      {server.url("/busy"), 10s, "HTTP 503 service unavailable", 503, ""},
      {server.url("/odd"), 10s, "HTTP 499", 499, ""},
      {server.url("/empty"), 10s, "", 204, ""},
      {server.url("/garbage"), 10s, "Unsupported protocol", 0, ""},
      {server.url("/silent"), 300ms, "Timeout was reached", 0, ""},
      {webtest::RefusingAddress(), 10s, "Couldn't connect to server", 0, ""},
      {"ftp://127.0.0.1/file", 10s, "Unsupported protocol", 0, ""},
      {"http://", 10s, "URL using bad/illegal format or missing URL", 0, ""},
  };
  web::WebClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = web::Get(c.url);
    request.timeout = c.timeout;
    const auto r = Fetch(client, request);
    EXPECT_EQ(r.error, c.error) << r.detail;
    EXPECT_EQ(r.ok(), c.error.empty());
    EXPECT_EQ(r.status, c.status);
    // An error status still delivers its body: the 404 row expects both the error text and "no
    // such page".
    EXPECT_EQ(r.body, c.body);
    if (r.status == 0) {
      EXPECT_NE(r.detail, "") << "a failed transfer keeps curl's message for the log";
    }
  }
}

TEST(WebClient, StopAbandonsATransferASilentServerHoldsAtOnce) {
  TestHttpServer server([](const std::string&) { return webtest::Silent(); });
  auto client = std::make_unique<web::WebClient>();
  std::atomic<int> answered{0};
  auto request = web::Get(server.url("/never"));
  // With an hour to go, this request cannot end by timing out while Stop is being measured.
  request.timeout = 1h;
  client->Send(request, [&](web::Response) { ++answered; });
  client->Send(web::PostForm(server.url("/never"), {{"email", "x"}}), [&](web::Response) { ++answered; });
  // Both requests must have reached the server first, so that Stop meets transfers under way and
  // not ones still waiting to start.
  ASSERT_TRUE(server.WaitForRequests(2));

  const auto before = std::chrono::steady_clock::now();
  client->Stop();
  const auto took = std::chrono::steady_clock::now() - before;
  std::cout << "[ stop took " << std::chrono::duration<double, std::milli>(took).count() << " ms ]\n";
  EXPECT_LT(took, 1s);
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(client->inFlight(), 0u);
  // Send returns 0 in place of a request id when it refuses, and the callback is dropped
  // unanswered.
  EXPECT_EQ(client->Send(web::Get(server.url()), [&](web::Response) { ++answered; }), 0u) << "a stopped client sends nothing";
  // Destroying the client after Stop must work too, and must not deliver the abandoned answers
  // late.
  client.reset();
  EXPECT_EQ(answered, 0);
}

TEST(WebClient, ACancelledRequestIsNeverAnsweredAndOthersGoOn) {
  TestHttpServer server([](const std::string& request) {
    return request.starts_with("GET /slow ") ? webtest::Silent() : Answer(200, "OK", "fine");
  });
  web::WebClient client;
  std::atomic<int> slowAnswers{0};
  const uint64_t slow = client.Send(web::Get(server.url("/slow")), [&](web::Response) { ++slowAnswers; });
  // The server must hold the request before it is cancelled, otherwise the test might only cancel
  // one that never left.
  ASSERT_TRUE(server.WaitForRequests(1));
  client.Cancel(slow);
  EXPECT_EQ(Fetch(client, web::Get(server.url("/fast"))).body, "fine");
  // The server never answers /slow, so the client can only become idle if the cancelled request no
  // longer counts.
  EXPECT_TRUE(client.WaitUntilIdle(5s));
  EXPECT_EQ(slowAnswers, 0);
}

TEST(WebClient, AnswersAreHandedOverAndCountInFlightUntilThen) {
  TestHttpServer server([](const std::string&) { return Answer(200, "OK", "hello"); });
  std::mutex mutex;
  std::vector<std::function<void()>> handedOver;
  // With this function given, the client passes each answer on as a task instead of running the
  // callback itself. The lock is needed because the task may be added from another thread than the
  // test's.
  web::WebClient client([&](uint64_t, std::function<void()> task) {
    std::lock_guard lock(mutex);
    handedOver.push_back(std::move(task));
  });
  std::optional<std::string> body;
  std::thread::id ranOn;
  client.Send(web::Get(server.url()), [&](web::Response r) {
    body = r.body;
    ranOn = std::this_thread::get_id();
  });
  EXPECT_EQ(client.inFlight(), 1u);
  // A request stops counting once its task is handed over, not once the task has run: the client
  // is idle here while the callback still sits in the list.
  ASSERT_TRUE(client.WaitUntilIdle(30s));
  EXPECT_FALSE(body.has_value()) << "the answer waits for whoever takes the handed-over work";
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(mutex);
    // Taking the list out under the lock lets the task run without holding it.
    tasks.swap(handedOver);
  }
  ASSERT_EQ(tasks.size(), 1u);
  // The callback runs inside this call, on the test's thread, so body and ranOn need no lock.
  tasks[0]();
  EXPECT_EQ(body, std::optional<std::string>("hello"));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(WebClient, StatusErrorTextsNameTheStatusAndItsStandardPhrase) {
  EXPECT_EQ(web::StatusError(404), "HTTP 404 not found");
  EXPECT_EQ(web::StatusError(500), "HTTP 500 internal server error");
  EXPECT_EQ(web::StatusError(301), "HTTP 301 moved permanently");
  // A number without a standard phrase gives just "HTTP" and the number, with no trailing space.
  EXPECT_EQ(web::StatusError(0), "HTTP 0");
}

}  // namespace
