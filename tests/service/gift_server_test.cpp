// kucheh-server's gift service: the answers it gives for a code, the use limit it keeps however
// many ask at once, a lost answer asked for again, and the catalogues it refuses.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "online/gifts/gift_answer.h"
#include "platform/services/service_paths.h"
#include "platform/web/web_client.h"
#include "service_world.h"

namespace servicetest {
namespace {

using online::GiftAnswer;

// A catalogue entry of `count` coin gifts of 10, 20, ... coins.
std::string CoinGifts(int count) {
  // Builds a JSON array by hand, with a comma before each gift but the first. CoinGifts(2) gives
  // two objects with amounts 10 and 20, and a count of 0 gives "[]".
  std::string gifts;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) gifts += ",";
    // The reason ends in the gift's number, so a test can find one particular gift in the raw
    // answer.
    gifts += R"({"kind": "coins", "amount": )" + std::to_string(i * 10) + R"(, "reason": "هدیهٔ شمارهٔ )" + std::to_string(i) + "\"}";
  }
  return "[" + gifts + "]";
}

// Fixture whose catalogue covers three cases: a code with no stated limit, one with three uses,
// and one with more gifts than an answer carries. Tests may replace the catalogue while the server
// runs.
class GiftServer : public ServiceWorld {
 protected:
  GiftServer() {
    WriteGifts(R"({"codes": {
      "1404": {"gifts": [{"kind": "coins", "amount": 500, "reason": "شب یلدا مبارک\nاز طرف کوچه"},
                         {"kind": "gems", "amount": 3, "reason": "سه الماس"},
                         {"kind": "coins", "amount": 1, "reason": "یک سکهٔ شانس"}]},
      "*12#": {"uses": 3, "gifts": [{"kind": "gems", "amount": 1, "reason": "الماس"}]},
      "777": {"uses": 100, "gifts": )" + CoinGifts(12) + "}}}");
    StartServer();
  }
  // Passes on what Write returns; for a refused catalogue that is the error text, beginning with
  // the file's name.
  std::string WriteGifts(const std::string& text) { return Write("gifts.json", text); }

  // Turns the client's callback into a blocking call: the callback fills the promise and get()
  // waits for it. The callback holds the promise by reference, so this function must not return
  // before the answer has arrived.
  static platform::web::Response Post(platform::web::WebClient& client, const std::string& url, platform::web::FormFields fields) {
    std::promise<platform::web::Response> answer;
    client.Send(platform::web::PostForm(url, fields), [&](platform::web::Response r) { answer.set_value(std::move(r)); });
    return answer.get_future().get();
  }
  // The code travels in the form field "email". With no request id the field is left out entirely,
  // and the server then counts each dial as a new use.
  platform::web::Response Dial(const std::string& code, const std::string& request = "") {
    platform::web::FormFields fields{{"email", code}};
    if (!request.empty()) fields.emplace_back("request", request);
    return Post(client, server->url() + platform::services::kGiftsPath, fields);
  }
  // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void;
  // the body is read even after a wrong status.
  GiftAnswer DialAndRead(const std::string& code, const std::string& request = "") {
    const auto answer = Dial(code, request);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return online::ReadGiftAnswer(answer.body);
  }

  platform::web::WebClient client;
};

TEST_F(GiftServer, AnswersACodesGiftsInTheLinesTheGameReads) {
  // The spaces around the code are deliberate: the server must still find 1404.
  const GiftAnswer three = DialAndRead(" 1404 ");
  ASSERT_EQ(three.kind, GiftAnswer::Kind::Gifts) << three.problem;
  EXPECT_EQ(three.gifts, (std::vector<online::GiftStruct>{{platform::services::kGiftCategoryCoins, 500, "شب یلدا مبارک\nاز طرف کوچه"},
                                                          {platform::services::kGiftCategoryGems, 3, "سه الماس"},
                                                          {platform::services::kGiftCategoryCoins, 1, "یک سکهٔ شانس"}}));
  // A code of twelve gifts is answered with the ten the game reads.
  const auto twelve = Dial("777");
  const GiftAnswer ten = online::ReadGiftAnswer(twelve.body);
  ASSERT_EQ(ten.gifts.size(), 10u);
  // The tenth gift is worth 10 * 10 = 100 coins. The raw body is searched as well, to show that
  // the server left the eleventh out and not merely that the reader stopped at ten.
  EXPECT_EQ(ten.gifts.back().ItemID, 100);
  EXPECT_EQ(twelve.body.find("هدیهٔ شمارهٔ 11"), std::string::npos) << twelve.body;
  EXPECT_EQ(DialAndRead("0000").kind, GiftAnswer::Kind::NoGifts);
}

TEST_F(GiftServer, ACodeIsUsedUpAfterItsLimitAndARequestAskedAgainIsNotCounted) {
  EXPECT_EQ(DialAndRead("1404").kind, GiftAnswer::Kind::Gifts);
  EXPECT_EQ(DialAndRead("1404").kind, GiftAnswer::Kind::NoGifts) << "once overall by default";
  // The same request, its answer lost on the way: answered again, counted once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DialAndRead("*12#", "dial-a").kind, GiftAnswer::Kind::Gifts) << i;
  // Uses of the three so far: dial-a took one despite three sendings, dial-b takes the second and
  // the dial without an id the third, so dial-c finds none left.
  EXPECT_EQ(DialAndRead("*12#", "dial-b").kind, GiftAnswer::Kind::Gifts);
  EXPECT_EQ(DialAndRead("*12#").kind, GiftAnswer::Kind::Gifts);
  EXPECT_EQ(DialAndRead("*12#", "dial-c").kind, GiftAnswer::Kind::NoGifts) << "three uses, three answers";
  EXPECT_EQ(DialAndRead("*12#", "dial-a").kind, GiftAnswer::Kind::Gifts) << "an answered request still has its answer";
  // The operator raises the limit: the code gives again from the next answer on.
  WriteGifts(R"({"codes": {"*12#": {"uses": 4, "gifts": [{"kind": "gems", "amount": 1, "reason": "الماس"}]}}})");
  // The count outlives the new catalogue: three uses are already taken, so a limit of 4 leaves
  // exactly one, and the dial after it is refused.
  EXPECT_EQ(DialAndRead("*12#").kind, GiftAnswer::Kind::Gifts);
  EXPECT_EQ(DialAndRead("*12#").kind, GiftAnswer::Kind::NoGifts);
}

TEST_F(GiftServer, ManyPlayersAtOnceGetNoMoreAnswersThanTheLimit) {
  WriteGifts(R"({"codes": {"55": {"uses": 5, "gifts": [{"kind": "coins", "amount": 5, "reason": "پنج"}]}}})");
  // Atomic because all eight threads add to it.
  std::atomic<int> given{0};
  std::vector<std::thread> players;
  for (int p = 0; p < 8; ++p) {
    players.emplace_back([&] {
      platform::web::WebClient own;
      for (int i = 0; i < 4; ++i) {
        // No request id is sent, so each of the 8 * 4 = 32 dials asks for a use of its own and
        // competes for the five.
        const auto answer = Post(own, server->url() + platform::services::kGiftsPath, {{"email", "55"}});
        if (online::ReadGiftAnswer(answer.body).kind == GiftAnswer::Kind::Gifts) ++given;
      }
    });
  }
  // The threads refer to locals of this test, so they must end before the total is read and those
  // locals go.
  for (auto& p : players) p.join();
  // Exactly five: more would mean the limit was overrun, fewer that a use was counted without its
  // gifts being given.
  EXPECT_EQ(given.load(), 5);
}

TEST_F(GiftServer, RefusesBrokenRequestsAndCataloguesOfGiftsTheGameCannotGrant) {
  // Three malformed forms, each answered with 400: no "email" field, a request id with dots and a
  // slash, and a player id with a space.
  EXPECT_EQ(Post(client, server->url() + platform::services::kGiftsPath, {{"code", "1404"}}).status, 400);
  EXPECT_EQ(Dial("1404", "../other").status, 400);
  EXPECT_EQ(Post(client, server->url() + platform::services::kGiftsPath, {{"email", "1404"}, {"player", "P 1"}}).status, 400);
  // One fault in each entry. The reason holding a "---" line matters because that line ends a gift
  // in the answer, so the game would read the rest of the reason as something else.
  const std::string broken[] = {
      "{broken",
      R"({"codes": {"1": {"gifts": [{"kind": "worker", "amount": 1, "reason": "شاگرد"}]}}})",
      R"({"codes": {"1": {"gifts": [{"kind": "coins", "amount": 0, "reason": "هیچ"}]}}})",
      R"({"codes": {"1": {"gifts": [{"kind": "coins", "amount": 5, "reason": "یک\n---\nدو"}]}}})",
      R"({"codes": {"1": {"gifts": [{"kind": "coins", "amount": 5, "reason": ""}]}}})",
      R"({"codes": {"1": {"uses": 0, "gifts": [{"kind": "coins", "amount": 5, "reason": "پنج"}]}}})",
      R"({"codes": {"1": {"usesPerPlayer": 0, "gifts": [{"kind": "coins", "amount": 5, "reason": "پنج"}]}}})",
      R"({"codes": {"1": {"usesPerPlayer": "2", "gifts": [{"kind": "coins", "amount": 5, "reason": "پنج"}]}}})",
      R"({"codes": {"12a": {"gifts": [{"kind": "coins", "amount": 5, "reason": "پنج"}]}}})",
      R"({"codes": {"1": {"gifts": []}}})",
  };
  // A broken catalogue is refused at its import, the file named, and none of it is served: the
  // one imported before goes on.
  for (const std::string& catalogue : broken) {
    const std::string error = WriteGifts(catalogue);
    // rfind with position 0 matches only at the start, so the error has to begin with the file's
    // name.
    EXPECT_EQ(error.rfind("gifts.json", 0), 0u) << catalogue << ": " << error;
    // The fixture's catalogue has no code "1", so gifts here could only come from the refused one.
    EXPECT_EQ(DialAndRead("1").kind, GiftAnswer::Kind::NoGifts) << catalogue;
  }
  // 1404 has a single use, so this also shows that the refused requests above did not spend it.
  EXPECT_EQ(DialAndRead("1404").kind, GiftAnswer::Kind::Gifts);
  // Nothing was counted while the catalogue was broken.
  WriteGifts(R"({"codes": {"1": {"gifts": [{"kind": "coins", "amount": 5, "reason": "پنج"}]}}})");
  // Code "1" has one use by default; had any dial in the loop been counted, nothing would be left
  // here.
  EXPECT_EQ(DialAndRead("1").kind, GiftAnswer::Kind::Gifts);
}

}  // namespace
}  // namespace servicetest
