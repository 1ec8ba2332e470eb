#pragma once

// The promotion catalogue and its posters:
//   promote/eGames.xml          the catalogue, served as it is (line text, despite its name),
//                               from the records once imported (stored_content.h)
// and from the server's data folder, the build's art:
//   promote/posters/<name>.svg  a poster, served as /Products/Posters/<name>.png, drawn to PNG
//   promote/posters/<name>.png  a poster already in PNG, served as it is (taken first)
// A poster name is letters, digits, "-" and "_" (at most 64), so a request never reaches
// another file. A file that is absent is not found (404); one there that cannot be read (a
// folder in its place) is logged and refused with 500.

#include <filesystem>

#include "platform/http/http_server.h"
#include "server/stored_content.h"

namespace server {

void RoutePromotion(platform::http::HttpServer& http, StoredContent& content, const std::filesystem::path& dataFolder);

}  // namespace server
