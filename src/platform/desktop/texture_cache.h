#pragma once

// Pictures by asset path (PNG or SVG under assets/), loaded once per window. A path that starts
// with "file://" names a picture file outside the assets by its absolute path: pictures the game
// keeps in its data folder. A picture that is missing or unreadable is logged once and drawn as
// nothing.

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Resources;

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, Resources& resources) : renderer_(renderer), resources_(resources) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  static constexpr const char* kFilePrefix = "file://";

  SDL_Texture* Get(const std::string& assetPath);

 private:
  SDL_Renderer* renderer_;
  Resources& resources_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace platform
