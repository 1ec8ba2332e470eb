#pragma once

// Fonts for the text widgets, as assets/fonts.json lists them (font_finder.h): a font is a list
// of faces; each glyph comes from the first face that has it (Arabic presentation forms from the
// first, Latin letters and digits from the fallback). A font none of whose faces is installed
// draws with "default". A text is drawn strictly glyph by glyph from left to
// right with no shaping and no kerning: Persian arrives shaped and in visual order.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/math_types.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class Resources;

class FontSet {
 public:
  FontSet(SDL_Renderer* renderer, Resources& resources);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  struct Metrics {
    float ascent = 0;
    float lineHeight = 0;
  };
  Metrics LineMetrics(const std::string& font, int pixels);
  // What is wrong with the font list (missing faces first of all); empty when nothing is.
  const std::vector<std::string>& problems() const { return problems_; }
  float Width(const std::string& font, int pixels, std::string_view text);
  // Draws one line with its baseline at `baselineY`, starting at `x`.
  void Draw(const std::string& font, int pixels, std::string_view text, float x, float baselineY, Color color);

 private:
  struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float offsetX = 0;  // from the pen to the picture's left edge
    float top = 0;      // from the baseline up to the picture's top edge
    float advance = 0;
  };
  const std::vector<std::string>& Files(const std::string& font);
  TTF_Font* Open(const std::string& file, int pixels);
  const Glyph& GlyphFor(const std::string& font, int pixels, char32_t codePoint);

  SDL_Renderer* renderer_;
  Resources& resources_;
  std::map<std::string, std::vector<std::string>> families_;  // font name to face files
  std::vector<std::string> problems_;
  std::map<std::pair<std::string, int>, TTF_Font*> opened_;
  std::map<std::tuple<std::string, int, char32_t>, Glyph> glyphs_;
};

}  // namespace platform
