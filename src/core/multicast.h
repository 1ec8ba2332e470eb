#pragma once

// A callback many listeners can subscribe to. Raising it calls every subscriber in the order
// they subscribed; a listener that subscribes or unsubscribes while it is being raised changes
// the list for the next raise only, so raising never skips or repeats anyone.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace core {

template <typename... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Subscribe(Handler handler) {
    Token token = ++lastToken_;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }

  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }

  bool HasSubscribers() const { return !handlers_.empty(); }

  void Raise(Args... args) const {
    std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace core
