// The Persian conversion and line breaking on any bytes: broken UTF-8, lone surrogates, marks
// without letters, "$" line marks anywhere.

#include "fuzz_support.h"
#include "text/persian_char.h"
#include "text/persian_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const text::PersianChar convertor;
  const std::string_view input = fuzz::Text(data, size);
  (void)convertor.DisplayPersianText(input);
  (void)convertor.DisplayPersianText(text::GetLines(input));
  // The same bytes as UTF-16 units, where surrogates may come alone or out of order.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  (void)convertor.DisplayPersianText(std::u16string_view(units));
  return 0;
}
