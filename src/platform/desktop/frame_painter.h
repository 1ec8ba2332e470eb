#pragma once

// Draws a frame of the world into the window while the engine systems present (after the
// visibility notices), in this order: the background of the first camera, the sprites by sorting
// order as the main camera sees them, then the screen-space UI in its drawing order. Without a
// camera the world is seen through a fixed view of 5 world units half-height centred on the
// origin. The picture is shown by the window after the frame (so it can be saved first).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/visual_interfaces.h"
#include "platform/world.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontSet;
class TextureCache;
class Image;
class Text;
class SpriteRenderer;

class FramePainter : public EngineSystem {
 public:
  FramePainter(SDL_Renderer* renderer, Resources& resources);
  ~FramePainter() override;

  void Present(World& world) override;
  // What is wrong with the fonts the texts are drawn with (a missing face, one line each).
  const std::vector<std::string>& fontProblems() const;

 private:
  void PaintSprite(const World& world, const SpriteRenderer& sprite);
  void PaintImage(const Image& image, const Rect& screen, Color tint);
  // A see-through text is drawn into a picture of its own first and laid over with its alpha.
  void PaintText(const Text& text, const Rect& screen, float alpha);
  // The picture see-through texts are drawn into, at least `width` x `height`.
  SDL_Texture* TextLayer(int width, int height);
  // Reads back what the camera drew and draws it again blended toward grey.
  void PaintGrey(float blend);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<FontSet> fonts_;
  std::vector<uint32_t> greyPixels_;
  SDL_Texture* greyTexture_ = nullptr;
  int greyWidth_ = 0, greyHeight_ = 0;
  SDL_Texture* textLayer_ = nullptr;
  int textLayerWidth_ = 0, textLayerHeight_ = 0;
};

}  // namespace platform
