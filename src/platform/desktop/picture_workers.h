#pragma once

// Pictures made off the game thread. While the black page covers a scene change, the window
// hands the new scene's SVGs to a few threads of their own instead of rasterising them all in
// one long frame: the frames go on at their pace under the page, which lifts once the pictures
// are there. A job turns an SVG's bytes into pixels at a size (read from the picture cache when
// it holds them, rasterised and stored there otherwise); the game thread takes the finished
// pixels back and makes the textures itself, since the renderer belongs to that thread.
//
// A job is taken back once: as finished (TakeDone), or waited for (Await: one no worker has begun
// is made by the caller at once). CancelAll drops every job: those not begun are never made, and
// those being made are thrown away when done. The bytes a job reads are its own (shared), so a
// job outlives whatever submitted it; the workers are joined when the pool goes.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/picture_cache.h"

namespace platform {

// What making one picture gave: its pixels and where they came from, or why there are none.
struct MadePicture {
  std::optional<PictureCache::Pixels> pixels;
  bool fromCache = false;
  std::string error;  // why there are no pixels
};

// Rasterises `svg` at the key's size (four bytes a pixel, RGBA, row after row), or reads the
// pixels from `cache` (none when null) when it holds them, and keeps what it rasterised there.
// Touches no renderer, so any thread may call it.
MadePicture MakePicture(const std::string& svg, const PictureCache::Key& key, PictureCache* cache);

class PictureWorkers {
 public:
  using JobId = uint64_t;
  struct Done {
    JobId id = 0;
    MadePicture picture;
  };

  // `cache` (may be null) must outlive the pool; `threads` is at least one.
  PictureWorkers(PictureCache* cache, int threads);
  ~PictureWorkers();
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  // A few threads, leaving a core to the game and the renderer.
  static int DefaultThreads();

  JobId Submit(std::shared_ptr<const std::string> svg, const PictureCache::Key& key);
  // The jobs finished since the last call, in the order they finished.
  std::vector<Done> TakeDone();
  // The picture of job `id`: taken from the finished ones, waited for while a worker makes it,
  // or made here when none has begun it. Nothing for a job cancelled or taken back already.
  std::optional<MadePicture> Await(JobId id);
  void CancelAll();
  // Waits until every job is finished, or until `deadline`; true when all are.
  bool AwaitAll(std::chrono::steady_clock::time_point deadline);
  // Jobs submitted and not yet taken back nor cancelled.
  size_t outstanding() const;

 private:
  struct Job {
    JobId id = 0;
    uint64_t generation = 0;
    std::shared_ptr<const std::string> svg;
    PictureCache::Key key;
  };
  void Work();

  PictureCache* cache_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::vector<JobId> running_;  // of the current generation
  std::vector<Done> done_;
  JobId nextId_ = 1;
  uint64_t generation_ = 0;  // a cancel starts a new one: older jobs' pictures are thrown away
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
