// The picture workers: what they make is what the game thread makes, byte for byte, however many
// run at once and whether the pixels come from the cache or the rasteriser; a cancelled job is
// never handed back; a job outlives whoever submitted it and the pool joins its threads cleanly.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/picture_cache.h"
#include "platform/desktop/picture_workers.h"

#include "../support/temp_folder.h"

namespace {

using platform::MadePicture;
using platform::PictureCache;
using platform::PictureWorkers;

// Pictures with curves, gradients, strokes and see-through parts: what a rasteriser sharing
// state between threads would get wrong.
const char* const kPictures[] = {
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 64 48">)svg"
    R"svg(<circle cx="24" cy="24" r="20" fill="#F2C14E"/><rect x="30" y="8" width="30" height="30" fill="#2E5266" opacity="0.6"/></svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><defs>)svg"
    R"svg(<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#E76F51"/>)svg"
    R"svg(<stop offset="1" stop-color="#264653"/></linearGradient></defs>)svg"
    R"svg(<path d="M10 90 C 30 10, 70 10, 90 90 Z" fill="url(#g)" stroke="#1D3557" stroke-width="4"/></svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="120" viewBox="0 0 40 120">)svg"
    R"svg(<ellipse cx="20" cy="60" rx="18" ry="55" fill="#A8DADC"/><polygon points="0,0 40,0 20,30" fill="#457B9D"/></svg>)svg",
};
// Their own sizes, and the scales they are made at (the rasteriser keeps a picture's shape).
const int kNatural[][2] = {{64, 48}, {100, 100}, {40, 120}};
const float kScales[] = {1, 0.27f, 3.1f, 0.02f};

PictureCache::Key KeyOf(const std::string& svg, int width, int height) {
  return {PictureCache::ContentKey(svg, 1), width, height, SDL_PIXELFORMAT_RGBA32};
}

// Every job's picture, taken as they finish, by job.
std::map<PictureWorkers::JobId, MadePicture> TakeAll(PictureWorkers& workers) {
  std::map<PictureWorkers::JobId, MadePicture> made;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (workers.outstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
    for (auto& done : workers.TakeDone()) made.emplace(done.id, std::move(done.picture));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& done : workers.TakeDone()) made.emplace(done.id, std::move(done.picture));
  return made;
}

TEST(PictureWorkers, MakeWhatTheGameThreadMakesWhileManyRunAtOnceFromTheRasteriserAndFromTheCache) {
  testsupport::TempFolder folder("kucheh-picture-workers");
  struct Case {
    std::string svg;
    PictureCache::Key key;
    std::vector<uint32_t> expected;
    int width = 0, height = 0;  // as the rasteriser made it, keeping the picture's shape
  };
  std::vector<Case> cases;
  for (int p = 0; p < 3; ++p) {
    for (const float scale : kScales) {
      const int width = std::max(1, static_cast<int>(std::lround(kNatural[p][0] * scale)));
      const int height = std::max(1, static_cast<int>(std::lround(kNatural[p][1] * scale)));
      Case c{kPictures[p], KeyOf(kPictures[p], width, height), {}, 0, 0};
      const MadePicture here = platform::MakePicture(c.svg, c.key, nullptr);
      ASSERT_TRUE(here.pixels) << here.error;
      c.width = here.pixels->width;
      c.height = here.pixels->height;
      c.expected = here.pixels->data;
      cases.push_back(std::move(c));
    }
  }
  PictureCache cache(folder / "pictures");
  // First every picture is rasterised (and stored), then the same jobs again read it back.
  for (const bool fromCache : {false, true}) {
    PictureWorkers workers(&cache, 4);
    std::map<PictureWorkers::JobId, const Case*> asked;
    // Each picture several times over, so that the same one is made on several threads at once.
    for (int round = 0; round < 3; ++round) {
      for (const Case& c : cases) asked[workers.Submit(std::make_shared<const std::string>(c.svg), c.key)] = &c;
    }
    const auto made = TakeAll(workers);
    ASSERT_EQ(made.size(), asked.size());
    for (const auto& [id, picture] : made) {
      const Case& c = *asked.at(id);
      ASSERT_TRUE(picture.pixels) << picture.error;
      // A first round may find what another thread stored a moment before; the second reads
      // every picture kept under the size asked for.
      if (fromCache && c.width == c.key.width && c.height == c.key.height) {
        EXPECT_TRUE(picture.fromCache);
      }
      EXPECT_EQ(picture.pixels->width, c.width);
      EXPECT_EQ(picture.pixels->height, c.height);
      EXPECT_TRUE(picture.pixels->data == c.expected) << c.key.width << "x" << c.key.height << " of " << c.svg;
    }
  }
}

TEST(PictureWorkers, CancelledJobsAreNeverHandedBackAndAJobNoWorkerBeganIsMadeByItsWaiter) {
  // One worker, kept busy by a large picture, so the jobs behind it wait in the queue.
  PictureWorkers workers(nullptr, 1);
  const auto large = std::make_shared<const std::string>(kPictures[1]);
  const auto small = std::make_shared<const std::string>(kPictures[0]);
  const PictureWorkers::JobId busy = workers.Submit(large, KeyOf(*large, 2048, 2048));
  std::vector<PictureWorkers::JobId> queued;
  for (int i = 0; i < 20; ++i) queued.push_back(workers.Submit(small, KeyOf(*small, 4 * (16 + i), 3 * (16 + i))));
  // The large picture keeps the worker longer than a moment.
  EXPECT_FALSE(workers.AwaitAll(std::chrono::steady_clock::now() + std::chrono::microseconds(100)));
  // Waiting for a queued job makes it here at once: the right picture, whatever is in the queue.
  const auto waited = workers.Await(queued.back());
  ASSERT_TRUE(waited && waited->pixels);
  EXPECT_EQ(waited->pixels->width, 4 * (16 + 19));
  EXPECT_EQ(workers.outstanding(), 20u);
  // Taken back once only.
  EXPECT_FALSE(workers.Await(queued.back()));

  workers.CancelAll();
  EXPECT_EQ(workers.outstanding(), 0u);
  for (const PictureWorkers::JobId id : {busy, queued.front()}) EXPECT_FALSE(workers.Await(id));
  // A job after the cancel runs once the worker is free again, so by the time it is done the
  // cancelled large picture has been made and thrown away: nothing of the old jobs comes back.
  const PictureWorkers::JobId after = workers.Submit(small, KeyOf(*small, 32, 24));
  EXPECT_TRUE(workers.AwaitAll(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
  const auto made = TakeAll(workers);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made.begin()->first, after);
  EXPECT_TRUE(workers.TakeDone().empty());
}

TEST(PictureWorkers, JobsOutliveTheirSubmitterAndThePoolGoesCleanlyWithJobsStillRunning) {
  testsupport::TempFolder folder("kucheh-picture-workers-going");
  PictureCache cache(folder / "pictures");
  for (int round = 0; round < 5; ++round) {
    PictureWorkers workers(&cache, 3);
    for (int i = 0; i < 12; ++i) {
      // The only owner of the bytes gives them up at once.
      auto svg = std::make_shared<const std::string>(kPictures[1]);
      const int side = 300 + 10 * i + round;
      workers.Submit(std::move(svg), KeyOf(kPictures[1], side, side));
    }
    // Let a few begin, then the pool goes with jobs queued and being made.
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
  }
  // Whatever the workers stored is whole: each entry reads back with the size it is kept under.
  int read = 0;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 12; ++i) {
      const int side = 300 + 10 * i + round;
      const auto key = KeyOf(kPictures[1], side, side);
      if (auto pixels = cache.Load(key)) {
        EXPECT_EQ(pixels->width, key.width);
        ++read;
      }
    }
  }
  EXPECT_GT(read, 0);
}

}  // namespace
