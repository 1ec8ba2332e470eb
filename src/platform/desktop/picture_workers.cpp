#include "platform/desktop/picture_workers.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>

namespace platform {

MadePicture MakePicture(const std::string& svg, const PictureCache::Key& key, PictureCache* cache) {
  MadePicture made;
  if (cache) made.pixels = cache->Load(key);
  if (made.pixels) {
    made.fromCache = true;
    return made;
  }
  SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, key.width, key.height) : nullptr;
  if (in) SDL_RWclose(in);
  if (!surface) {
    made.error = IMG_GetError();
    return made;
  }
  // Laid out as the cache keeps it: four bytes a pixel, row after row.
  SDL_Surface* laid = SDL_ConvertSurfaceFormat(surface, key.format, 0);
  SDL_FreeSurface(surface);
  if (!laid) {
    made.error = SDL_GetError();
    return made;
  }
  PictureCache::Pixels& pixels = made.pixels.emplace();
  pixels.width = laid->w;
  pixels.height = laid->h;
  pixels.format = key.format;
  pixels.data.resize(static_cast<size_t>(laid->w) * static_cast<size_t>(laid->h));
  SDL_LockSurface(laid);
  for (int y = 0; y < laid->h; ++y) {
    SDL_memcpy(pixels.data.data() + static_cast<size_t>(y) * static_cast<size_t>(laid->w),
               static_cast<const char*>(laid->pixels) + static_cast<size_t>(y) * static_cast<size_t>(laid->pitch),
               static_cast<size_t>(laid->w) * 4);
  }
  SDL_UnlockSurface(laid);
  SDL_FreeSurface(laid);
  // Kept under the size asked for, which is what the next lookup asks for again.
  if (cache && pixels.width == key.width && pixels.height == key.height) cache->Store(key, pixels.data.data());
  return made;
}

PictureWorkers::PictureWorkers(PictureCache* cache, int threads) : cache_(cache) {
#ifdef __GLIBC__
  // A picture's pixels are large buffers that live for a moment, now made on several threads.
  // The C library's threshold for giving such buffers pages of their own grows with each one
  // freed, after which they are cut from the heap of the thread that made them and their pages
  // stay with the process (some 15 MB more in the street). Held at its first value, every
  // large buffer goes back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

PictureWorkers::~PictureWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

int PictureWorkers::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

PictureWorkers::JobId PictureWorkers::Submit(std::shared_ptr<const std::string> svg, const PictureCache::Key& key) {
  JobId id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    queue_.push_back({id, generation_, std::move(svg), key});
  }
  wake_.notify_one();
  return id;
}

std::vector<PictureWorkers::Done> PictureWorkers::TakeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

std::optional<MadePicture> PictureWorkers::Await(JobId id) {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto done = std::find_if(done_.begin(), done_.end(), [id](const Done& d) { return d.id == id; });
    if (done != done_.end()) {
      MadePicture picture = std::move(done->picture);
      done_.erase(done);
      return picture;
    }
    const auto queued = std::find_if(queue_.begin(), queue_.end(), [id](const Job& j) { return j.id == id; });
    if (queued != queue_.end()) {
      const Job job = std::move(*queued);
      queue_.erase(queued);
      lock.unlock();
      return MakePicture(*job.svg, job.key, cache_);
    }
    if (std::find(running_.begin(), running_.end(), id) == running_.end()) return std::nullopt;
    finished_.wait(lock);
  }
}

void PictureWorkers::CancelAll() {
  std::lock_guard lock(mutex_);
  ++generation_;
  queue_.clear();
  running_.clear();
  done_.clear();
  // Whoever awaits a job of the ones just dropped gets nothing.
  finished_.notify_all();
}

bool PictureWorkers::AwaitAll(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  return finished_.wait_until(lock, deadline, [this] { return queue_.empty() && running_.empty(); });
}

size_t PictureWorkers::outstanding() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_.size() + done_.size();
}

void PictureWorkers::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    running_.push_back(job.id);
    lock.unlock();
    MadePicture picture = MakePicture(*job.svg, job.key, cache_);
    lock.lock();
    if (job.generation != generation_) continue;  // cancelled while it was made
    running_.erase(std::find(running_.begin(), running_.end(), job.id));
    done_.push_back({job.id, std::move(picture)});
    finished_.notify_all();
  }
}

}  // namespace platform
