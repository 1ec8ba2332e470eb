#include "platform/desktop/frame_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/camera/camera.h"
#include "platform/camera/grey_effect.h"
#include "platform/camera/screen.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/texture_cache.h"
#include "platform/render/grey_blend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_block.h"
#include "platform/ui/ui_order.h"
#include "platform/ui/ui_rect.h"

namespace platform {
namespace {

constexpr float kFallbackHalfHeight = 5;

SDL_Color ToSdl(Color c) {
  const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A convex (or centre-star-shaped) polygon as a fan of triangles from its first point.
void FillFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Vec2>& screen,
             const std::vector<Vec2>& uv, Color color) {
  if (screen.size() < 3 || color.a <= 0) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(screen.size());
  const SDL_Color c = ToSdl(color);
  for (size_t i = 0; i < screen.size(); ++i) {
    vertices.push_back({{screen[i].x, screen[i].y}, c, {uv.empty() ? 0 : uv[i].x, uv.empty() ? 0 : uv[i].y}});
  }
  std::vector<int> indices;
  for (size_t i = 1; i + 1 < screen.size(); ++i) {
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// The outline of a shape in its own box, corners at (-0.5, -0.5) and (0.5, 0.5).
std::vector<Vec2> ShapeOutline(SpriteShape shape, Vec2 size, float cornerRadius) {
  constexpr float kPi = std::numbers::pi_v<float>;
  std::vector<Vec2> points;
  switch (shape) {
    case SpriteShape::Rect: return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    case SpriteShape::Ellipse:
      for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 48;
        points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
      }
      return points;
    case SpriteShape::RoundedRect: {
      const float shorter = std::min(size.x, size.y);
      const float r = std::clamp(cornerRadius, 0.0f, 0.5f) * shorter;
      const float rx = size.x > 0 ? r / size.x : 0, ry = size.y > 0 ? r / size.y : 0;
      const Vec2 centres[4] = {{0.5f - rx, -0.5f + ry}, {0.5f - rx, 0.5f - ry}, {-0.5f + rx, 0.5f - ry},
                               {-0.5f + rx, -0.5f + ry}};
      for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 8; ++i) {
          const float a = (static_cast<float>(corner) - 1 + static_cast<float>(i) / 8) * kPi / 2;
          points.push_back({centres[corner].x + rx * std::cos(a), centres[corner].y + ry * std::sin(a)});
        }
      }
      return points;
    }
  }
  return points;
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, Resources& resources)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer, resources)),
      fonts_(std::make_unique<FontSet>(renderer, resources)) {}

const std::vector<std::string>& FramePainter::fontProblems() const { return fonts_->problems(); }

FramePainter::~FramePainter() {
  if (greyTexture_) SDL_DestroyTexture(greyTexture_);
  if (textLayer_) SDL_DestroyTexture(textLayer_);
}

void FramePainter::Present(World& world) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const auto cameras = Camera::Active(world);
  const SDL_Color background = ToSdl(cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor);
  // Black bars where the window is wider or narrower than the picture, the camera's background
  // in the picture.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);

  for (const SpriteRenderer* sprite : SpritesInDrawOrder(world)) PaintSprite(world, *sprite);
  // The grey effect belongs to the camera's picture, so the UI drawn after it keeps its colours.
  if (const Camera* camera = Camera::Main(world)) {
    if (const auto* grey = camera->object().GetComponent<GreyEffect>(); grey && grey->EffectiveBlend() > 0) {
      PaintGrey(grey->EffectiveBlend());
    }
  }

  for (Object* object : UiDrawOrder(world)) {
    if (!object->activeInHierarchy()) continue;
    const Rect screen = object->GetComponent<UiRect>()->ScreenRect();
    const float alpha = GroupEffectOn(*object).alpha;
    if (alpha <= 0) continue;
    Color tint{1, 1, 1, alpha};
    if (const auto* button = object->GetComponent<Button>(); button && button->activeAndEnabled()) {
      tint = Times(tint, button->CurrentTint());
    }
    for (const auto& c : object->components()) {
      if (!c->activeAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get())) PaintImage(*image, screen, tint);
      if (const auto* text = dynamic_cast<const Text*>(c.get())) PaintText(*text, screen, alpha);
    }
  }
}

void FramePainter::PaintGrey(float blend) {
  // The picture inside the bars.
  const int width = Screen::width(), height = Screen::height();
  greyPixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, greyPixels_.data(), width * 4) != 0) return;
  BlendTowardGrey(greyPixels_.data(), greyPixels_.size(), blend);
  if (!greyTexture_ || greyWidth_ != width || greyHeight_ != height) {
    if (greyTexture_) SDL_DestroyTexture(greyTexture_);
    greyTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    greyWidth_ = width;
    greyHeight_ = height;
    if (!greyTexture_) return;
  }
  SDL_UpdateTexture(greyTexture_, nullptr, greyPixels_.data(), width * 4);
  SDL_SetTextureBlendMode(greyTexture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, greyTexture_, nullptr, nullptr);
}

void FramePainter::PaintSprite(const World& world, const SpriteRenderer& sprite) {
  const Camera* camera = Camera::Main(world);
  const auto toScreen = [&](Vec2 p) -> Vec2 {
    if (camera) {
      const Vec3 s = camera->WorldToScreen({p.x, p.y, 0});
      return {s.x, s.y};
    }
    const float h = kFallbackHalfHeight, w = kFallbackHalfHeight * Screen::aspect();
    return {(p.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (0.5f - p.y / h * 0.5f) * static_cast<float>(Screen::height())};
  };
  const Vec2 centre = sprite.WorldCentre(), size = sprite.WorldSize();
  if (size.x <= 0 || size.y <= 0) return;
  const float turn = sprite.WorldRotation() * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(turn), sn = std::sin(turn);
  SDL_Texture* texture = textures_->Get(sprite.CurrentSprite());
  const bool picture = !sprite.CurrentSprite().empty();
  if (picture && !texture) return;  // missing pictures are logged once and left out
  const auto outline = picture ? ShapeOutline(SpriteShape::Rect, size, 0)
                               : ShapeOutline(sprite.shape, size, sprite.cornerRadius);
  // A picture under a negative scale is drawn mirrored, as its children are placed.
  const Vec3 worldScale = sprite.object().WorldScale();
  const bool mirrorX = sprite.flipX != (worldScale.x < 0);
  const bool mirrorY = sprite.flipY != (worldScale.y < 0);
  std::vector<Vec2> points, uv;
  for (const Vec2& o : outline) {
    const Vec2 local{o.x * size.x, o.y * size.y};
    points.push_back(toScreen({centre.x + local.x * cs - local.y * sn, centre.y + local.x * sn + local.y * cs}));
    const float u = mirrorX ? 0.5f - o.x : o.x + 0.5f;
    const float v = mirrorY ? o.y + 0.5f : 0.5f - o.y;
    uv.push_back({u, v});
  }
  FillFan(renderer_, texture, points, texture ? uv : std::vector<Vec2>{}, sprite.color);
}

void FramePainter::PaintImage(const Image& image, const Rect& screen, Color tint) {
  SDL_Texture* texture = textures_->Get(image.CurrentSprite());
  if (!image.CurrentSprite().empty() && !texture) return;
  Rect box = screen;
  if (texture && image.preserveAspect) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (w > 0 && h > 0 && box.width > 0 && box.height > 0) {
      const float scale = std::min(box.width / static_cast<float>(w), box.height / static_cast<float>(h));
      const float fw = static_cast<float>(w) * scale, fh = static_cast<float>(h) * scale;
      box = {box.x + (box.width - fw) / 2, box.y + (box.height - fh) / 2, fw, fh};
    }
  }
  std::vector<Vec2> points, uv;
  for (const Vec2& p : image.FillPolygon()) {
    points.push_back({box.x + p.x * box.width, box.y + (1 - p.y) * box.height});
    uv.push_back({p.x, 1 - p.y});
  }
  FillFan(renderer_, texture, points, texture ? uv : std::vector<Vec2>{}, Times(image.color, tint));
}

void FramePainter::PaintText(const Text& text, const Rect& screen, float alpha) {
  if (text.text.empty()) return;
  const TextBlock block = LayOutText(text, screen, *fonts_);
  const int pixels = block.pixels;
  const float blockTop = block.bounds.y, blockHeight = block.bounds.height;
  const float left = block.bounds.x, right = block.bounds.x + block.bounds.width;
  Color color = text.color;
  color.a *= alpha;
  if (color.a <= 0) return;

  if (color.a >= 1) {
    for (const TextBlock::Line& p : block.lines) fonts_->Draw(text.font, pixels, p.text, p.x, p.baseline, color);
    return;
  }
  // A see-through text fades as one picture: drawn opaque into a picture of its own, then laid
  // over the frame with its alpha, so letters that overlap where they join do not add up.
  const float margin = static_cast<float>(pixels);  // glyphs may reach past their advance
  const int x0 = static_cast<int>(std::floor(left - margin));
  const int y0 = static_cast<int>(std::floor(blockTop - margin));
  const int w = static_cast<int>(std::ceil(right + margin)) - x0;
  const int h = static_cast<int>(std::ceil(blockTop + blockHeight + margin)) - y0;
  SDL_Texture* layer = TextLayer(w, h);
  if (!layer) {
    for (const TextBlock::Line& p : block.lines) fonts_->Draw(text.font, pixels, p.text, p.x, p.baseline, color);
    return;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, layer);
  // Cleared to the text's own colour at zero alpha, so the blended glyph edges keep that colour
  // instead of darkening toward black.
  const SDL_Color clear = ToSdl({color.r, color.g, color.b, 0});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const Color opaque{color.r, color.g, color.b, 1};
  for (const TextBlock::Line& p : block.lines) {
    fonts_->Draw(text.font, pixels, p.text, p.x - static_cast<float>(x0), p.baseline - static_cast<float>(y0), opaque);
  }
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureAlphaMod(layer, ToSdl(color).a);
  const SDL_Rect from{0, 0, w, h};
  const SDL_Rect to{x0, y0, w, h};
  SDL_RenderCopy(renderer_, layer, &from, &to);
}

SDL_Texture* FramePainter::TextLayer(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  if (!textLayer_ || textLayerWidth_ < width || textLayerHeight_ < height) {
    if (textLayer_) SDL_DestroyTexture(textLayer_);
    textLayerWidth_ = std::max(width, textLayerWidth_);
    textLayerHeight_ = std::max(height, textLayerHeight_);
    textLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, textLayerWidth_,
                                   textLayerHeight_);
    if (textLayer_) SDL_SetTextureBlendMode(textLayer_, SDL_BLENDMODE_BLEND);
  }
  return textLayer_;
}

}  // namespace platform
