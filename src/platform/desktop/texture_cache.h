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

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class PictureCache;
class Resources;

class TextureCache {
 public:
  // `pictures` may be null: SVGs are then rasterised every time they are first drawn.
  TextureCache(SDL_Renderer* renderer, Resources& resources, PictureCache* pictures = nullptr)
      : renderer_(renderer), resources_(resources), pictures_(pictures) {}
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

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool svg = false;
    std::string bytes;  // an SVG's file, kept to rasterise it at a larger size
    uint64_t content = 0;
    float naturalWidth = 0, naturalHeight = 0;
    int step = 0;  // the size step rasterised at (see StepScale)
    int width = 0, height = 0;  // the pixels rasterised
  };
  Entry Load(const std::string& assetPath);
  void Rasterise(Entry& entry, int step);

  SDL_Renderer* renderer_;
  Resources& resources_;
  PictureCache* pictures_;
  std::map<std::string, Entry, std::less<>> textures_;
  Counts counts_;
};

}  // namespace platform
