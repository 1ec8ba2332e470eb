#include "platform/desktop/clipboard.h"

#include <SDL.h>

namespace platform {
namespace {

std::string& ProcessClipboard() {
  static std::string text;
  return text;
}

bool DesktopClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void Clipboard::SetText(const std::string& text) {
  ProcessClipboard() = text;
  if (DesktopClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
  if (!DesktopClipboard()) return ProcessClipboard();
  char* raw = SDL_GetClipboardText();
  std::string text = raw ? raw : "";
  SDL_free(raw);
  // Offscreen and dummy video drivers keep no clipboard of their own.
  return text.empty() ? ProcessClipboard() : text;
}

}  // namespace platform
