#include "platform/system/quit.h"

namespace platform::system {
namespace {
bool requested = false;  // game thread only
}

void RequestQuit() { requested = true; }
bool QuitRequested() { return requested; }
void ResetQuit() { requested = false; }

}  // namespace platform::system
