#include "platform/desktop/svg_to_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <thread>

namespace platform {

namespace {

// A write-only SDL stream that appends to a string: the PNG's size is known only once written.
SDL_RWops* StringWriter(std::string* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only "where am I" is answered; the PNG writers never move back.
    auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(text->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// The thread the game starts on, which SDL looks after itself.
const std::thread::id kGameThread = std::this_thread::get_id();

std::optional<std::string> Convert(std::string_view svg, std::string* error) {
  SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!in) {
    *error = SDL_GetError();
    return std::nullopt;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(IMG_LoadSVG_RW(in), SDL_FreeSurface);
  SDL_RWclose(in);
  if (!picture || picture->w <= 0 || picture->h <= 0) {
    *error = std::string("not an SVG picture: ") + IMG_GetError();
    return std::nullopt;
  }
  std::string png;
  SDL_RWops* out = StringWriter(&png);
  if (!out || IMG_SavePNG_RW(picture.get(), out, 1) != 0) {
    *error = std::string("cannot encode PNG: ") + IMG_GetError();
    return std::nullopt;
  }
  return png;
}

}  // namespace

std::optional<std::string> SvgToPng(std::string_view svg, std::string* error) {
  auto png = Convert(svg, error);
  // SDL keeps what it needs per thread (its error text, for one) until told to let go; a
  // thread it did not start, such as a web server's worker, must let go before it ends, or
  // every worker that met a broken picture would leak it.
  if (std::this_thread::get_id() != kGameThread) SDL_TLSCleanup();
  return png;
}

}  // namespace platform
