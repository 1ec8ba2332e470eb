// The picture cache beside the save: what it reads back is always a whole entry of the picture
// asked for (never one a killed writer left half-written, never one of the SVG before it
// changed), it stays under its size limit, and SVGs are rasterised at the size they are drawn.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/camera/screen.h"
#include "platform/desktop/picture_cache.h"
#include "platform/desktop/texture_cache.h"
#include "platform/resources.h"

#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::PictureCache;

std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) ^ seed;
  return pixels;
}

PictureCache::Key KeyOf(uint64_t content, int width, int height) { return {content, width, height, SDL_PIXELFORMAT_RGBA32}; }

uint64_t FolderBytes(const fs::path& folder) {
  uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder)) total += fs::file_size(entry.path());
  return total;
}

TEST(PictureCache, ReadsBackWhatWasStoredAndRefusesAndDeletesAnyDamagedEntry) {
  testsupport::TempFolder folder("kucheh-pictures");
  const auto key = KeyOf(PictureCache::ContentKey("<svg/>", 1), 40, 30);
  const auto pixels = Pattern(40, 30, 7);
  // Each way an entry's file may be found other than whole: cut short at any point (a writer
  // that wrote in place and died, a disk that lost the end), changed, lengthened, or another
  // picture's entry under this one's name.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"whole", [](const fs::path&) {}},
      {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"header only", [](const fs::path& f) { fs::resize_file(f, 40); }},
      {"cut in the middle", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"last byte missing", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
      {"a byte longer", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << 'x'; }},
      {"a pixel changed",
       [](const fs::path& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(40 + 4 * 600);
         io.put('\x5a');
       }},
      {"another picture's entry",
       [&](const fs::path& f) {
         testsupport::TempFolder other("kucheh-pictures-other");
         PictureCache elsewhere(other.path());
         const auto otherKey = KeyOf(PictureCache::ContentKey("<svg></svg>", 1), 40, 30);
         ASSERT_TRUE(elsewhere.Store(otherKey, pixels.data()));
         fs::copy_file(elsewhere.EntryFile(otherKey), f, fs::copy_options::overwrite_existing);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureCache cache(folder.path());
    ASSERT_TRUE(cache.Store(key, pixels.data()));
    c.damage(cache.EntryFile(key));
    const auto loaded = PictureCache(folder.path()).Load(key);
    if (std::string(c.what) == "whole") {
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->width, 40);
      EXPECT_EQ(loaded->height, 30);
      EXPECT_EQ(loaded->data, pixels);
    } else {
      EXPECT_FALSE(loaded);
      EXPECT_FALSE(fs::exists(cache.EntryFile(key))) << "a damaged entry is deleted, so it is drawn anew";
    }
  }
}

TEST(PictureCache, AWriterKilledAtAnyMomentLeavesNothingThatIsReadBack) {
  testsupport::TempFolder folder("kucheh-pictures-kill");
  // Pictures large enough that a write takes a while, written one after another until killed.
  constexpr int kSide = 1024;
  const auto pixelsFor = [](int i) { return Pattern(kSide, kSide, static_cast<uint32_t>(i)); };
  const auto keyFor = [](int i) { return KeyOf(static_cast<uint64_t>(1000 + i), kSide, kSide); };
  int leftHalfWritten = 0;
  for (int trial = 0; trial < 12; ++trial) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      std::vector<std::vector<uint32_t>> pictures;
      for (int i = 0; i < 6; ++i) pictures.push_back(pixelsFor(i));
      PictureCache cache(folder.path(), 1ULL << 40);
      for (int i = 0;; i = (i + 1) % 6) cache.Store(keyFor(i), pictures[static_cast<size_t>(i)].data());
    }
    // Killed at a moment that varies, mostly while a file is being written: once a temporary
    // file is seen (or after a while without one).
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * trial));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // This writer's temporary files (their names carry its process id), not those left before.
    const std::string mark = ".writing-" + std::to_string(writer) + "-";
    const auto writing = [&] {
      for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().find(mark) != std::string::npos) return true;
      }
      return false;
    };
    while (!writing() && std::chrono::steady_clock::now() < giveUp) {
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename().string().find(".writing-") != std::string::npos) ++leftHalfWritten;
    }
    PictureCache cache(folder.path(), 1ULL << 40);
    for (int i = 0; i < 6; ++i) {
      if (auto loaded = cache.Load(keyFor(i))) {
        EXPECT_EQ(loaded->data, pixelsFor(i)) << "trial " << trial << ", entry " << i;
      }
    }
  }
  // The writer was caught in the middle of a file at least once, or the test proved nothing.
  EXPECT_GT(leftHalfWritten, 0);

  // What a killed writer left is swept once it is old enough that no writer is still at it.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::minutes(5));
  }
  PictureCache reopened(folder.path(), 1ULL << 40);
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".writing-"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(reopened.SizeOnDisk(), FolderBytes(folder.path()));
}

TEST(PictureCache, StaysUnderItsLimitByLettingTheLeastRecentlyUsedEntriesGo) {
  testsupport::TempFolder folder("kucheh-pictures-limit");
  constexpr uint64_t kLimit = 1 << 20;
  constexpr int kSide = 160;  // 100 KiB a picture: ten fit
  PictureCache cache(folder.path(), kLimit);
  const auto pixels = Pattern(kSide, kSide, 3);
  ASSERT_TRUE(cache.Store(KeyOf(1, kSide, kSide), pixels.data()));
  for (uint64_t i = 2; i <= 40; ++i) {
    ASSERT_TRUE(cache.Store(KeyOf(i, kSide, kSide), pixels.data()));
    // The first picture is drawn in every scene: each use keeps it.
    ASSERT_TRUE(cache.Load(KeyOf(1, kSide, kSide))) << "after " << i;
    EXPECT_LE(FolderBytes(folder.path()), kLimit) << "after " << i;
    EXPECT_EQ(cache.SizeOnDisk(), FolderBytes(folder.path()));
  }
  EXPECT_TRUE(cache.Load(KeyOf(40, kSide, kSide)));
  EXPECT_FALSE(cache.Load(KeyOf(2, kSide, kSide)));
  // A picture larger than the whole limit is not kept at all (and pushes nothing out).
  const auto huge = Pattern(600, 600, 1);
  EXPECT_FALSE(cache.Store(KeyOf(99, 600, 600), huge.data()));
  EXPECT_TRUE(cache.Load(KeyOf(40, kSide, kSide)));
}

// A renderer that draws into memory, so what a texture holds can be read back without a window.
class SoftwareRenderer {
 public:
  SoftwareRenderer() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SoftwareRenderer() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* get() const { return renderer_; }
  // The middle pixel of `texture`, drawn at its own size over black.
  uint32_t Middle(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect to{0, 0, w, h};
    SDL_RenderCopy(renderer_, texture, nullptr, &to);
    uint32_t pixel = 0;
    const SDL_Rect middle{w / 2, h / 2, 1, 1};
    SDL_RenderReadPixels(renderer_, &middle, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    return pixel;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b) {
  uint32_t pixel;
  const uint8_t bytes[4] = {r, g, b, 255};
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

void WriteSquare(const fs::path& file, const char* colour) {
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                      << R"(<rect width="100" height="100" fill=")" << colour << R"("/></svg>)";
}

TEST(PictureCache, AChangedSvgIsDrawnAnewEvenWhenItsSizeAndTimeAreThoseOfTheCachedOne) {
  testsupport::TempFolder folder("kucheh-pictures-stale");
  fs::create_directories(folder / "assets");
  const fs::path svg = folder / "assets" / "square.svg";
  platform::Resources resources(folder / "assets");
  PictureCache pictures(folder / "pictures");
  SoftwareRenderer renderer;

  WriteSquare(svg, "#E76F51");
  const auto written = fs::last_write_time(svg);
  {
    platform::TextureCache textures(renderer.get(), resources, &pictures);
    EXPECT_EQ(renderer.Middle(textures.Get("square.svg", 50, 50)), Rgba(0xE7, 0x6F, 0x51));
    EXPECT_EQ(textures.counts().rasterised, 1);
  }
  {
    // The next window reads the same picture from the cache.
    platform::TextureCache textures(renderer.get(), resources, &pictures);
    EXPECT_EQ(renderer.Middle(textures.Get("square.svg", 50, 50)), Rgba(0xE7, 0x6F, 0x51));
    EXPECT_EQ(textures.counts().fromCache, 1);
    EXPECT_EQ(textures.counts().rasterised, 0);
  }
  // Another colour, as many bytes, and the file's time set back to the old one.
  WriteSquare(svg, "#2E5266");
  fs::last_write_time(svg, written);
  {
    platform::TextureCache textures(renderer.get(), resources, &pictures);
    EXPECT_EQ(renderer.Middle(textures.Get("square.svg", 50, 50)), Rgba(0x2E, 0x52, 0x66));
    EXPECT_EQ(textures.counts().rasterised, 1);
    EXPECT_EQ(textures.counts().fromCache, 0);
  }
}

TEST(TextureCache, RasterisesAnSvgAtTheSizeItIsDrawnInStepsThatOnlyGrow) {
  testsupport::TempFolder folder("kucheh-pictures-size");
  fs::create_directories(folder / "assets");
  WriteSquare(folder / "assets" / "square.svg", "#F2C14E");
  platform::Resources resources(folder / "assets");
  SoftwareRenderer renderer;
  platform::TextureCache textures(renderer.get(), resources);
  const auto side = [&](float drawnWidth, float drawnHeight, platform::TextureCache::Fit fit) {
    int w = 0, h = 0;
    SDL_QueryTexture(textures.Get("square.svg", drawnWidth, drawnHeight, fit), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, h);
    return w;
  };
  using Fit = platform::TextureCache::Fit;
  // Drawn at 20 pixels a side: rasterised at about that, not at its own 100.
  const int small = side(20, 20, Fit::Cover);
  EXPECT_GE(small, 20);
  EXPECT_LE(small, 24);
  // A little larger, within the step: the same picture; smaller again: kept.
  EXPECT_EQ(side(small, small, Fit::Cover), small);
  EXPECT_EQ(side(10, 10, Fit::Cover), small);
  // Stretched, it covers the longer side; fitted inside a box, the shorter.
  const int stretched = side(30, 300, Fit::Cover);
  EXPECT_GE(stretched, 300);
  EXPECT_LE(stretched, 360);
  EXPECT_EQ(side(400, 30, Fit::Inside), stretched);
  // Drawn far larger than the screen, it has about as many pixels as the screen, no more.
  const int huge = side(1e6f, 1e6f, Fit::Cover);
  const double screenPixels = double(platform::Screen::width()) * platform::Screen::height();
  EXPECT_LE(double(huge) * huge, screenPixels * 1.2);
  EXPECT_GE(double(huge) * huge, screenPixels * 0.8);
  EXPECT_EQ(textures.counts().rasterised, 3);
}

// All of a texture's pixels, drawn at its own size over black.
std::vector<uint32_t> AllPixels(SDL_Renderer* renderer, SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect to{0, 0, w, h};
  SDL_RenderCopy(renderer, texture, nullptr, &to);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_RenderReadPixels(renderer, &to, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  return pixels;
}

// Takes the workers' pictures until none is left to make.
void TakeUntilMade(platform::TextureCache& textures) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (textures.preparing() && std::chrono::steady_clock::now() < deadline) {
    textures.TakeFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(TextureCache, UnderTheCoverPicturesAreMadeOffTheGameThreadAndDrawnAsTheGameThreadDrawsThem) {
  testsupport::TempFolder folder("kucheh-pictures-deferred");
  fs::create_directories(folder / "assets");
  const char* colours[] = {"#F2C14E", "#E76F51", "#2E5266", "#A8DADC"};
  for (int i = 0; i < 4; ++i) WriteSquare(folder / "assets" / ("square" + std::to_string(i) + ".svg"), colours[i]);
  std::ofstream(folder / "assets" / "ring.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">)"
      << R"(<circle cx="30" cy="30" r="24" fill="none" stroke="#264653" stroke-width="6" opacity="0.7"/></svg>)";
  const std::vector<std::string> names = {"square0.svg", "square1.svg", "square2.svg", "square3.svg", "ring.svg"};
  platform::Resources resources(folder / "assets");
  SoftwareRenderer renderer;
  platform::TextureCache here(renderer.get(), resources);
  platform::TextureCache deferred(renderer.get(), resources, nullptr, 3);
  deferred.SetDeferring(true);
  // Under the cover nothing is drawn yet: every picture goes to the workers, and asking again
  // does not ask twice.
  for (int again = 0; again < 2; ++again) {
    for (const std::string& name : names) EXPECT_EQ(deferred.Get(name, 37, 37), nullptr) << name;
  }
  EXPECT_TRUE(deferred.preparing());
  TakeUntilMade(deferred);
  ASSERT_FALSE(deferred.preparing());
  EXPECT_EQ(deferred.counts().rasterised, static_cast<int>(names.size()));
  // Then each is the very picture the game thread makes, and is not made again.
  for (const std::string& name : names) {
    SDL_Texture* made = deferred.Get(name, 37, 37);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(AllPixels(renderer.get(), made), AllPixels(renderer.get(), here.Get(name, 37, 37))) << name;
  }
  EXPECT_EQ(deferred.counts().rasterised, static_cast<int>(names.size()));

  // Drawn larger while covered: the smaller picture stays drawn until the larger is there.
  SDL_Texture* small = deferred.Get("ring.svg", 37, 37);
  EXPECT_EQ(deferred.Get("ring.svg", 120, 120), small);
  TakeUntilMade(deferred);
  int w = 0, h = 0;
  SDL_QueryTexture(deferred.Get("ring.svg", 120, 120), nullptr, nullptr, &w, &h);
  EXPECT_GE(w, 120);
}

TEST(TextureCache, APictureOfAGoneSceneIsNotMadeAndOneStillBeingMadeIsWaitedForOnceTheScreenShows) {
  testsupport::TempFolder folder("kucheh-pictures-cancelled");
  fs::create_directories(folder / "assets");
  for (int i = 0; i < 6; ++i) WriteSquare(folder / "assets" / ("square" + std::to_string(i) + ".svg"), "#2E5266");
  platform::Resources resources(folder / "assets");
  SoftwareRenderer renderer;
  platform::TextureCache textures(renderer.get(), resources, nullptr, 1);
  textures.SetDeferring(true);
  for (int i = 0; i < 6; ++i) textures.Get("square" + std::to_string(i) + ".svg", 900, 900);
  ASSERT_TRUE(textures.preparing());
  // The scene went: nothing is waited for, and what the workers finish later is thrown away.
  textures.CancelPending();
  EXPECT_FALSE(textures.preparing());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  textures.TakeFinished();
  EXPECT_EQ(textures.counts().rasterised, 0);
  // Asked for again (the next scene draws it too), it is made again.
  EXPECT_EQ(textures.Get("square0.svg", 900, 900), nullptr);
  EXPECT_TRUE(textures.preparing());
  // The page lifts before it is there: the picture is waited for, never drawn missing.
  textures.SetDeferring(false);
  SDL_Texture* shown = textures.Get("square0.svg", 900, 900);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(textures.preparing());
  EXPECT_EQ(textures.counts().rasterised, 1);
  // And one never handed to the workers is made at once, in sight.
  EXPECT_NE(textures.Get("square1.svg", 50, 50), nullptr);
  EXPECT_EQ(textures.counts().rasterised, 2);
}

}  // namespace
