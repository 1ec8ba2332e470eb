#pragma once

// kucheh-server's gift service: POST /gifts with the form field "email" holding a dialled code
// (gift_catalogue.h says which codes give what). Each answer that gives gifts counts one use of
// the code, atomically against its limit, however many players dial it at once. The game may
// add the field "request", an id of its own for the dial: an answer it lost (the connection
// dropped, the game closed) is answered again, the same gifts, when the same request comes back,
// and is not counted twice.

#include <filesystem>

#include "platform/http/http_server.h"
#include "platform/records/record_store.h"

namespace server {

void RouteGifts(platform::http::HttpServer& http, const std::filesystem::path& dataFolder, platform::RecordStore& state);

}  // namespace server
