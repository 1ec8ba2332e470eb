#include "server/promotion_route.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/desktop/svg_to_png.h"
#include "platform/log.h"
#include "platform/services/service_paths.h"

namespace server {

namespace {

using platform::http::ServerRequest;
using platform::http::ServerResponse;

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return std::nullopt;
  return text.str();
}

bool IsPosterName(const std::string& stem) {
  if (stem.empty() || stem.size() > 64) return false;
  for (char c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

ServerResponse NotFound() { return {404, "no such file"}; }

}  // namespace

void RoutePromotion(platform::http::HttpServer& http, const std::filesystem::path& dataFolder) {
  const auto folder = dataFolder / "promote";

  http.Get(platform::services::kPromotionCataloguePath, [folder](const ServerRequest&) {
    auto text = ReadFile(folder / "eGames.xml");
    return text ? ServerResponse{200, *text} : NotFound();
  });

  const std::string postersFolder = platform::services::kPromotionPostersFolder;
  http.GetBelow(postersFolder, [folder, postersFolder](const ServerRequest& request) {
    const std::string name = request.path.substr(postersFolder.size());
    constexpr std::string_view kPng = ".png";
    if (name.size() <= kPng.size() || name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0) return NotFound();
    const std::string stem = name.substr(0, name.size() - kPng.size());
    if (!IsPosterName(stem)) return NotFound();
    const auto posters = folder / "posters";
    if (auto png = ReadFile(posters / (stem + ".png"))) return ServerResponse{200, *png, "image/png"};
    auto svg = ReadFile(posters / (stem + ".svg"));
    if (!svg) return NotFound();
    std::string error;
    auto png = platform::SvgToPng(*svg, &error);
    if (!png) {
      platform::Log("server: the poster " + stem + ".svg cannot be drawn: " + error);
      return ServerResponse{500, "the poster cannot be drawn"};
    }
    return ServerResponse{200, *png, "image/png"};
  });
}

}  // namespace server
