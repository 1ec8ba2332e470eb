// The server's record store: changes queued from many threads are written together, each kept
// or dropped whole, and none is lost when the store closes.

#include "platform/records/record_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"

namespace {

using Records = platform::RecordStore::Records;

struct Outcome {
  bool kept = false;
  std::string error;
};

class QueuedChanges : public ::testing::Test {
 protected:
  std::unique_ptr<platform::RecordStore> Open() {
    std::string error;
    auto store = platform::RecordStore::Open(folder / "server.db", &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  testsupport::TempFolder folder{"kucheh-records"};
};

TEST_F(QueuedChanges, EachIsKeptOrDroppedWholeBesideTheOthersOfItsBatch) {
  auto store = Open();
  // Kept; declined after writing; failing after writing; kept again: the batch is one
  // transaction, yet only the first and last leave anything.
  std::vector<std::function<bool(Records&)>> changes = {
      [](Records& r) { return r.Put("k", "a", "1") && r.Append("lines", "a1") && r.Append("lines", "a2"); },
      [](Records& r) {
        r.Put("k", "b", "1");
        r.Append("lines", "b1");
        return false;
      },
      [](Records& r) -> bool {
        r.Put("k", "c", "1");
        throw std::runtime_error("broken change");
      },
      [](Records& r) { return r.Put("k", "a", "2") && r.Append("lines", "d1"); },
  };
  std::vector<std::promise<Outcome>> outcomes(changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    store->TransactLater(changes[i], [&, i](bool kept, const std::string& error) { outcomes[i].set_value({kept, error}); });
  }
  std::vector<Outcome> got;
  for (auto& o : outcomes) got.push_back(o.get_future().get());
  EXPECT_TRUE(got[0].kept);
  EXPECT_FALSE(got[1].kept);
  EXPECT_EQ(got[1].error, "") << "declining is the change's own choice, not a fault";
  EXPECT_FALSE(got[2].kept);
  EXPECT_NE(got[2].error.find("broken change"), std::string::npos) << got[2].error;
  EXPECT_TRUE(got[3].kept);
  EXPECT_EQ(store->Find("k", "a"), "2");
  EXPECT_EQ(store->Find("k", "b"), std::nullopt);
  EXPECT_EQ(store->Find("k", "c"), std::nullopt);
  EXPECT_EQ(store->Lines("lines"), (std::vector<std::string>{"a1", "a2", "d1"}));
}

TEST_F(QueuedChanges, CountsFromManyThreadsAddUpAndWhatIsQueuedAtCloseIsWritten) {
  std::atomic<int> kept{0};
  {
    auto store = Open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < 50; ++i) {
          store->TransactLater(
              [](Records& r) {
                const auto now = r.Find("count", "all");
                return r.Put("count", "all", std::to_string((now ? std::stoi(*now) : 0) + 1));
              },
              [&](bool ok, const std::string&) { kept += ok ? 1 : 0; });
        }
      });
    }
    for (auto& t : threads) t.join();
    // Closed with changes still queued: the store writes them before it goes.
  }
  EXPECT_EQ(kept, 400) << "every change was answered, kept";
  auto reopened = Open();
  EXPECT_EQ(reopened->Find("count", "all"), "400");
}

}  // namespace
