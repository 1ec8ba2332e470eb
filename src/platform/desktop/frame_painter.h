#pragma once

// Draws a frame of the world into the window while the engine systems present (after the
// visibility notices), in this order: the background of the first camera, the sprites by sorting
// order as the main camera sees them, then the screen-space UI in its drawing order. Without a
// camera the world is seen through a fixed view of 5 world units half-height centred on the
// origin. The picture is shown by the window after the frame (so it can be saved first).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/text_block.h"
#include "platform/visual_interfaces.h"
#include "platform/world.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace platform {

class FontSet;
class PictureCache;
class TextureCache;
class Image;
class Text;
class SpriteRenderer;
class Camera;

class FramePainter : public EngineSystem {
 public:
  // `pictureCache`: the folder rasterised SVG pictures are kept in (see picture_cache.h); none
  // when empty.
  FramePainter(SDL_Renderer* renderer, Resources& resources, const std::filesystem::path& pictureCache = {});
  ~FramePainter() override;

  const TextureCache& textures() const { return *textures_; }

  void Present(World& world) override;
  // Pictures drawn under the black page are made off the game thread (texture_cache.h); the
  // page waits for them.
  bool Preparing(const World& world) const override;
  // What is wrong with the fonts the texts are drawn with (a missing face, one line each).
  const std::vector<std::string>& fontProblems() const;
  // How many times a text was measured (broken into lines) so far: once per change of a text.
  uint64_t textMeasures() const { return measures_; }

 private:
  // Where world points land on the screen this frame (the main camera's view).
  struct ScreenMap {
    Vec2 origin, stepX, stepY;  // the screen places of (0, 0) and of one unit along x and y
    float width = 0, height = 0;
    static ScreenMap Of(const Camera* camera);
    Vec2 Point(Vec2 p) const { return {origin.x + stepX.x * p.x + stepY.x * p.y, origin.y + stepX.y * p.x + stepY.y * p.y}; }
    Vec2 Direction(Vec2 d) const { return {stepX.x * d.x + stepY.x * d.y, stepX.y * d.x + stepY.y * d.y}; }
  };
  void PaintSprite(const SpriteRenderer& sprite, const ScreenMap& view);
  void PaintImage(const Image& image, const Rect& screen, Color tint);
  // A see-through text is drawn into a picture of its own first and laid over with its alpha.
  void PaintText(const Text& text, const Rect& screen, float alpha);
  // The picture see-through texts are drawn into, at least `width` x `height`.
  SDL_Texture* TextLayer(int width, int height);
  // Reads back what the camera drew and draws it again blended toward grey.
  void PaintGrey(float blend);

  // A text's measure (its lines, their widths and ink), kept for what the text showed when it
  // was measured: a text is measured again only when its string, font, size, wrapping or box
  // width change, not every frame.
  struct KeptMeasure {
    std::string text, font;
    float fontSize = 0, boxWidth = 0, scale = 0;
    bool wrap = false;
    TextMeasure measure;
    uint64_t paintedIn = 0;  // the frame it was last drawn in
  };
  const TextMeasure& Measure(const Text& text, float boxWidth);
  uint64_t measures_ = 0;
  uint64_t frame_ = 0;
  size_t loadsDrawn_ = 0;  // the scene loads the last frame drawn had seen
  std::unordered_map<const Text*, KeptMeasure> keptMeasures_;

  SDL_Renderer* renderer_;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<FontSet> fonts_;
  // Reused from sprite to sprite, so a frame allocates nothing per sprite.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<uint32_t> greyPixels_;
  SDL_Texture* greyTexture_ = nullptr;
  int greyWidth_ = 0, greyHeight_ = 0;
  SDL_Texture* textLayer_ = nullptr;
  int textLayerWidth_ = 0, textLayerHeight_ = 0;
};

}  // namespace platform
