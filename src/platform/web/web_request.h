#pragma once

// A web request and its answer, as the game's online services see them.
//
// Error texts, which callers may show or match on:
// - a transfer that failed (no connection, no name, a time limit, a reply that is not HTTP) has
//   curl's own text for what went wrong, unchanged: "Couldn't connect to server", "Couldn't
//   resolve host name", "Timeout was reached", "Unsupported protocol" (also what curl says of a
//   reply that is not HTTP at all), ...; `detail` then holds curl's longer message naming the
//   host, port or time, for the log;
// - an answer whose status is outside 200-299 has "HTTP " + the status + " " + the status's
//   standard reason phrase in lower case, whatever phrase the server sent: "HTTP 404 not
//   found", "HTTP 503 service unavailable"; a status with no standard phrase is "HTTP 499". Its
//   body is kept, since servers often explain themselves there.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

namespace platform::web {

enum class Method { Get, Post };

struct Request {
  Method method = Method::Get;
  std::string url;                   // http:// or https:// (https always verifies the server)
  std::string body;                  // sent with a POST, byte for byte
  std::string contentType;           // the POST body's type
  std::vector<std::string> headers;  // further "Name: value" lines
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds timeout{30000};  // the whole transfer, connection included
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

Request Get(std::string url);
// An HTML form's POST: application/x-www-form-urlencoded fields, in the order given.
Request PostForm(std::string url, const FormFields& fields);
Request PostJson(std::string url, const Json& body);
std::string FormEncode(const FormFields& fields);
// The fields of a form's body, as FormEncode writes them ("+" or "%20" a space); a "%" not
// followed by two hex digits is kept as it is.
FormFields FormDecode(const std::string& body);

struct Response {
  long status = 0;     // the HTTP status; 0 when no answer arrived
  std::string body;    // the answer's bytes exactly as they came: text or a picture
  std::string error;   // empty when the request succeeded (see the top of this file)
  std::string detail;  // for the log: curl's longer message for a failed transfer (or its text), else empty
  bool ok() const { return error.empty(); }
};

// "HTTP 404 not found": the error text of an answer with a status outside 200-299.
std::string StatusError(long status);

}  // namespace platform::web
