#pragma once

// Handing an address to the system: the store pages and rating pages the game links to.
// On the desktop both go to the desktop's opener (xdg-open), started directly (no shell, so an
// address cannot run commands). Each answers false, with a log line, when nothing could be
// started; the game carries on either way.

#include <string>

namespace platform::system {

// Opens `address` in whatever the system uses for it (a browser, a store app).
bool OpenAddress(const std::string& address);

// A web page (the game's social pages, a store's page): opened only when the address is an
// http or https one, so an authored or downloaded text can never start something else
// (a file, another program's scheme, an option to the opener).
bool OpenWebAddress(const std::string& address);
bool IsWebAddress(const std::string& address);

// Starts a system intent with an action on a data address. The desktop has no intents; it opens
// the data address, which is what the intents the game sends show.
bool StartIntent(const std::string& action, const std::string& dataAddress);

}  // namespace platform::system
