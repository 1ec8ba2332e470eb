#pragma once

// Where each of the game's services answers, below its base address. kucheh-server serves
// them all; a deployment may put any of them on a host of its own.
//
//   GET  /ping                          "kucheh-server": the services address answers
//   POST /backend/login                 {"titleId", "customId", "createAccount"} -> {"playerId", "newlyCreated"}
//   POST /backend/titledata             {"titleId", "keys"?: [...]}              -> {"data": {key: text}}
//   POST /backend/cloudfunction         {"titleId", "playerId", "name"}          -> {"result": {...}}
//   GET  /_webservices/currenttime.php  milliseconds since 1970-01-01 00:00 UTC, as decimal text
//   GET  /config                        the remote configuration: {key: text}
//   POST /analytics/events              JSON lines, one event each
//   GET  /Products/eGames.xml           the promotion catalogue (line text, promote/promote_catalogue.h)
//   GET  /Products/Posters/<name>.png   the catalogue's pictures
//   POST /gifts                         form fields "email" (the dialled code), "request"?, "player"? -> lines:
//                                       "done", then per gift: category, item, reason lines, "---"
// A refusal answers a status outside 200-299 with {"error": "why"}. A gift code the service
// does not give for (unknown, used up) is answered with a first line other than "done".

namespace platform::services {

inline constexpr const char* kPingPath = "/ping";
// For a load balancer: 200 "ok" when the server and its database answer, 503 otherwise.
inline constexpr const char* kHealthPath = "/health";
inline constexpr const char* kLoginPath = "/backend/login";
inline constexpr const char* kTitleDataPath = "/backend/titledata";
inline constexpr const char* kCloudFunctionPath = "/backend/cloudfunction";
inline constexpr const char* kTimePath = "/_webservices/currenttime.php";
inline constexpr const char* kRemoteConfigPath = "/config";
inline constexpr const char* kAnalyticsPath = "/analytics/events";
inline constexpr const char* kPromotionCataloguePath = "/Products/eGames.xml";
inline constexpr const char* kPromotionPostersFolder = "/Products/Posters/";
inline constexpr const char* kGiftsPath = "/gifts";

// The kinds of gift the game grants, as the gift answer's category numbers carry them: the item
// number is the amount.
inline constexpr int kGiftCategoryCoins = -1;
inline constexpr int kGiftCategoryGems = -2;
// Gifts that hire the offline worker: 702 the first worker, 703 the second (the item number says
// nothing).
inline constexpr int kGiftCategoryWorker0 = 702;
inline constexpr int kGiftCategoryWorker1 = 703;
// The most gifts one answer holds: the game reads no further.
inline constexpr int kGiftsPerAnswer = 10;

}  // namespace platform::services
