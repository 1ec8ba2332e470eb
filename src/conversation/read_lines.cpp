/*
 * Remembers read lines as boolean settings whose key joins the conversation's name with a hash of
 * the text, so marking and asking must pass exactly the same two strings.
 */
#include "conversation/read_lines.h"

#include <cstdint>
#include <cstdio>

#include "core/settings_access.h"

namespace conversation {

namespace {

// FNV-1a: short, stable across runs and builds, and any change of the text changes it.
uint64_t TextHash(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    // The XOR comes before the multiply; swapping them would change the hashes and orphan the
    // marks already saved.
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string ReadLineKey(const std::string& conversation, const std::string& text) {
  // Sixteen hex digits, zero-padded, and the terminating null.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(TextHash(text)));
  return "Read-" + conversation + "-" + hex;
}

bool WasLineRead(const std::string& conversation, const std::string& text) {
  return !conversation.empty() && core::settings::GetBool(ReadLineKey(conversation, text), false);
}

void MarkLineRead(const std::string& conversation, const std::string& text) {
  if (conversation.empty() || WasLineRead(conversation, text)) return;
  core::settings::SetBool(ReadLineKey(conversation, text), true);
}

}  // namespace conversation
