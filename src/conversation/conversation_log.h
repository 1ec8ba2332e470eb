#pragma once

// What was said in the street since it was entered: every line a conversation showed, with its
// speaker's shown name and portrait, oldest first. It lives with the street's conversation
// system, so a new visit (or a new run) starts it empty, and it keeps the last kLimit lines.

#include <cstddef>
#include <deque>
#include <string>

#include "platform/math_types.h"

namespace conversation {

struct LogEntry {
  std::string speaker;   // plain text; empty for narration
  std::string portrait;  // the speaker's picture (asset path); empty for narration
  std::string text;      // the line as written (plain, logical order)
  platform::Color color{1, 1, 1, 1};
  bool rtl = true;       // shaped for display, as the panels do
};

class ConversationLog {
 public:
  static constexpr size_t kLimit = 200;

  void Add(LogEntry entry);
  const std::deque<LogEntry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::deque<LogEntry> entries_;
};

}  // namespace conversation
