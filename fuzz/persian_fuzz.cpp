// The Persian conversion and line breaking on any bytes: broken UTF-8, lone surrogates, marks
// without letters, "$" line marks anywhere. The quick ways of resolving a line's levels must
// give what the full rules give on every line they take, and the one pass that most UTF-8 lines
// take must give what the full path (which every UTF-16 text takes) gives.

#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "platform/utf8.h"
#include "text/persian_char.h"
#include "text/persian_layout.h"
#include "text/persian_lines.h"

namespace {

void CheckQuickLevels(std::string_view input) {
  std::u32string line;
  for (size_t i = 0; i < input.size();) {
    const char32_t cp = platform::NextCodePoint(input, i);
    if (cp != U'\n') line.push_back(cp);
  }
  std::vector<text::BidiClass> own(line.size());
  for (size_t i = 0; i < line.size(); ++i) own[i] = text::LayoutClassOf(line[i]);
  std::vector<uint8_t> full(line.size()), quick(line.size());
  text::detail::ResolveLineLevelsInFull(line.data(), own.data(), line.size(), full.data());
  for (auto resolve : {text::detail::ResolveLineLevelsOnBits, text::detail::ResolveLineLevelsInOnePass}) {
    if (resolve(line.data(), own.data(), line.size(), quick.data()) && quick != full) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const text::PersianChar convertor;
  const std::string_view input = fuzz::Text(data, size);
  const std::string shown = convertor.DisplayPersianText(input);
  const std::u16string wide = platform::Utf8ToUtf16(input);
  if (platform::Utf16ToUtf8(wide) == input && platform::Utf16ToUtf8(convertor.DisplayPersianText(std::u16string_view(wide))) != shown) {
    std::abort();
  }
  (void)convertor.DisplayPersianText(text::GetLines(input));
  // The same bytes as UTF-16 units, where surrogates may come alone or out of order.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  (void)convertor.DisplayPersianText(std::u16string_view(units));
  CheckQuickLevels(input);
  return 0;
}
