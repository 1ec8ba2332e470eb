#include "platform/settings/wal_checkpointer.h"

#include "platform/log.h"

#include <string>
#include <utility>

namespace platform {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path,
                                                        std::string* error) {
  sqlite::Connection db = sqlite::Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, error);
  if (!db) return nullptr;
  // Two connections of this process share the file; the main one owns the final checkpoint.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), 1000);
  // A connection learns that the file is in WAL mode only when it first reads; until then a
  // checkpoint call on it does nothing at all.
  long long ignored = 0;
  if (!sqlite::QueryInt(db.get(), "PRAGMA schema_version", &ignored, error)) return nullptr;
  return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(path, std::move(db)));
}

WalCheckpointer::WalCheckpointer(std::string path, sqlite::Connection db)
    : path_(std::move(path)), db_(std::move(db)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    requested_ = false;
    lock.unlock();

    // PASSIVE takes no lock that a writer needs and never waits: the game thread keeps
    // committing while pages are copied. Frames written meanwhile are left for the next pass.
    int log_frames = 0;
    int copied_frames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE,
                                             &log_frames, &copied_frames);
    // SQLITE_BUSY only means another checkpoint was running; the journal is just kept longer.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported_failure_) {
      reported_failure_ = true;
      Log("settings: background checkpoint of \"" + path_ + "\" failed: " + sqlite3_errmsg(db_.get()) +
          " (no write is lost; the journal grows until a checkpoint succeeds)");
    }
    passes_.fetch_add(1, std::memory_order_acq_rel);
    lock.lock();
  }
}

}  // namespace platform
