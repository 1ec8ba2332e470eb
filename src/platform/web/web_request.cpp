/*
 * Builds the requests that the web client sends, translates form fields to and from their encoded
 * text, and words the error for an HTTP status. The POST builders set the body and its content
 * type together, since the client makes the Content-Type header from that field. FormEncode and
 * FormDecode mirror each other: separators are written plain and the same characters inside names
 * or values are escaped, so splitting has to come before decoding.
 */
#include "platform/web/web_request.h"


namespace platform::web {
namespace {

// The characters a form body carries unescaped. Others are escaped, even "~", which becomes %7E;
// the space has its own rule in AppendEncoded.
bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '*';
}

void AppendEncoded(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  // Unsigned, so that bytes above 127 give a table index from 0 to 15 and not a negative one. The
  // byte C3 splits into 12 and 3 and is written %C3.
  for (unsigned char c : text) {
    if (KeptAsIs(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

// The standard reason phrases of HTTP statuses, in lower case.
const char* ReasonPhrase(long status) {
  // A status not listed gives null, and StatusError then leaves the number alone. 200 to 299 are
  // absent because the client treats them as success.
  switch (status) {
    case 100: return "continue";
    case 101: return "switching protocols";
    case 300: return "multiple choices";
    case 301: return "moved permanently";
    case 302: return "found";
    case 303: return "see other";
    case 304: return "not modified";
    case 305: return "use proxy";
    case 307: return "temporary redirect";
    case 308: return "permanent redirect";
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 402: return "payment required";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 406: return "not acceptable";
    case 407: return "proxy authentication required";
    case 408: return "request timeout";
    case 409: return "conflict";
    case 410: return "gone";
    case 411: return "length required";
    case 412: return "precondition failed";
    case 413: return "content too large";
    case 414: return "uri too long";
    case 415: return "unsupported media type";
    case 416: return "range not satisfiable";
    case 417: return "expectation failed";
    case 421: return "misdirected request";
    case 422: return "unprocessable content";
    case 426: return "upgrade required";
    case 428: return "precondition required";
    case 429: return "too many requests";
    case 431: return "request header fields too large";
    case 451: return "unavailable for legal reasons";
    case 500: return "internal server error";
    case 501: return "not implemented";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timeout";
    case 505: return "http version not supported";
    case 511: return "network authentication required";
    default: return nullptr;
  }
}

}  // namespace

Request Get(std::string url) {
  Request r;
  r.url = std::move(url);
  return r;
}

Request PostForm(std::string url, const FormFields& fields) {
  Request r;
  r.method = Method::Post;
  r.url = std::move(url);
  r.body = FormEncode(fields);
  r.contentType = "application/x-www-form-urlencoded";
  return r;
}

Request PostJson(std::string url, const Json& body) {
  Request r;
  r.method = Method::Post;
  r.url = std::move(url);
  r.body = body.Dump();
  r.contentType = "application/json";
  return r;
}

std::string FormEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even a field with an empty name writes "=", so an empty `out` means the first field. The
    // fields a: "1 2" and b: "x&y" become a=1+2&b=x%26y.
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Lets Decoded tell a character that is no hex digit from the digit 0.
  return -1;
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

FormFields FormDecode(const std::string& body) {
  FormFields fields;
  size_t start = 0;
  // The last pair sets `start` to one past the size, which ends the loop. An empty body or a
  // trailing "&" gives one empty pair, which is skipped.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    const std::string pair = body.substr(start, end - start);
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      // Only the first "=" splits, so "a=b=c" gives a and "b=c"; a pair without one becomes a name
      // with an empty value.
      fields.emplace_back(Decoded(pair.substr(0, equals)), equals == std::string::npos ? "" : Decoded(pair.substr(equals + 1)));
    }
    start = end + 1;
  }
  return fields;
}

std::string StatusError(long status) {
  std::string text = "HTTP " + std::to_string(status);
  if (const char* phrase = ReasonPhrase(status)) text += std::string(" ") + phrase;
  return text;
}

}  // namespace platform::web
