/*
 * Puts a queue and one writing thread in front of a database engine. Look-ups, plain appends and
 * health checks go straight to the engine, while transactions meet in Impl::Write, called directly
 * by Transact or by the writer thread with a batch of what TransactLater queued. The queue has a
 * mutex of its own, so queueing a change does not wait for a transaction in progress. The engine
 * is set before the thread starts, and the destructor joins the thread before the engine goes.
 */
#include "platform/records/record_store.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <thread>

#include "platform/records/postgres_records.h"
#include "platform/records/record_engine.h"
#include "platform/records/sqlite_records.h"

namespace platform {

using records::RecordEngine;

struct RecordStore::Impl {
  std::unique_ptr<RecordEngine> engine;
  std::string name;
  // One writer at a time: the queue's thread or a caller of Transact.
  std::mutex writeMutex;

  struct Queued {
    std::function<bool(Records&)> change;
    Done done;
  };
  std::mutex queueMutex;
  std::condition_variable queueChanged;
  std::deque<Queued> queue;
  bool stopping = false;
  std::thread writer;

  struct Outcome {
    bool kept = false;
    std::string error;
  };
  // Runs the changes in one transaction, each in a savepoint of its own, so one change that
  // fails or declines takes none of the others' writes with it. A fault of the transaction
  // itself (it cannot begin or commit) keeps none of them and is every change's error.
  std::vector<Outcome> Write(const std::vector<const std::function<bool(Records&)>*>& changes) {
    using Step = RecordEngine::Step;
    std::vector<Outcome> out(changes.size());
    std::string batchError;
    // Held from Begin to the end of the transaction, as the engine takes its steps from one caller
    // at a time. It is not recursive, so a change must not call Transact on the same store.
    std::lock_guard lock(writeMutex);
    if (engine->Run(Step::Begin, &batchError)) {
      records::TransactionRecords& records = engine->Records();
      for (size_t i = 0; i < changes.size() && batchError.empty(); ++i) {
        // A savepoint that cannot be set refuses this change alone: it is not run, its error is
        // already in out[i], and the loop goes on.
        if (!engine->Run(Step::Savepoint, &out[i].error)) continue;
        records.Clear();
        bool keep = false;
        try {
          // The change runs before `failed` is read, so one that ignores a failed Put and returns
          // true is still undone.
          keep = (*changes[i])(records) && !records.failed;
        } catch (const std::exception& e) {
          records.error = std::string("the change threw: ") + e.what();
          records.failed = true;
        }
        std::string stepError;
        if (!keep && !engine->Run(Step::UndoSavepoint, &stepError)) batchError = stepError;
        // Undoing a savepoint leaves it in place, so it is released whether the change was kept or
        // not; otherwise savepoints would nest from change to change. A fault in either step ends
        // the loop and rolls back the whole batch.
        if (!engine->Run(Step::ReleaseSavepoint, &stepError) && batchError.empty()) batchError = stepError;
        out[i].kept = keep;
        if (records.failed) out[i].error = records.error;
      }
      if (batchError.empty() && engine->Run(Step::Commit, &batchError)) return out;
      std::string ignored;
      engine->Run(Step::Rollback, &ignored);
    }
    // Outcomes marked kept before a failed commit are overwritten here: if two of three changes
    // were kept, all three come back not kept, with the batch's error.
    for (Outcome& o : out) o = {false, batchError};
    return out;
  }
};

RecordStore::RecordStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->writer = std::thread([this] { WriteQueued(); });
}

RecordStore::~RecordStore() {
  {
    // Set under the queue's lock, so the writer cannot check `stopping`, miss it and then sleep
    // through the notification.
    std::lock_guard lock(impl_->queueMutex);
    impl_->stopping = true;
  }
  impl_->queueChanged.notify_all();
  impl_->writer.join();
}

std::unique_ptr<RecordStore> RecordStore::Open(const std::filesystem::path& file, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->engine = records::OpenSqliteRecords(file, error);
  if (!impl->engine) return nullptr;
  impl->name = "SQLite " + file.string();
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(impl)));
}

std::unique_ptr<RecordStore> RecordStore::OpenPostgres(const std::string& address, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->engine = records::OpenPostgresRecords(address, error);
  if (!impl->engine) return nullptr;
  impl->name = "PostgreSQL " + records::PostgresAddressForLogs(address);
  return std::unique_ptr<RecordStore>(new RecordStore(std::move(impl)));
}

bool RecordStore::IsPostgresAddress(const std::string& address) {
  return address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
}

int RecordStore::CurrentSchemaVersion() { return records::kSchemaVersion; }

const std::string& RecordStore::name() const { return impl_->name; }

bool RecordStore::Check(std::string* error) const { return impl_->engine->Check(error); }

int RecordStore::SchemaVersion() const { return impl_->engine->SchemaVersion(); }

std::optional<std::string> RecordStore::Find(const std::string& kind, const std::string& key) const {
  return impl_->engine->Find(kind, key);
}

std::vector<std::optional<std::string>> RecordStore::FindAll(const std::vector<Key>& keys) const {
  return impl_->engine->FindAll(keys);
}

std::optional<std::string> RecordStore::FindOrAdd(const std::string& kind, const std::string& key,
                                                  const std::function<std::string()>& make, bool* created,
                                                  std::string* error) {
  *created = false;
  // A key already committed is answered without calling `make`. The engine still copes with the
  // key being there, since another caller may add it after this look.
  if (auto found = Find(kind, key)) return found;
  return impl_->engine->FindOrAdd(kind, key, make, created, error);
}

bool RecordStore::Transact(const std::function<bool(Records&)>& change, std::string* error) {
  const auto outcome = impl_->Write({&change});
  // A change that declines by returning false leaves no error, so this returns true for it.
  if (!outcome[0].error.empty()) *error = outcome[0].error;
  return outcome[0].error.empty();
}

void RecordStore::TransactLater(std::function<bool(Records&)> change, Done done) {
  {
    std::lock_guard lock(impl_->queueMutex);
    impl_->queue.push_back({std::move(change), std::move(done)});
  }
  impl_->queueChanged.notify_one();
}

void RecordStore::WriteQueued() {
  // A batch is what came in while the last one was being synced, up to a size that keeps one
  // transaction's wait short for the first change in it.
  constexpr size_t kMostPerBatch = 256;
  for (;;) {
    std::vector<Impl::Queued> batch;
    {
      std::unique_lock lock(impl_->queueMutex);
      impl_->queueChanged.wait(lock, [&] { return impl_->stopping || !impl_->queue.empty(); });
      if (impl_->queue.empty()) return;  // stopping, and everything written
      // With 600 changes waiting, the batches are 256, 256 and 88.
      while (!impl_->queue.empty() && batch.size() < kMostPerBatch) {
        batch.push_back(std::move(impl_->queue.front()));
        impl_->queue.pop_front();
      }
    }
    std::vector<const std::function<bool(Records&)>*> changes;
    for (const auto& queued : batch) changes.push_back(&queued.change);
    const auto outcomes = impl_->Write(changes);
    for (size_t i = 0; i < batch.size(); ++i) {
      // Called with neither mutex held, so `done` may queue another change.
      if (batch[i].done) batch[i].done(outcomes[i].kept, outcomes[i].error);
    }
  }
}

bool RecordStore::Append(const std::string& kind, const std::string& line, std::string* error) {
  return impl_->engine->Append(kind, line, error);
}

std::vector<std::string> RecordStore::Lines(const std::string& kind) const { return impl_->engine->Lines(kind); }

size_t RecordStore::Count(const std::string& kind) const { return impl_->engine->Count(kind); }

}  // namespace platform
