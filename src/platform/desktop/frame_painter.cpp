#include "platform/desktop/frame_painter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/camera/camera.h"
#include "platform/camera/grey_effect.h"
#include "platform/camera/screen.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/picture_cache.h"
#include "platform/desktop/picture_workers.h"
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
// Half a frame at the game's thirty a second.
constexpr std::chrono::milliseconds kPictureWaitUnderCover{15};

SDL_Color ToSdl(Color c) {
  // Clamps first, since a value outside 0 to 1 would not fit a byte, then rounds: 0.5 becomes 128.
  const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A convex (or centre-star-shaped) polygon as a fan of triangles from its first point.
void FillFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Vec2>& screen,
             const std::vector<Vec2>& uv, Color color) {
  // Fewer than three points enclose no area. When uv is not empty it must have as many points as
  // screen.
  if (screen.size() < 3 || color.a <= 0) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(screen.size());
  const SDL_Color c = ToSdl(color);
  for (size_t i = 0; i < screen.size(); ++i) {
    vertices.push_back({{screen[i].x, screen[i].y}, c, {uv.empty() ? 0 : uv[i].x, uv.empty() ? 0 : uv[i].y}});
  }
  std::vector<int> indices;
  // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), so n points make n - 2.
  for (size_t i = 1; i + 1 < screen.size(); ++i) {
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  }
  // Without a texture the vertex colour fills the shape; with one it multiplies the picture's
  // colours.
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
      // The 48 points lie 7.5 degrees apart. The last does not repeat the first, as the fan closes
      // the shape by itself.
      for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 48;
        points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
      }
      return points;
    case SpriteShape::RoundedRect: {
      const float shorter = std::min(size.x, size.y);
      const float r = std::clamp(cornerRadius, 0.0f, 0.5f) * shorter;
      // The radius is divided by each side because the outline is later stretched to the size. For
      // 4 x 2 with a corner radius of 0.25, r is 0.5, rx 0.125 and ry 0.25, and stretching makes
      // both 0.5 again, so the corner is round.
      const float rx = size.x > 0 ? r / size.x : 0, ry = size.y > 0 ? r / size.y : 0;
      // The order has to match the angles below: the first centre, at right and low y, takes the
      // arc from -90 to 0 degrees, and each next one the following quarter turn. In another order
      // the outline would cross itself.
      const Vec2 centres[4] = {{0.5f - rx, -0.5f + ry}, {0.5f - rx, 0.5f - ry}, {-0.5f + rx, 0.5f - ry},
                               {-0.5f + rx, -0.5f + ry}};
      for (int corner = 0; corner < 4; ++corner) {
        // Nine points per corner include both ends of the arc; the straight sides are the gaps
        // between one corner's last point and the next one's first.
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

FramePainter::ScreenMap FramePainter::ScreenMap::Of(const Camera* camera) {
  ScreenMap map;
  map.width = static_cast<float>(Screen::width());
  map.height = static_cast<float>(Screen::height());
  // The camera's view is orthographic, so world to screen is an affine map: where the origin
  // and the two unit steps land gives all of it.
  const auto toScreen = [&](float x, float y) -> Vec2 {
    if (camera) {
      const Vec3 s = camera->WorldToScreen({x, y, 0});
      return {s.x, s.y};
    }
    const float h = kFallbackHalfHeight, w = kFallbackHalfHeight * Screen::aspect();
    return {(x / w * 0.5f + 0.5f) * map.width, (0.5f - y / h * 0.5f) * map.height};
  };
  map.origin = toScreen(0, 0);
  const Vec2 ex = toScreen(1, 0), ey = toScreen(0, 1);
  map.stepX = {ex.x - map.origin.x, ex.y - map.origin.y};
  map.stepY = {ey.x - map.origin.x, ey.y - map.origin.y};
  return map;
}

FramePainter::FramePainter(SDL_Renderer* renderer, Resources& resources, const std::filesystem::path& pictureCache)
    : renderer_(renderer),
      pictures_(pictureCache.empty() ? nullptr : std::make_unique<PictureCache>(pictureCache)),
      textures_(std::make_unique<TextureCache>(renderer, resources, pictures_.get(), PictureWorkers::DefaultThreads())),
      fonts_(std::make_unique<FontSet>(renderer, resources)) {}

const std::vector<std::string>& FramePainter::fontProblems() const { return fonts_->problems(); }

// Both textures belong to the renderer, so the painter must be destroyed before it. The texture
// cache and fonts are released after this body.
FramePainter::~FramePainter() {
  if (greyTexture_) SDL_DestroyTexture(greyTexture_);
  if (textLayer_) SDL_DestroyTexture(textLayer_);
}

bool FramePainter::Preparing(const World& world) const {
  // A scene loaded since the last frame drawn has not asked for its pictures yet.
  return world.loadHistory().size() != loadsDrawn_ || textures_->preparing();
}

void FramePainter::Present(World& world) {
  // The pictures still being made for a scene that is gone are not waited for.
  if (world.loadHistory().size() != loadsDrawn_) {
    textures_->CancelPending();
    loadsDrawn_ = world.loadHistory().size();
  }
  textures_->TakeFinished();
  textures_->SetDeferring(world.screenCovered());
  const auto cameras = Camera::Active(world);
  const SDL_Color background = ToSdl(cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor);
  // Black bars where the window is wider or narrower than the picture, the camera's background
  // in the picture. A window without bars is cleared in the background colour at once (a clear
  // is the cheapest full-screen fill there is); with bars, the background is an opaque fill,
  // drawn without blending.
  SDL_Rect picture{};
  int outputWidth = 0, outputHeight = 0;
  SDL_RenderGetViewport(renderer_, &picture);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const bool bars = picture.x > 0 || picture.y > 0 || picture.w < outputWidth || picture.h < outputHeight;
  SDL_SetRenderDrawColor(renderer_, bars ? 0 : background.r, bars ? 0 : background.g, bars ? 0 : background.b, 255);
  SDL_RenderClear(renderer_);
  if (bars) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const ScreenMap view = ScreenMap::Of(Camera::Main(world));
  for (const SpriteRenderer* sprite : SpritesInDrawOrder(world)) PaintSprite(*sprite, view);
  // The grey effect belongs to the camera's picture, so the UI drawn after it keeps its colours.
  if (const Camera* camera = Camera::Main(world)) {
    if (const auto* grey = camera->object().GetComponent<GreyEffect>(); grey && grey->EffectiveBlend() > 0) {
      PaintGrey(grey->EffectiveBlend());
    }
  }

  ++frame_;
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
  // Under the cover the frame has time to spare: the pictures it asked for are waited for a
  // little, so a scene with few of them is ready for the next frame instead of a frame later.
  if (world.screenCovered()) textures_->TakeFinished(kPictureWaitUnderCover);
  // What was not drawn this frame is forgotten (a text switched off, or gone: its address may
  // come back as another text's, which is then measured afresh unless it shows the same).
  std::erase_if(keptMeasures_, [this](const auto& entry) { return entry.second.paintedIn != frame_; });
}

void FramePainter::PaintGrey(float blend) {
  // The picture inside the bars.
  const int width = Screen::width(), height = Screen::height();
  greyPixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Reads the viewport, which has the same size as Screen, at 4 bytes a pixel; hence the row
  // length of width * 4. If the read fails the frame keeps its colours.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, greyPixels_.data(), width * 4) != 0) return;
  BlendTowardGrey(greyPixels_.data(), greyPixels_.size(), blend);
  // The texture is made anew only when the picture's size changes. If that fails it stays null and
  // the next grey frame tries again.
  if (!greyTexture_ || greyWidth_ != width || greyHeight_ != height) {
    if (greyTexture_) SDL_DestroyTexture(greyTexture_);
    greyTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    greyWidth_ = width;
    greyHeight_ = height;
    if (!greyTexture_) return;
  }
  SDL_UpdateTexture(greyTexture_, nullptr, greyPixels_.data(), width * 4);
  // The grey pixels must replace the frame; blending would let their alpha mix them with the
  // coloured picture beneath.
  SDL_SetTextureBlendMode(greyTexture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, greyTexture_, nullptr, nullptr);
}

void FramePainter::PaintSprite(const SpriteRenderer& sprite, const ScreenMap& view) {
  // The object's place, scale and turn in the world, its parents' included, in one walk up.
  const Object& object = sprite.object();
  Vec3 position = object.transform().position, scale = object.transform().scale;
  float degrees = object.transform().rotation.z;
  for (const Object* o = object.parent(); o; o = o->parent()) {
    const Transform& t = o->transform();
    const float turn = t.rotation.z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn), sn = std::sin(turn);
    const float x = position.x * t.scale.x, y = position.y * t.scale.y;
    position = {x * c - y * sn + t.position.x, x * sn + y * c + t.position.y, position.z * t.scale.z + t.position.z};
    scale = {scale.x * t.scale.x, scale.y * t.scale.y, scale.z * t.scale.z};
    degrees += t.rotation.z;
  }
  const Vec2 size{std::abs(sprite.size.x * scale.x), std::abs(sprite.size.y * scale.y)};
  if (size.x <= 0 || size.y <= 0) return;
  const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(turn), sn = std::sin(turn);
  // The box's half sides on the screen: centre +- ax +- ay are its corners.
  const Vec2 ax = view.Direction({cs * size.x * 0.5f, sn * size.x * 0.5f});
  const Vec2 ay = view.Direction({-sn * size.y * 0.5f, cs * size.y * 0.5f});
  const Vec2 centre = view.Point({position.x, position.y});
  // Nothing of it on the screen: nothing to hand to the renderer.
  const float reachX = std::abs(ax.x) + std::abs(ay.x), reachY = std::abs(ax.y) + std::abs(ay.y);
  if (centre.x + reachX < 0 || centre.x - reachX > view.width || centre.y + reachY < 0 ||
      centre.y - reachY > view.height) {
    return;
  }
  // A see-through sprite (a sky of another hour, waiting to fade in) is not drawn, and its
  // picture is not made until it shows: it would take memory for nothing.
  const SDL_Color color = ToSdl(sprite.color);
  if (color.a == 0) return;
  const std::string& path = sprite.CurrentSprite();
  const bool picture = !path.empty();
  SDL_Texture* texture = nullptr;
  if (picture) {
    texture = textures_->Get(path, 2 * std::hypot(ax.x, ax.y), 2 * std::hypot(ay.x, ay.y));
    if (!texture) return;  // missing pictures are logged once and left out
  }
  // A picture under a negative scale is drawn mirrored, as its children are placed.
  const bool mirrorX = sprite.flipX != (scale.x < 0);
  const bool mirrorY = sprite.flipY != (scale.y < 0);
  vertices_.clear();
  indices_.clear();
  const auto corner = [&](Vec2 o) {
    const Vec2 at{centre.x + ax.x * 2 * o.x + ay.x * 2 * o.y, centre.y + ax.y * 2 * o.x + ay.y * 2 * o.y};
    const float u = mirrorX ? 0.5f - o.x : o.x + 0.5f;
    const float v = mirrorY ? o.y + 0.5f : 0.5f - o.y;
    vertices_.push_back({{at.x, at.y}, color, {texture ? u : 0, texture ? v : 0}});
  };
  if (picture || sprite.shape == SpriteShape::Rect) {
    for (Vec2 o : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) corner(o);
  } else {
    for (const Vec2& o : ShapeOutline(sprite.shape, size, sprite.cornerRadius)) corner(o);
  }
  for (size_t i = 1; i + 1 < vertices_.size(); ++i) {
    indices_.insert(indices_.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void FramePainter::PaintImage(const Image& image, const Rect& screen, Color tint) {
  // See-through, as a see-through sprite: neither drawn nor made.
  if (ToSdl(Times(image.color, tint)).a == 0) return;
  // A picture that keeps its shape is drawn as large as fits in the box, else stretched over it.
  SDL_Texture* texture = textures_->Get(image.CurrentSprite(), screen.width, screen.height,
                                        image.preserveAspect ? TextureCache::Fit::Inside : TextureCache::Fit::Cover);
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

const TextMeasure& FramePainter::Measure(const Text& text, float boxWidth) {
  const bool wrap = text.horizontalOverflow == TextOverflow::Wrap;
  const float scale = CanvasSpace::Scale();
  KeptMeasure& kept = keptMeasures_[&text];
  const bool first = kept.paintedIn == 0;
  kept.paintedIn = frame_;
  if (!first && kept.fontSize == text.fontSize && kept.scale == scale && kept.boxWidth == boxWidth &&
      kept.wrap == wrap && kept.font == text.font && kept.text == text.text) {
    return kept.measure;
  }
  ++measures_;
  kept.text = text.text;
  kept.font = text.font;
  kept.fontSize = text.fontSize;
  kept.scale = scale;
  kept.boxWidth = boxWidth;
  kept.wrap = wrap;
  kept.measure = MeasureText(text, boxWidth, *fonts_);
  return kept.measure;
}

void FramePainter::PaintText(const Text& text, const Rect& screen, float alpha) {
  if (text.text.empty()) return;
  const TextBlock block = PlaceText(text, Measure(text, screen.width), screen);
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
  // The layer only grows: after 300 x 40, a request for 200 x 60 makes it 300 x 60, and both then
  // fit. This saves making a texture for each faded text. If creation fails the pointer is null,
  // and the next call tries again.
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
