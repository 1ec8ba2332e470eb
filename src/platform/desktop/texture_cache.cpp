#include "platform/desktop/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/camera/screen.h"
#include "platform/content_limits.h"
#include "platform/desktop/picture_cache.h"
#include "platform/desktop/picture_workers.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace platform {
namespace {

// Size steps: step n is a scale of 2^(n / 4) of the picture's own size.
constexpr int kStepsPerDoubling = 4;
constexpr int kNoStep = -1000;

float StepScale(int step) { return std::exp2(static_cast<float>(step) / kStepsPerDoubling); }
int StepFor(float scale) { return static_cast<int>(std::ceil(std::log2(scale) * kStepsPerDoubling - 1e-3f)); }

// The number at the start of an attribute's value ("300", "300px", "12.5"); 0 when none.
float NumberAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: after a space, followed by `="` or `='`.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const std::string value(tag.substr(i + 1, 32));
    char* end = nullptr;
    const float number = std::strtof(value.c_str(), &end);
    return end != value.c_str() && std::isfinite(number) && number > 0 ? number : 0;
  }
  return 0;
}

// The size an SVG names for itself (its root's width and height, else its view box), as the
// rasteriser reads it; 0 x 0 when it names none.
void NaturalSize(std::string_view svg, float* width, float* height) {
  *width = *height = 0;
  const size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return;
  const size_t close = svg.find('>', open);
  const std::string_view tag = svg.substr(open, close == std::string_view::npos ? svg.size() - open : close - open);
  *width = NumberAttribute(tag, "width");
  *height = NumberAttribute(tag, "height");
  if (*width > 0 && *height > 0) return;
  // viewBox="x y w h"
  const size_t box = tag.find("viewBox");
  if (box == std::string_view::npos) return;
  const size_t quote = tag.find_first_of("\"'", box);
  if (quote == std::string_view::npos) return;
  std::istringstream numbers(std::string(tag.substr(quote + 1, 64)));
  float x = 0, y = 0, w = 0, h = 0;
  char separator;
  const auto next = [&](float* value) {
    numbers >> *value;
    if (numbers.peek() == ',') numbers >> separator;
  };
  next(&x), next(&y), next(&w), next(&h);
  if (numbers && w > 0 && h > 0) *width = w, *height = h;
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool IsSvg(std::string_view path) {
  return path.size() >= 4 && SDL_strcasecmp(std::string(path.substr(path.size() - 4)).c_str(), ".svg") == 0;
}

// The rasteriser's version goes into every key: another version may draw the same file otherwise.
constexpr uint64_t kRasteriserSalt = SDL_IMAGE_MAJOR_VERSION * 1000000ULL + SDL_IMAGE_MINOR_VERSION * 1000ULL + SDL_IMAGE_PATCHLEVEL;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Resources& resources, PictureCache* pictures, int workers)
    : renderer_(renderer),
      resources_(resources),
      pictures_(pictures),
      workers_(workers > 0 ? std::make_unique<PictureWorkers>(pictures, workers) : nullptr) {}

TextureCache::~TextureCache() {
  for (auto& [path, entry] : textures_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

TextureCache::Entry TextureCache::Load(const std::string& assetPath) {
  Entry entry;
  std::string file, shown = assetPath;
  if (assetPath.rfind(kFilePrefix, 0) == 0) {
    // A picture the game downloaded into its data folder (the promotion's posters).
    file = assetPath.substr(std::string_view(kFilePrefix).size());
    shown = file;
  } else if (auto resolved = resources_.Resolve(assetPath)) {
    file = resolved->string();
  } else {
    Log("Picture path leaves the assets folder: " + assetPath);
    return entry;
  }
  // A file past the content limit is not read (`kucheh validate` names it).
  if (const std::string tooLarge = FileSizeProblem(file); !tooLarge.empty()) {
    Log("Picture not loaded: " + shown + ": " + tooLarge);
    return entry;
  }
  if (IsSvg(file)) {
    auto bytes = ReadFile(file);
    if (!bytes) {
      Log("Picture not loaded: " + shown + ": cannot read the file");
      return entry;
    }
    NaturalSize(*bytes, &entry.naturalWidth, &entry.naturalHeight);
    // A picture that names no size of its own is drawn at the rasteriser's idea of it, once.
    if (entry.naturalWidth > 0 && entry.naturalHeight > 0) {
      entry.svg = true;
      entry.content = PictureCache::ContentKey(*bytes, kRasteriserSalt);
      entry.bytes = std::make_shared<const std::string>(std::move(*bytes));
      entry.step = kNoStep;
      return entry;
    }
  }
  entry.texture = IMG_LoadTexture(renderer_, file.c_str());
  if (!entry.texture) Log("Picture not loaded: " + shown + ": " + IMG_GetError());
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return entry;
}

namespace {

PictureCache::Key KeyFor(uint64_t content, float naturalWidth, float naturalHeight, int step) {
  const float scale = StepScale(step);
  const int width = std::clamp(static_cast<int>(std::ceil(naturalWidth * scale - 1e-3f)), 1, TextureCache::kLongestSide);
  const int height = std::clamp(static_cast<int>(std::ceil(naturalHeight * scale - 1e-3f)), 1, TextureCache::kLongestSide);
  return {content, width, height, SDL_PIXELFORMAT_RGBA32};
}

}  // namespace

void TextureCache::Rasterise(Entry& entry, int step) {
  MadePicture made = MakePicture(*entry.bytes, KeyFor(entry.content, entry.naturalWidth, entry.naturalHeight, step), pictures_);
  MakeTexture(entry, step, made);
}

void TextureCache::Defer(const std::string& assetPath, Entry& entry, int step) {
  entry.job = workers_->Submit(entry.bytes, KeyFor(entry.content, entry.naturalWidth, entry.naturalHeight, step));
  entry.jobStep = step;
  jobs_[entry.job] = assetPath;
}

void TextureCache::FinishJob(Entry& entry) {
  const uint64_t job = std::exchange(entry.job, 0);
  jobs_.erase(job);
  std::optional<MadePicture> made = workers_->Await(job);
  if (made) MakeTexture(entry, entry.jobStep, *made);
}

void TextureCache::TakeFinished(std::chrono::milliseconds wait) {
  if (!workers_) return;
  if (wait.count() > 0 && !jobs_.empty()) workers_->AwaitAll(std::chrono::steady_clock::now() + wait);
  for (PictureWorkers::Done& done : workers_->TakeDone()) {
    const auto job = jobs_.find(done.id);
    if (job == jobs_.end()) continue;
    const auto it = textures_.find(job->second);
    jobs_.erase(job);
    if (it == textures_.end() || it->second.job != done.id) continue;
    Entry& entry = it->second;
    entry.job = 0;
    if (entry.jobStep > entry.step) MakeTexture(entry, entry.jobStep, done.picture);
  }
}

void TextureCache::CancelPending() {
  if (!workers_) return;
  workers_->CancelAll();
  for (auto& [path, entry] : textures_) entry.job = 0;
  jobs_.clear();
}

void TextureCache::MakeTexture(Entry& entry, int step, MadePicture& made) {
  if (!made.pixels) {
    Log("Picture not drawn: " + made.error);
    entry.step = step;  // not tried again at this size
    return;
  }
  ++(made.fromCache ? counts_.fromCache : counts_.rasterised);
  const PictureCache::Pixels& pixels = *made.pixels;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, pixels.format, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (!texture) {
    Log(std::string("Picture not made: ") + SDL_GetError());
    entry.step = step;
    return;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = texture;
  entry.step = step;
  entry.width = pixels.width;
  entry.height = pixels.height;
  // The pixels live in the texture now; the copy goes at once, not at the end of the frame.
  made.pixels.reset();
}

SDL_Texture* TextureCache::Get(const std::string& assetPath, float drawnWidth, float drawnHeight, Fit fit) {
  if (assetPath.empty()) return nullptr;
  auto it = textures_.find(assetPath);
  if (it == textures_.end()) it = textures_.emplace(assetPath, Load(assetPath)).first;
  Entry& entry = it->second;
  if (!entry.svg) return entry.texture;
  // Stretched, the scale that covers the drawn size on both sides (a picture stretched one way is
  // sharp along its longer side too); at its own size when drawn at none.
  float scale = 1;
  const float sx = drawnWidth / entry.naturalWidth, sy = drawnHeight / entry.naturalHeight;
  if (fit == Fit::Inside && sx > 0 && sy > 0) {
    scale = std::min(sx, sy);
  } else if (sx > 0 || sy > 0) {
    scale = std::max(sx, sy);
  }
  if (!std::isfinite(scale)) scale = 1;
  // A picture drawn larger than the screen shows a screen's worth of it at most: it is never
  // rasterised with more pixels than the screen has (a glow over the whole sky is smooth
  // enough at that, and costs a few megabytes instead of forty).
  const float screenPixels = static_cast<float>(std::max(1, Screen::width())) * static_cast<float>(std::max(1, Screen::height()));
  const float pixelsAtOne = entry.naturalWidth * entry.naturalHeight;
  if (pixelsAtOne * scale * scale > screenPixels) scale = std::sqrt(screenPixels / pixelsAtOne);
  const float longest = std::max(entry.naturalWidth, entry.naturalHeight);
  scale = std::clamp(scale, 1.0f / longest, static_cast<float>(kLongestSide) / longest);
  // Drawn no larger than it was rasterised (its pixel sides rounded up): as it is.
  if (entry.step != kNoStep && entry.naturalWidth * scale <= static_cast<float>(entry.width) + 0.5f &&
      entry.naturalHeight * scale <= static_cast<float>(entry.height) + 0.5f) {
    return entry.texture;
  }
  int step = StepFor(scale);
  // Rounded up to its step, a picture held to the screen's pixels would pass them again.
  while (pixelsAtOne * StepScale(step) * StepScale(step) > screenPixels * 1.001f) --step;
  if (step <= entry.step) return entry.texture;
  if (entry.job && entry.jobStep >= step) {
    // Already being made at this size or larger: under the cover it is waited for in the frames
    // to come; in sight, now.
    if (deferring_) return entry.texture;
    FinishJob(entry);
    if (step <= entry.step) return entry.texture;
  }
  if (deferring_ && workers_) {
    Defer(assetPath, entry, step);
  } else {
    Rasterise(entry, step);
  }
  return entry.texture;
}

}  // namespace platform
