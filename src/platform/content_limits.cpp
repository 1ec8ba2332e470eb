#include "platform/content_limits.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/content_check.h"
#include "platform/resources.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The value of attribute `name` in the tag text `tag` (between "<svg" and its ">").
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (!startsWord || i >= tag.size() || tag[i] != '=') {
      at += name.size();
      continue;
    }
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i];
    const size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// A length in CSS pixels ("120", "12.5px", "3in", "1e6"); nothing for a percentage or no number.
std::optional<double> Length(std::string_view text) {
  const std::string s(text);
  const char* begin = s.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px") return value;
  if (unit == "pt") return value * 96 / 72;
  if (unit == "pc") return value * 16;
  if (unit == "mm") return value * 96 / 25.4;
  if (unit == "cm") return value * 96 / 2.54;
  if (unit == "in") return value * 96;
  if (unit == "em" || unit == "ex") return value * 16;
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> SvgPictureSize(std::string_view svg) {
  size_t start = 0;
  for (;;) {
    start = svg.find("<svg", start);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t after = start + 4;
    if (after < svg.size() && (std::isspace(static_cast<unsigned char>(svg[after])) || svg[after] == '>')) break;
    start = after;
  }
  const size_t close = svg.find('>', start);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = svg.substr(start + 4, close - start - 4);
  std::optional<double> width, height;
  if (auto w = Attribute(tag, "width")) width = Length(*w);
  if (auto h = Attribute(tag, "height")) height = Length(*h);
  if (!width || !height) {
    if (auto box = Attribute(tag, "viewBox")) {
      std::string numbers(*box);
      for (char& c : numbers) {
        if (c == ',') c = ' ';
      }
      std::istringstream in(numbers);
      double x = 0, y = 0, w = 0, h = 0;
      if (in >> x >> y >> w >> h) {
        if (!width) width = w;
        if (!height) height = h;
      }
    }
  }
  if (!width || !height) return std::nullopt;
  return PictureSize{*width, *height};
}

std::string FileSizeProblem(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec || bytes <= kMaxContentFileBytes) return "";  // whoever reads it says why it cannot be read
  return "the file is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxContentFileBytes) +
         " bytes a content file may have";
}

std::string ContentFileLimitProblem(const fs::path& file) {
  if (std::string tooLarge = FileSizeProblem(file); !tooLarge.empty()) return tooLarge;
  if (file.extension() != ".svg") return "";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const auto size = SvgPictureSize(text.str());
  if (!size) return "the picture states no size (width and height, or a viewBox)";
  const auto side = [](double v) { return std::to_string(static_cast<long long>(v)); };
  // Not-a-number and negative sides are refused too: the comparison is written to let only sound
  // sizes through.
  const bool sound = size->width > 0 && size->width <= kMaxPictureSide && size->height > 0 &&
                     size->height <= kMaxPictureSide && size->width * size->height <= kMaxPicturePixels;
  if (!sound) {
    return "the picture is " + side(size->width) + " x " + side(size->height) + " pixels; a picture may have at most " +
           side(kMaxPicturePixels) + " pixels (4096 x 4096), and at most " + side(kMaxPictureSide) + " on a side";
  }
  return "";
}

namespace {

// Every file of the assets, whatever kind owns it (sounds and pictures too), before any kind
// reads one; a JSON file past the byte limit is refused again, unread, by the kind that owns it.
void CheckContentLimits(ContentCheck& check) {
  for (const fs::path& file : FilesBelow(check.assets())) {
    const std::string problem = ContentFileLimitProblem(file);
    if (!problem.empty()) check.Problem(file.string() + ": " + problem);
  }
}

}  // namespace

KUCHEH_CONTENT_KIND(ContentLimits, 0, {}, CheckContentLimits);

}  // namespace platform
