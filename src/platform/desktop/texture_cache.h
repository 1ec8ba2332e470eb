#pragma once

// Pictures by asset path (PNG or SVG under assets/), loaded once per window. A path that starts
// with "file://" names a picture file outside the assets by its absolute path: pictures the game
// keeps in its data folder. A picture that is missing or unreadable is logged once and drawn as
// nothing.
//
// An SVG is rasterised at the size it is drawn at, not at the size its file names: a picture
// drawn small costs little, one drawn large stays sharp; but never with more pixels than the
// screen has. The size is rounded up to steps of
// about a fifth, and a picture is rasterised again only when it is drawn past its step (never
// smaller again while the window is open), so a picture that grows is redrawn a few times, not
// every frame. Rasterised pictures are kept in the picture cache beside the save
// (picture_cache.h), so a scene shown before reads its pixels instead of rasterising them.
//
// While the screen is covered (SetDeferring: the black page over a scene change) an SVG to be
// rasterised or read is handed to the picture workers (picture_workers.h) and drawn as nothing
// until it is there: nobody sees it under the page, and the page waits for the pictures
// (preparing). Once the screen shows again, a picture still being made is waited for, and any
// other is made at once, so what is seen is never a picture missing or at the wrong size.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class PictureCache;
class PictureWorkers;
struct MadePicture;
class Resources;

class TextureCache {
 public:
  // `pictures` may be null: SVGs are then rasterised every time they are first drawn.
  // `workers`: the threads pictures are made on while deferring (none: never deferred).
  TextureCache(SDL_Renderer* renderer, Resources& resources, PictureCache* pictures = nullptr, int workers = 0);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  static constexpr const char* kFilePrefix = "file://";
  // No SVG is rasterised with a side longer than this.
  static constexpr int kLongestSide = 4096;

  // How a picture fills the size it is drawn at: stretched over it, or as large as fits inside
  // with its own shape.
  enum class Fit { Cover, Inside };
  // The picture for `assetPath`, drawn now at `drawnWidth` x `drawnHeight` pixels (0 x 0: at its
  // own size).
  SDL_Texture* Get(const std::string& assetPath, float drawnWidth = 0, float drawnHeight = 0, Fit fit = Fit::Cover);

  // What the window did for its pictures since it opened.
  struct Counts {
    int rasterised = 0;  // SVGs drawn into pixels
    int fromCache = 0;   // SVGs read from the picture cache
  };
  const Counts& counts() const { return counts_; }

  // Pictures to be made go to the workers from now on (true), or are made when first drawn.
  void SetDeferring(bool deferring) { deferring_ = deferring; }
  // Makes textures of the pictures the workers have finished (called once a frame); first
  // waits up to `wait` for those still being made.
  void TakeFinished(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  // Drops the pictures still being made (the scene they were for is gone); those drawn again
  // are asked for again.
  void CancelPending();
  // Pictures handed to the workers and not yet made into textures.
  bool preparing() const { return !jobs_.empty(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool svg = false;
    std::shared_ptr<const std::string> bytes;  // an SVG's file, kept to rasterise it at a larger size
    uint64_t content = 0;
    uint64_t job = 0;  // the worker job making it at `jobStep`, if any
    int jobStep = 0;
    float naturalWidth = 0, naturalHeight = 0;
    int step = 0;  // the size step rasterised at (see StepScale)
    int width = 0, height = 0;  // the pixels rasterised
  };
  Entry Load(const std::string& assetPath);
  void Rasterise(Entry& entry, int step);
  void Defer(const std::string& assetPath, Entry& entry, int step);
  // Waits for the job making `entry` and makes its texture.
  void FinishJob(Entry& entry);
  void MakeTexture(Entry& entry, int step, MadePicture& made);

  SDL_Renderer* renderer_;
  Resources& resources_;
  PictureCache* pictures_;
  std::map<std::string, Entry, std::less<>> textures_;
  Counts counts_;
  bool deferring_ = false;
  std::unique_ptr<PictureWorkers> workers_;
  std::unordered_map<uint64_t, std::string> jobs_;  // the asset each job is making
};

}  // namespace platform
