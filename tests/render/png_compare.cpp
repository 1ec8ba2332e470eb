// Compares a rendered frame with its stored reference picture. Fonts' anti-aliasing and the
// renderer's edge rounding differ a little between machines, so a pixel counts as different
// only when a channel is off by more than `kChannelSlack`, and the pictures match while such
// pixels stay under `kMaxDifferentShare` of the picture.
//
// usage: kucheh_png_compare RENDERED.png REFERENCE.png

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kChannelSlack = 40;
constexpr double kMaxDifferentShare = 0.005;

SDL_Surface* LoadRgba(const char* file) {
  SDL_Surface* loaded = IMG_Load(file);
  if (!loaded) {
    std::fprintf(stderr, "png_compare: cannot read %s: %s\n", file, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kucheh_png_compare RENDERED.png REFERENCE.png\n");
    return 2;
  }
  SDL_Surface* rendered = LoadRgba(argv[1]);
  SDL_Surface* reference = LoadRgba(argv[2]);
  if (!rendered || !reference) return 2;
  if (rendered->w != reference->w || rendered->h != reference->h) {
    std::fprintf(stderr, "png_compare: %s is %dx%d, the reference %dx%d\n", argv[1], rendered->w, rendered->h,
                 reference->w, reference->h);
    return 1;
  }
  long different = 0;
  for (int y = 0; y < rendered->h; ++y) {
    const auto* a = static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch;
    const auto* b = static_cast<const Uint8*>(reference->pixels) + y * reference->pitch;
    for (int x = 0; x < rendered->w * 4; x += 4) {
      for (int c = 0; c < 4; ++c) {
        if (std::abs(a[x + c] - b[x + c]) > kChannelSlack) {
          ++different;
          break;
        }
      }
    }
  }
  const long total = static_cast<long>(rendered->w) * rendered->h;
  const double share = static_cast<double>(different) / static_cast<double>(total);
  std::printf("png_compare: %ld of %ld pixels differ (%.3f%%, allowed %.3f%%)\n", different, total, share * 100,
              kMaxDifferentShare * 100);
  SDL_FreeSurface(rendered);
  SDL_FreeSurface(reference);
  return share <= kMaxDifferentShare ? 0 : 1;
}
