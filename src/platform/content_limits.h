#pragma once

// How large content may be. Content comes from writers and tools, but a slip (a pasted book in a
// label, a picture exported at a million pixels) must not hang the window or eat the machine, so
// `kucheh validate` refuses what goes past these limits (and the game reads no file past the
// byte limit):
//   - a content file of more than kMaxContentFileBytes (the largest shipped file, a music loop,
//     is under 1 MB);
//   - a text widget's text of more than kMaxTextCharacters code points (a screenful of Persian
//     is a few hundred; the longest shipped text is far shorter);
//   - an SVG picture of more than kMaxPicturePixels pixels, or wider or taller than
//     kMaxPictureSide, as it would be drawn (its width and height, else its viewBox, in CSS
//     pixels at 96 per inch): what draws it at its own size (SVG to PNG) needs four bytes a
//     pixel, so the limit keeps a picture within 64 MB (the largest shipped one, the sky, is
//     3520 x 2080; the longest, the alley's far row, 4672 x 560). The window draws pictures at
//     the size they are shown, so a picture past the limit costs it nothing more.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uintmax_t kMaxContentFileBytes = 8u * 1024 * 1024;
inline constexpr size_t kMaxTextCharacters = 2000;
inline constexpr double kMaxPicturePixels = 4096.0 * 4096.0;
inline constexpr double kMaxPictureSide = 8192;

struct PictureSize {
  double width = 0, height = 0;
};

// The size an SVG picture is drawn at, from its root element; nothing when the text has no
// <svg> element or states neither a size nor a viewBox.
std::optional<PictureSize> SvgPictureSize(std::string_view svg);

// "" when `file` is within kMaxContentFileBytes (or cannot be sized), else why it may not be read.
std::string FileSizeProblem(const std::filesystem::path& file);

// Why a content file may not be used: too large a file, or an SVG picture too large or without
// a size; "" when it may. `file` is read only as far as needed.
std::string ContentFileLimitProblem(const std::filesystem::path& file);

}  // namespace platform
