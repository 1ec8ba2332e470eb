#pragma once

// A small HTTP server for the game's own services (kucheh-server), over cpp-httplib. Handlers
// run on the server's own threads, never the game thread: what they touch must be theirs or
// locked. Every answer closes its connection, so stopping never waits for an idle client that
// keeps one open; a request in progress is finished first.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::http {

struct ServerRequest {
  std::string method;
  std::string path;
  std::string body;
  std::string contentType;
  std::map<std::string, std::string> query;  // the address's query fields
};

struct ServerResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
};

class HttpServer {
 public:
  using Handler = std::function<ServerResponse(const ServerRequest&)>;

  HttpServer();
  ~HttpServer();  // stops
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes, set before Start. An exact path; a path nobody handles answers 404.
  void Get(const std::string& path, Handler handler);
  void Post(const std::string& path, Handler handler);
  // Every path of one more segment below `folder` ("/Products/Posters/" answers
  // "/Products/Posters/a.png", not "/Products/Posters/a/b.png"); the handler reads the segment
  // from the request's path.
  void GetBelow(const std::string& folder, Handler handler);

  // Binds `host` on `port` (0: a free port the system picks) and serves from a thread of its
  // own. The port bound, or 0 with `error` set.
  int Start(const std::string& host, int port, std::string* error);
  // Stops serving and joins the server's threads; safe to call twice.
  void Stop();
  bool running() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::http
