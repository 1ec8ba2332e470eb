// `kucheh text shape`: shows what the Persian shaper makes of a text, as the display string
// and as code points, so that a text can be checked without the game's widgets and a label
// can be stored ready for display.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/commands.h"
#include "text/persian_char.h"
#include "platform/utf8.h"

namespace app {
namespace {

constexpr const char* kTextUsage = "usage: kucheh text shape [--file PATH] [--] TEXT...";

int BadInput(std::ostream& err, const std::string& why) {
  err << "kucheh text: " << why << "\n" << kTextUsage << "\n";
  return kExitBadInput;
}

// A text of several lines is shown as a multi-line label holds it: each line laid out on its
// own, the lines in their written order from top to bottom.
void PrintShaped(const text::PersianChar& shaper, std::string_view textToShape, std::ostream& out) {
  std::u16string visual;
  for (size_t start = 0;;) {
    const size_t end = std::min(textToShape.find('\n', start), textToShape.size());
    const std::u16string line = platform::Utf8ToUtf16(textToShape.substr(start, end - start));
    visual += shaper.DisplayPersianText(std::u16string_view(line));
    if (end == textToShape.size()) break;
    visual += u'\n';
    start = end + 1;
  }
  out << platform::Utf16ToUtf8(visual) << "\n";
  const char* separator = "";
  for (size_t i = 0; i < visual.size(); ++i) {
    char32_t cp = visual[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < visual.size() && visual[i + 1] >= 0xDC00 &&
        visual[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (visual[i + 1] - 0xDC00);
      ++i;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    out << separator << buf;
    separator = " ";
  }
  out << "\n";
}

}  // namespace

int RunTextCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return BadInput(err, "missing sub-command");
  if (args[0] != "shape") return BadInput(err, "unknown sub-command \"" + args[0] + "\"");

  std::optional<std::string> file;
  Args texts;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-') {
      texts.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--file") {
      if (file) return BadInput(err, "--file given twice");
      if (i + 1 >= args.size()) return BadInput(err, "--file needs a path");
      file = args[++i];
    } else {
      return BadInput(err, "unknown option \"" + a + "\" (put -- before a text that begins with a dash)");
    }
  }
  if (file && !texts.empty()) return BadInput(err, "give either --file or texts, not both");
  if (!file && texts.empty()) return BadInput(err, "no text to shape");

  const text::PersianChar shaper;
  if (!file) {
    for (const std::string& t : texts) PrintShaped(shaper, t, out);
    return kExitOk;
  }

  std::error_code ec;
  if (std::filesystem::is_directory(*file, ec)) return BadInput(err, "\"" + *file + "\" is a directory");
  std::ifstream in(*file, std::ios::binary);
  if (!in) return BadInput(err, "cannot open \"" + *file + "\"");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    PrintShaped(shaper, line, out);
  }
  if (in.bad()) return BadInput(err, "error while reading \"" + *file + "\"");
  return kExitOk;
}

}  // namespace app
