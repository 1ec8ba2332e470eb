#pragma once

// The promotion catalogue and its posters, from the server's data folder:
//   promote/eGames.xml          the catalogue, served as it is (line text, despite its name)
//   promote/posters/<name>.svg  a poster, served as /Products/Posters/<name>.png, drawn to PNG
//   promote/posters/<name>.png  a poster already in PNG, served as it is (taken first)
// A poster name is letters, digits, "-" and "_" (at most 64), so a request never reaches
// another file.

#include <filesystem>

#include "platform/http/http_server.h"

namespace server {

void RoutePromotion(platform::http::HttpServer& http, const std::filesystem::path& dataFolder);

}  // namespace server
