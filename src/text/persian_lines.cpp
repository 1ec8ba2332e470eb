/*
 * Reverses "$"-separated pieces by first collecting views into the text, then copying them out
 * last to first.
 */
#include "text/persian_lines.h"

#include <vector>

namespace text {

std::string GetLines(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t mark = text.find('$', start);
    if (mark == std::string_view::npos) {
      // Runs even for empty text or after a final "$", giving an empty piece.
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, mark - start));
    start = mark + 1;
  }
  std::string out;
  // Exact size: each "$" becomes a "\n", plus one more; "a$b" gives "b\na\n".
  out.reserve(text.size() + 1);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    out.append(*it);
    out.push_back('\n');
  }
  return out;
}

}  // namespace text
