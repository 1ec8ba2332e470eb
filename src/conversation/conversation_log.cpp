/*
 * Appending a 201st line drops the oldest, shifting later indices down.
 */
#include "conversation/conversation_log.h"

namespace conversation {

void ConversationLog::Add(LogEntry entry) {
  entries_.push_back(std::move(entry));
  while (entries_.size() > kLimit) entries_.pop_front();
}

}  // namespace conversation
