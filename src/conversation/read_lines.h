#pragma once

// Which conversation lines the player has read (seen whole) in any play, kept in the save by
// conversation and by the line's text, so a line a writer rewrites counts as unread again. Skip
// runs only through read lines.

#include <string>

namespace conversation {

// The save's key for `text` in the conversation `conversation` ("conversations/Ep1_Javad").
std::string ReadLineKey(const std::string& conversation, const std::string& text);
// False for a conversation without a name (made in code): its lines are never remembered.
bool WasLineRead(const std::string& conversation, const std::string& text);
// One stored value; nothing for a conversation without a name or a line read already.
void MarkLineRead(const std::string& conversation, const std::string& text);

}  // namespace conversation
