/*
 * Runs an HTTP server on a background thread and keeps cpp-httplib behind plain request and answer
 * structs. Routes are registered first, each handler wrapped so that it gets a converted request
 * and its result is copied into the library's response. Start binds on the caller's thread, so a
 * failure is reported at once, and then leaves listening to the new thread. The atomic running
 * flag tells Start and Stop whether there is anything to do.
 */
#include "platform/http/http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <string_view>
#include <thread>

#include "platform/log.h"

namespace platform::http {

struct HttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> running{false};
};

namespace {

ServerRequest Convert(const httplib::Request& in) {
  ServerRequest out;
  out.method = in.method;
  out.path = in.path;
  out.body = in.body;
  out.contentType = in.get_header_value("Content-Type");
  // A field given twice keeps its last value: ?a=1&a=2 leaves a as 2.
  for (const auto& [key, value] : in.params) out.query[key] = value;
  return out;
}

httplib::Server::Handler Wrap(HttpServer::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
    ServerResponse answer;
    try {
      answer = handler(Convert(in));
    } catch (const std::exception& e) {
      // A handler's fault is the server's: the client gets a 500, the server goes on.
      Log(std::string("server: a handler of ") + in.path + " threw: " + e.what());
      answer = ServerResponse{500, "internal error", "text/plain; charset=utf-8"};
    }
    out.status = answer.status;
    out.set_content(answer.body, answer.contentType.c_str());
  };
}

}  // namespace

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
  // One request a connection: an idle kept-alive client would otherwise hold Stop for seconds.
  impl_->server.set_keep_alive_max_count(1);
  impl_->server.set_read_timeout(5, 0);
  impl_->server.set_write_timeout(5, 0);
  impl_->server.set_payload_max_length(4 * 1024 * 1024);
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Get(const std::string& path, Handler handler) { impl_->server.Get(path, Wrap(std::move(handler))); }
void HttpServer::Post(const std::string& path, Handler handler) { impl_->server.Post(path, Wrap(std::move(handler))); }

void HttpServer::GetBelow(const std::string& folder, Handler handler) {
  // cpp-httplib matches routes as regular expressions: the folder is taken literally.
  std::string pattern;
  // A backslash goes before each character special to an expression: /a.b/ becomes /a\.b/, whose
  // dot matches only a dot.
  for (char c : folder) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  // The added part needs at least one character and admits no slash, so neither the bare folder
  // nor a deeper path matches.
  impl_->server.Get(pattern + "[^/]+", Wrap(std::move(handler)));
}

int HttpServer::Start(const std::string& host, int port, std::string* error) {
  if (impl_->running) {
    *error = "the server is already running";
    return 0;
  }
  if (port < 0 || port > 65535) {
    *error = "the port must be between 0 and 65535, not " + std::to_string(port);
    return 0;
  }
  // Port 0 yields the port the system chose; a fixed port yields only success or failure, turned
  // here into the port itself or -1. Either way a result above zero is the port bound.
  const int bound = port == 0 ? impl_->server.bind_to_any_port(host) : (impl_->server.bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    *error = "cannot listen on " + host + ":" + std::to_string(port) + " (address in use or not ours)";
    return 0;
  }
  impl_->running = true;
  // The thread holds a bare pointer to the Impl, valid because the destructor joins the thread
  // through Stop before impl_ is released.
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // A stop asked for before the thread is listening would be lost, leaving it to listen forever.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

void HttpServer::Stop() {
  // The exchange lets one caller through; another returns without waiting for the join. A handler
  // must not call this, as the join would wait for that handler to finish.
  if (!impl_ || !impl_->running.exchange(false)) return;
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

bool HttpServer::running() const { return impl_->running; }

}  // namespace platform::http
