/*
 * Finds the font files, then draws and measures text one code point at a time. Measuring and
 * drawing both go through the same glyph cache, keyed by font name, pixel size and code point, so
 * a text takes up the width it was measured at. Each glyph is looked for in the font's files in
 * order of preference, and opened fonts are cached by file and size.
 */
#include "platform/desktop/font_set.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/desktop/font_finder.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/utf8.h"

namespace platform {

FontSet::FontSet(SDL_Renderer* renderer, Resources& resources) : renderer_(renderer), resources_(resources) {
  const FontList list = FindFonts(resources_);
  problems_ = list.problems;
  for (const std::string& problem : problems_) Log("Fonts: " + problem);
  for (const auto& [name, faces] : list.fonts) {
    // The name is entered even when none of its faces was found; Files then falls back to the
    // default font.
    std::vector<std::string>& files = families_[name];
    for (const FontFace& face : faces) {
      if (!face.file.empty()) files.push_back(face.file);
    }
  }
}

// Must run while the renderer and SDL_ttf are still up, since the textures belong to the one and
// the fonts to the other.
FontSet::~FontSet() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.texture) SDL_DestroyTexture(glyph.texture);
  }
  for (auto& [key, font] : opened_) {
    if (font) TTF_CloseFont(font);
  }
}

const std::vector<std::string>& FontSet::Files(const std::string& font) {
  static const std::vector<std::string> kNone;
  if (auto it = families_.find(font); it != families_.end() && !it->second.empty()) return it->second;
  if (auto it = families_.find("default"); it != families_.end() && !it->second.empty()) return it->second;
  return kNone;
}

TTF_Font* FontSet::Open(const std::string& file, int pixels) {
  const auto key = std::make_pair(file, pixels);
  if (auto it = opened_.find(key); it != opened_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
  if (!font) Log("Font not opened: " + file + ": " + TTF_GetError());
  // A failed open is stored as null too, so it is logged once and not tried again for each glyph.
  opened_[key] = font;
  return font;
}

const FontSet::Glyph& FontSet::GlyphFor(const std::string& font, int pixels, char32_t cp) {
  const auto key = std::make_tuple(font, pixels, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Entered before anything can fail, so a glyph that cannot be drawn is not tried again.
  Glyph& glyph = glyphs_[key];
  TTF_Font* chosen = nullptr;
  for (const std::string& file : Files(font)) {
    TTF_Font* f = Open(file, pixels);
    if (!f) continue;
    if (!chosen) chosen = f;  // the first font draws what no font has (its missing-glyph box)
    if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
      chosen = f;
      break;
    }
  }
  if (!chosen) return glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(chosen, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = static_cast<float>(advance);
    glyph.above = static_cast<float>(maxY);
    // SDL_ttf measures up from the baseline: a lowest point of -3 means 3 pixels below it.
    glyph.below = static_cast<float>(-minY);
  }
  // Blanks need only their advance, and without a renderer text can still be measured.
  if (cp == ' ' || cp == '\t' || !renderer_) return glyph;
  // Drawn in white so that Draw can tint the one texture to any colour.
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(chosen, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (!surface) return glyph;
  glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  glyph.width = surface->w;
  glyph.height = surface->h;
  // The rendered picture is a one-glyph line: its top is the font's ascent above the baseline,
  // and a glyph reaching left of its pen is shifted right by that much.
  glyph.offsetX = static_cast<float>(std::min(0, minX));
  glyph.top = static_cast<float>(TTF_FontAscent(chosen));
  SDL_FreeSurface(surface);
  if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
  return glyph;
}

FontSet::Metrics FontSet::LineMetrics(const std::string& font, int pixels) {
  for (const std::string& file : Files(font)) {
    if (TTF_Font* f = Open(file, pixels)) {
      return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontLineSkip(f))};
    }
  }
  // With no font to open, layout still gets plausible numbers: at 20 pixels an ascent of 16 and a
  // line of 24.
  return {static_cast<float>(pixels) * 0.8f, static_cast<float>(pixels) * 1.2f};
}

float FontSet::Width(const std::string& font, int pixels, std::string_view text) {
  float width = 0;
  // NextCodePoint moves i past the code point it reads, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) width += GlyphFor(font, pixels, NextCodePoint(text, i)).advance;
  return width;
}

TextMetrics::Ink FontSet::InkOf(const std::string& font, int pixels, std::string_view text) {
  Ink ink;
  for (size_t i = 0; i < text.size();) {
    const Glyph& g = GlyphFor(font, pixels, NextCodePoint(text, i));
    ink.above = std::max(ink.above, g.above);
    ink.below = std::max(ink.below, g.below);
  }
  return ink;
}

bool FontSet::Provides(const std::string& font, char32_t codePoint) {
  for (const std::string& file : Files(font)) {
    TTF_Font* f = Open(file, 16);
    if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint))) return true;
  }
  return false;
}

void FontSet::Draw(const std::string& font, int pixels, std::string_view text, float x, float baselineY, Color color) {
  // Clamps, then rounds to the nearest byte: 0.5 gives 128.
  const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  float pen = x;
  for (size_t i = 0; i < text.size();) {
    const Glyph& g = GlyphFor(font, pixels, NextCodePoint(text, i));
    if (g.texture) {
      // The texture is shared by every text using this glyph, so the tint is set again at each
      // draw.
      SDL_SetTextureColorMod(g.texture, channel(color.r), channel(color.g), channel(color.b));
      SDL_SetTextureAlphaMod(g.texture, channel(color.a));
      const SDL_FRect dst{pen + g.offsetX, baselineY - g.top, static_cast<float>(g.width), static_cast<float>(g.height)};
      SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
    }
    // The pen moves on even when there is no picture, which is how spaces take up room.
    pen += g.advance;
  }
}

}  // namespace platform
