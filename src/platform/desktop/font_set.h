#pragma once

// Fonts for the text widgets, as assets/fonts.json lists them (font_finder.h): a font is a list
// of faces; each glyph comes from the first face that has it (Arabic presentation forms from the
// first, Latin letters and digits from the fallback). A font none of whose faces is installed
// draws with "default". A text is drawn strictly glyph by glyph from left to
// right with no shaping and no kerning: Persian arrives shaped and in visual order.
// Made without a renderer it only measures (the layout check of headless runs and the content
// check use it so).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/math_types.h"
#include "platform/ui/text_block.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class Resources;

class FontSet : public TextMetrics {
 public:
  FontSet(SDL_Renderer* renderer, Resources& resources);
  ~FontSet() override;
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  Metrics LineMetrics(const std::string& font, int pixels) override;
  // What is wrong with the font list (missing faces first of all); empty when nothing is.
  const std::vector<std::string>& problems() const { return problems_; }
  float Width(const std::string& font, int pixels, std::string_view text) override;
  Ink InkOf(const std::string& font, int pixels, std::string_view text) override;
  // Whether one of the font's faces has a glyph for the character (else a missing-glyph box shows).
  bool Provides(const std::string& font, char32_t codePoint);
  // Draws one line with its baseline at `baselineY`, starting at `x`.
  void Draw(const std::string& font, int pixels, std::string_view text, float x, float baselineY, Color color);

 private:
  struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float offsetX = 0;  // from the pen to the picture's left edge
    float top = 0;      // from the baseline up to the picture's top edge
    float advance = 0;
    float above = 0, below = 0;  // how far the glyph's outline reaches above and below the baseline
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
