/*
 * Serves the promotion catalogue from the stored content and the posters from the data folder's
 * promote/posters. A poster request passes a check of its name, then looks for a ready PNG, then
 * for an SVG to draw. What is absent is answered with 404, while what is there but cannot be read
 * or drawn is logged and answered with 500.
 */
#include "server/promotion_route.h"

#include <string>

#include "platform/desktop/svg_to_png.h"
#include "platform/log.h"
#include "platform/services/service_paths.h"
#include "server/data_file.h"

namespace server {

namespace {

using platform::http::ServerRequest;
using platform::http::ServerResponse;

// Dots and slashes are refused, so a name joined to the posters folder cannot step out of it.
bool IsPosterName(const std::string& stem) {
  if (stem.empty() || stem.size() > 64) return false;
  for (char c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

ServerResponse NotFound() { return {404, "no such file"}; }

// A file that is there but cannot be read is the operator's fault, not the player's request.
ServerResponse Unreadable(const DataFile& file) {
  platform::Log("server: " + file.error);
  return {500, "the file cannot be read"};
}

// The file as it is, or why not.
ServerResponse Serve(const DataFile& file, std::string contentType = ServerResponse{}.contentType) {
  // Absence is tested first, since an absent file has not been read either and would otherwise be
  // answered with 500.
  if (file.absent()) return NotFound();
  if (!file.read()) return Unreadable(file);
  return {200, file.text, std::move(contentType)};
}

}  // namespace

void RoutePromotion(platform::http::HttpServer& http, StoredContent& content, const std::filesystem::path& dataFolder) {
  const auto folder = dataFolder / "promote";

  http.Get(platform::services::kPromotionCataloguePath, [&content](const ServerRequest&) {
    std::string error;
    const auto held = content.Current(&error);
    if (!held) {
      platform::Log("server: " + error);
      return ServerResponse{500, "the catalogue cannot be read"};
    }
    if (!held->promotionCatalogue) return NotFound();
    return ServerResponse{200, *held->promotionCatalogue};
  });

  // The handler outlives this call, so it takes copies of both folders.
  const std::string postersFolder = platform::services::kPromotionPostersFolder;
  http.GetBelow(postersFolder, [folder, postersFolder](const ServerRequest& request) {
    const std::string name = request.path.substr(postersFolder.size());
    constexpr std::string_view kPng = ".png";
    // `<=` refuses a bare ".png" and also keeps the subtraction from wrapping below zero on
    // shorter names.
    if (name.size() <= kPng.size() || name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0) return NotFound();
    const std::string stem = name.substr(0, name.size() - kPng.size());
    if (!IsPosterName(stem)) return NotFound();
    const auto posters = folder / "posters";
    const DataFile ready = ReadDataFile(posters / (stem + ".png"));
    // A PNG that is there but unreadable ends in 500 here; the SVG is tried only when no PNG
    // exists.
    if (!ready.absent()) return Serve(ready, "image/png");
    const DataFile svg = ReadDataFile(posters / (stem + ".svg"));
    if (svg.absent()) return NotFound();
    if (!svg.read()) return Unreadable(svg);
    std::string error;
    auto png = platform::SvgToPng(svg.text, &error);
    if (!png) {
      platform::Log("server: the poster " + stem + ".svg cannot be drawn: " + error);
      return ServerResponse{500, "the poster cannot be drawn"};
    }
    return ServerResponse{200, *png, "image/png"};
  });
}

}  // namespace server
