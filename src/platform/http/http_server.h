#pragma once

// A small HTTP server for the game's own services (kucheh-server), over GNU libmicrohttpd.
//
// Serving model: a few threads, each waiting on epoll for many connections at once, so an open
// connection costs a socket and a little memory, never a thread. Thousands of idle or slow
// connections are held while every other request is answered; the limits below bound what they
// can take (connections in all and per client address, silence before a connection is closed,
// the size of a body). Handlers run on those threads: a plain handler must be quick (it answers
// at once); one that waits for something slow (a disk sync) is deferred and answers later from
// any thread, its connection set aside meanwhile, so no serving thread waits with it. Handlers
// never run on the game thread: what they touch must be theirs or locked.
//
// The listening socket is the server's own (no SO_REUSEPORT): a port that another server holds
// is refused with "address in use", never shared with it.

#include <chrono>
#include <cstddef>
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

struct ServerLimits {
  // Connections held at once over all clients; 0: as many as the process may open files, less
  // a reserve for everything else it opens.
  unsigned connections = 0;
  // Connections held at once from one client address: more are closed as they come.
  unsigned perAddress = 128;
  // A connection silent this long (no byte of a request, or a kept-alive one unused) is closed.
  unsigned idleSeconds = 30;
  // The threads that wait on the connections.
  unsigned threads = 4;
  // A POST body larger than a route's limit (this one unless the route names its own) is
  // refused with 413 without being read.
  size_t bodyBytes = 64 * 1024;
};

// One answered (or abandoned) request, for an access log.
struct AccessRecord {
  std::string method;
  std::string path;
  std::string client;  // the client's address, without its port
  int status = 0;      // 0: the connection closed before an answer was sent
  size_t bytes = 0;    // the answer's body
  double milliseconds = 0;  // from the request's head to the end of its answer
};

class HttpServer {
 public:
  using Handler = std::function<ServerResponse(const ServerRequest&)>;
  // Sends a deferred handler's answer; may be called from any thread, exactly once.
  using Reply = std::function<void(ServerResponse)>;
  using DeferredHandler = std::function<void(const ServerRequest&, Reply)>;

  explicit HttpServer(ServerLimits limits = {});
  ~HttpServer();  // stops
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes, set before Start. An exact path; a path nobody handles answers 404.
  void Get(const std::string& path, Handler handler);
  void Post(const std::string& path, Handler handler, size_t bodyBytes = 0);
  void PostDeferred(const std::string& path, DeferredHandler handler, size_t bodyBytes = 0);
  // Every path of one more segment below `folder` ("/Products/Posters/" answers
  // "/Products/Posters/a.png", not "/Products/Posters/a/b.png"); the handler reads the segment
  // from the request's path.
  void GetBelow(const std::string& folder, Handler handler);

  // Called once a request is done with, from a serving thread; set before Start.
  void OnAccess(std::function<void(const AccessRecord&)> log);

  // Binds `host` on `port` (0: a free port the system picks) and serves from threads of its
  // own. The port bound, or 0 with `error` set ("... address in use" when another holds it).
  int Start(const std::string& host, int port, std::string* error);
  // Stops taking connections, waits for the deferred answers still owed, closes every
  // connection and joins the server's threads; safe to call twice.
  void Stop();
  // A graceful stop: stops taking connections, then lets every request already begun (its
  // head read) be answered and sent, for at most `patience`, answering on kept-alive
  // connections with "Connection: close"; then Stop. The requests begun are all answered
  // unless the patience ran out (false then).
  bool Drain(std::chrono::milliseconds patience);
  // Whether a stop has begun (a health check says so to a load balancer).
  bool stopping() const;
  bool running() const;
  const ServerLimits& limits() const;
  // The connections it holds now (taken from the listening socket and not closed yet).
  unsigned connections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::http
