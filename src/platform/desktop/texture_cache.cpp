/*
 * Loads pictures on first request and keeps them, failures included, until the cache is destroyed.
 * Textures belong to the cache, so callers must not destroy them.
 */
#include "platform/desktop/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

#include "platform/log.h"
#include "platform/resources.h"

namespace platform {

// SDL frees a renderer's textures along with it, so the cache must go before its renderer.
TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

SDL_Texture* TextureCache::Get(const std::string& assetPath) {
  if (assetPath.empty()) return nullptr;
  // A stored null is returned as well, which keeps a failed path from being loaded and logged on
  // every request.
  if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  if (assetPath.rfind(kFilePrefix, 0) == 0) {
    // A picture the game downloaded into its data folder (the promotion's posters).
    const std::string file = assetPath.substr(std::string_view(kFilePrefix).size());
    texture = IMG_LoadTexture(renderer_, file.c_str());
    if (!texture) Log("Picture not loaded: " + file + ": " + IMG_GetError());
  } else if (auto file = resources_.Resolve(assetPath)) {
    texture = IMG_LoadTexture(renderer_, file->string().c_str());
    if (!texture) Log("Picture not loaded: " + assetPath + ": " + IMG_GetError());
  } else {
    Log("Picture path leaves the assets folder: " + assetPath);
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_[assetPath] = texture;
  return texture;
}

}  // namespace platform
