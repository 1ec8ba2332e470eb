#pragma once

// Where the font files are. assets/fonts.json names each of the game's fonts as a list of faces,
// each a family with an optional style in fontconfig's pattern form, so the same list finds the
// fonts wherever the system keeps them:
//   {"fonts": {"default": ["Noto Sans Arabic", "DejaVu Sans"],
//              "bold":    ["Noto Sans Arabic:style=Bold", "DejaVu Sans:style=Bold"]}}
// A face may also be a font file shipped in the assets folder ("fonts/Title.ttf"). Fontconfig
// always offers some substitute, so a face counts as missing when its best match is of another
// family: the game would then draw its Persian in a font that may have no such letters.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Resources;

struct FontFace {
  std::string name;  // as written in assets/fonts.json
  std::string file;  // empty when missing
};

// The game's fonts by name, each as its faces in order of preference.
struct FontList {
  std::map<std::string, std::vector<FontFace>> fonts;
  // One line per problem: a missing face (and what the system would offer instead), a
  // malformed entry. Empty when every face was found.
  std::vector<std::string> problems;
};

// Reads assets/fonts.json (the built-in list of Noto Sans Arabic and DejaVu Sans when there is
// none) and finds every face.
FontList FindFonts(const Resources& resources);

// The file of one face; nothing, with `error` saying what fontconfig offered, when the family is
// not installed.
std::optional<std::string> FindFontFace(const std::string& pattern, std::string* error);

// The content check of the list is in font_list_check.cpp.

}  // namespace platform
