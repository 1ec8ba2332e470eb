#pragma once

// kucheh-server's gift service: POST /gifts with the form field "email" holding a dialled code
// (gift_catalogue.h says which codes give what). Each answer that gives gifts counts one use of
// the code, atomically against its limit, however many players dial it at once. The game adds
// the field "player", its backend player id: the use then also counts against the code's
// limit for that player, so one player dialling again and again gets its gifts once (a dial
// without it counts against the overall limit only). The game may add the field "request", an
// id of its own for the dial: an answer it lost (the connection dropped, the game closed) is
// answered again, the same gifts, when the same request comes back, and is not counted twice.
// A use is synced to disk before its answer leaves; uses from many dials at once share a sync.

#include "platform/http/http_server.h"
#include "platform/records/record_store.h"
#include "server/stored_content.h"

namespace server {

void RouteGifts(platform::http::HttpServer& http, StoredContent& content, platform::RecordStore& state);

}  // namespace server
