#include "platform/http/http_server.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/log.h"

namespace platform::http {

namespace {

struct Route {
  std::string method;
  std::string path;   // the exact path, or the folder of a GetBelow route
  bool below = false;
  HttpServer::Handler handler;
  HttpServer::DeferredHandler deferred;
  size_t bodyBytes = 0;
};

// One request from its first line to its answer; freed when the library is done with it.
struct Call {
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  int status = 0;
  size_t bytes = 0;
  const Route* route = nullptr;
  ServerRequest request;
  size_t bodyBytes = 0;
  std::mutex mutex;
  bool started = false;    // the handler has been given the request
  bool suspended = false;  // set aside until its deferred answer comes
  bool replied = false;
  std::optional<ServerResponse> answer;
};

bool PathBelow(const std::string& folder, const std::string& path) {
  if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
  return path.find('/', folder.size()) == std::string::npos;
}

// `closing`: the server is stopping, so the client is told not to send on this connection.
MHD_Result Queue(MHD_Connection* connection, const ServerResponse& answer, Call* call, bool closing) {
  call->status = answer.status;
  call->bytes = answer.body.size();
  MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                           MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
  if (closing) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  MHD_destroy_response(response);
  return queued;
}

ServerResponse Plain(int status, const char* text) { return ServerResponse{status, text}; }

MHD_Result CollectQuery(void* out, MHD_ValueKind, const char* key, const char* value) {
  if (key) (*static_cast<std::map<std::string, std::string>*>(out))[key] = value ? value : "";
  return MHD_YES;
}

// Content-Length as a number; nothing when absent or not one.
std::optional<size_t> DeclaredLength(MHD_Connection* connection) {
  const char* text = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  if (!text) return std::nullopt;
  size_t length = 0;
  const char* end = text + std::strlen(text);
  auto [stop, ec] = std::from_chars(text, end, length);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return length;
}

std::string ClientAddress(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "";
  char host[NI_MAXHOST] = {};
  const sockaddr* address = info->client_addr;
  const socklen_t size = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  if (getnameinfo(address, size, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return "";
  return host;
}

unsigned ConnectionsTheProcessMayHold() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return 10000;
  // What the rest of the process opens (the store, logs, the game's own files) keeps its room.
  constexpr rlim_t kReserve = 64;
  return static_cast<unsigned>(files.rlim_cur > kReserve + 16 ? std::min<rlim_t>(files.rlim_cur - kReserve, 1000000) : 16);
}

// A listening socket of our own, so that nothing (SO_REUSEPORT) lets a second server share a
// port: -1 with `error` when it cannot be had.
int Listen(const std::string& host, int port, int* bound, std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string where = host + ":" + std::to_string(port);
  if (const int failed = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); failed != 0) {
    *error = "cannot listen on " + where + ": " + gai_strerror(failed);
    return -1;
  }
  int fd = -1;
  int lastError = 0;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastError = errno;
      continue;
    }
    // SO_REUSEADDR only lets a restarted server take its port back from connections closing
    // down; on Linux it never lets two listeners share one.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0) {
      lastError = errno;
      close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) {
    *error = "cannot listen on " + where + ": " + (lastError == EADDRINUSE ? "address in use" : std::strerror(lastError));
    return -1;
  }
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  *bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                         : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  return fd;
}

}  // namespace

struct HttpServer::Impl {
  ServerLimits limits;
  std::vector<Route> routes;
  MHD_Daemon* daemon = nullptr;
  int listenFd = -1;
  std::mutex owedMutex;
  std::condition_variable owedChanged;
  size_t owed = 0;  // deferred answers not given yet
  size_t begun = 0;  // requests whose head has come and that are not done with yet
  std::atomic<bool> stopping{false};
  MHD_socket quiesced = MHD_INVALID_SOCKET;
  std::function<void(const AccessRecord&)> accessLog;

  MHD_Result Queue(MHD_Connection* connection, const ServerResponse& answer, Call* call) {
    return http::Queue(connection, answer, call, stopping.load());
  }

  const Route* Find(const std::string& method, const std::string& path) const {
    const std::string wanted = method == "HEAD" ? "GET" : method;
    for (const Route& route : routes) {
      if (route.method != wanted) continue;
      if (route.below ? PathBelow(route.path, path) : route.path == path) return &route;
    }
    return nullptr;
  }

  void Add(Route route) {
    if (route.bodyBytes == 0) route.bodyBytes = limits.bodyBytes;
    routes.push_back(std::move(route));
  }

  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char* upload, size_t* uploadSize, void** slot);
  static void OnCompleted(void* self, MHD_Connection* connection, void** slot, MHD_RequestTerminationCode code) {
    auto* impl = static_cast<Impl*>(self);
    auto* call = static_cast<Call*>(*slot);
    if (!call) return;
    *slot = nullptr;
    if (impl->accessLog) {
      AccessRecord record;
      record.method = call->request.method;
      record.path = call->request.path;
      record.client = ClientAddress(connection);
      record.status = code == MHD_REQUEST_TERMINATED_COMPLETED_OK ? call->status : 0;
      record.bytes = record.status ? call->bytes : 0;
      record.milliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - call->began).count();
      try {
        impl->accessLog(record);
      } catch (const std::exception&) {
        // A log that cannot be written takes no request with it.
      }
    }
    delete call;
    std::lock_guard lock(impl->owedMutex);
    --impl->begun;
    impl->owedChanged.notify_all();
  }
  MHD_Result Answer(MHD_Connection* connection, Call* call);
};

MHD_Result HttpServer::Impl::OnRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                                       const char*, const char* upload, size_t* uploadSize, void** slot) {
  auto* impl = static_cast<Impl*>(self);
  auto* call = static_cast<Call*>(*slot);
  if (!call) {
    // The head has arrived: what cannot be served is refused before any body is read.
    call = new Call;
    *slot = call;
    {
      std::lock_guard lock(impl->owedMutex);
      ++impl->begun;
    }
    call->request.method = method;
    call->request.path = url;
    call->route = impl->Find(call->request.method, call->request.path);
    if (!call->route) return impl->Queue(connection, Plain(404, "not found"), call);
    call->bodyBytes = call->route->bodyBytes;
    const auto declared = DeclaredLength(connection);
    if (declared && *declared > call->bodyBytes) return impl->Queue(connection, Plain(413, "the request is too large"), call);
    return MHD_YES;
  }
  if (*uploadSize != 0) {
    // A body sent without its length, past the limit: the connection is dropped.
    if (call->request.body.size() + *uploadSize > call->bodyBytes) return MHD_NO;
    call->request.body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  return impl->Answer(connection, call);
}

MHD_Result HttpServer::Impl::Answer(MHD_Connection* connection, Call* call) {
  {
    std::lock_guard lock(call->mutex);
    if (call->answer) return Queue(connection, *call->answer, call);
    if (call->started) return MHD_YES;  // woken before its answer: nothing to send yet
    call->started = true;
  }
  ServerRequest& request = call->request;
  if (const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE)) {
    request.contentType = type;
  }
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CollectQuery, &request.query);
  const Route& route = *call->route;
  if (route.handler) {
    ServerResponse answer;
    try {
      answer = route.handler(request);
    } catch (const std::exception& e) {
      // A handler's fault is the server's: the client gets a 500, the server goes on.
      Log("server: a handler of " + request.path + " threw: " + e.what());
      answer = Plain(500, "internal error");
    }
    return Queue(connection, answer, call);
  }
  {
    std::lock_guard lock(owedMutex);
    ++owed;
  }
  Reply reply = [this, call, connection](ServerResponse answer) {
    {
      std::lock_guard lock(call->mutex);
      if (call->replied) return;
      call->replied = true;
      call->answer = std::move(answer);
      if (call->suspended) MHD_resume_connection(connection);
    }
    std::lock_guard lock(owedMutex);
    --owed;
    owedChanged.notify_all();
  };
  try {
    route.deferred(request, reply);
  } catch (const std::exception& e) {
    Log("server: a handler of " + request.path + " threw: " + e.what());
    reply(Plain(500, "internal error"));
  }
  std::lock_guard lock(call->mutex);
  if (call->answer) return Queue(connection, *call->answer, call);
  // Set aside: no serving thread waits for the answer; the reply wakes the connection.
  MHD_suspend_connection(connection);
  call->suspended = true;
  return MHD_YES;
}

HttpServer::HttpServer(ServerLimits limits) : impl_(std::make_unique<Impl>()) { impl_->limits = limits; }

HttpServer::~HttpServer() { Stop(); }

const ServerLimits& HttpServer::limits() const { return impl_->limits; }

void HttpServer::Get(const std::string& path, Handler handler) { impl_->Add({"GET", path, false, std::move(handler), {}, 0}); }

void HttpServer::Post(const std::string& path, Handler handler, size_t bodyBytes) {
  impl_->Add({"POST", path, false, std::move(handler), {}, bodyBytes});
}

void HttpServer::PostDeferred(const std::string& path, DeferredHandler handler, size_t bodyBytes) {
  impl_->Add({"POST", path, false, {}, std::move(handler), bodyBytes});
}

void HttpServer::GetBelow(const std::string& folder, Handler handler) {
  impl_->Add({"GET", folder, true, std::move(handler), {}, 0});
}

int HttpServer::Start(const std::string& host, int port, std::string* error) {
  if (impl_->daemon) {
    *error = "the server is already running";
    return 0;
  }
  if (port < 0 || port > 65535) {
    *error = "the port must be between 0 and 65535, not " + std::to_string(port);
    return 0;
  }
  int bound = 0;
  const int fd = Listen(host, port, &bound, error);
  if (fd < 0) return 0;
  ServerLimits& limits = impl_->limits;
  if (limits.connections == 0) limits.connections = ConnectionsTheProcessMayHold();
  const unsigned threads = std::max(1u, limits.threads);
  impl_->daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Impl::OnRequest, impl_.get(),
      MHD_OPTION_LISTEN_SOCKET, static_cast<MHD_socket>(fd),
      MHD_OPTION_THREAD_POOL_SIZE, threads,
      MHD_OPTION_CONNECTION_LIMIT, limits.connections,
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.perAddress,
      MHD_OPTION_CONNECTION_TIMEOUT, limits.idleSeconds,
      MHD_OPTION_NOTIFY_COMPLETED, &Impl::OnCompleted, impl_.get(),
      MHD_OPTION_END);
  if (!impl_->daemon) {
    close(fd);
    *error = "cannot serve on " + host + ":" + std::to_string(bound) + ": the HTTP library did not start";
    return 0;
  }
  impl_->listenFd = fd;
  return bound;
}

void HttpServer::OnAccess(std::function<void(const AccessRecord&)> log) { impl_->accessLog = std::move(log); }

bool HttpServer::Drain(std::chrono::milliseconds patience) {
  if (!impl_ || !impl_->daemon) return true;
  impl_->stopping = true;
  if (impl_->quiesced == MHD_INVALID_SOCKET) impl_->quiesced = MHD_quiesce_daemon(impl_->daemon);
  // Closed at once, so a new connection is refused (a balancer sends it elsewhere) rather than
  // left waiting in the backlog of a socket nobody takes from.
  if (impl_->quiesced != MHD_INVALID_SOCKET) close(impl_->quiesced);
  impl_->quiesced = MHD_INVALID_SOCKET;
  impl_->listenFd = -1;
  bool allAnswered = false;
  {
    std::unique_lock lock(impl_->owedMutex);
    allAnswered = impl_->owedChanged.wait_for(lock, patience, [&] { return impl_->begun == 0; });
  }
  Stop();
  return allAnswered;
}

bool HttpServer::stopping() const { return impl_->stopping.load(); }

void HttpServer::Stop() {
  if (!impl_ || !impl_->daemon) return;
  impl_->stopping = true;
  // No new connections; then every deferred answer is given before the connections close,
  // so none is set aside when the library shuts down.
  if (impl_->quiesced == MHD_INVALID_SOCKET) impl_->quiesced = MHD_quiesce_daemon(impl_->daemon);
  {
    std::unique_lock lock(impl_->owedMutex);
    impl_->owedChanged.wait(lock, [&] { return impl_->owed == 0; });
  }
  MHD_stop_daemon(impl_->daemon);
  impl_->daemon = nullptr;
  if (impl_->quiesced != MHD_INVALID_SOCKET) close(impl_->quiesced);
  impl_->quiesced = MHD_INVALID_SOCKET;
  impl_->listenFd = -1;
}

bool HttpServer::running() const { return impl_->daemon != nullptr; }

unsigned HttpServer::connections() const {
  if (!impl_->daemon) return 0;
  const MHD_DaemonInfo* info = MHD_get_daemon_info(impl_->daemon, MHD_DAEMON_INFO_CURRENT_CONNECTIONS);
  return info ? info->num_connections : 0;
}

}  // namespace platform::http
