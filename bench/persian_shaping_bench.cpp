// What the game's own shaper costs next to a full text stack (HarfBuzz shaping of each
// direction run plus FriBidi reordering) on the same Persian strings. The conversation view
// reshapes the line being typed every frame, so this is the number that matters there.

#include <benchmark/benchmark.h>
#include <fribidi.h>
#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/persian_char.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";

struct Sample {
  const char* name;
  const char* text;
};

const Sample kSamples[] = {
    {"label", "ادامه بازی"},
    {"line", "امروز باید بسته‌ها را تا ساعت پنج به مشتری‌های محله برسانی."},
    {"paragraph",
     "کوچه‌ی ما از صبح زود بیدار می‌شود. نانوا اولین کسی است که در مغازه را باز می‌کند و بوی "
     "نان تازه تا سر خیابان می‌رود. کمی بعد پیرمرد روزنامه‌فروش بساطش را کنار دیوار پهن می‌کند "
     "و با هر رهگذری سلام و احوال‌پرسی می‌کند. بچه‌ها با کیف‌های سنگین به طرف مدرسه می‌دوند و "
     "مادرها از پشت پنجره برایشان دست تکان می‌دهند. ظهر که می‌شود، کارگرها زیر سایه‌ی درخت "
     "چنار ناهار می‌خورند و از اجاره‌خانه حرف می‌زنند."},
};

int64_t CodePointCount(const std::string& s) {
  int64_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void SetCounters(benchmark::State& state, const Sample& sample) {
  state.SetLabel(std::string(sample.name) + ", " + std::to_string(CodePointCount(sample.text)) + " chars");
  state.SetItemsProcessed(state.iterations() * CodePointCount(sample.text));
}

void BM_DisplayPersianText(benchmark::State& state) {
  const Sample& sample = kSamples[state.range(0)];
  const std::string input = sample.text;
  const text::PersianChar shaper;
  for (auto _ : state) {
    std::string shown = shaper.DisplayPersianText(std::string_view(input));
    benchmark::DoNotOptimize(shown.data());
  }
  SetCounters(state, sample);
}

// One font for the whole run, as a text renderer would hold it.
struct HarfBuzzFont {
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  HarfBuzzFont() {
    blob = hb_blob_create_from_file_or_fail(kFont);
    if (!blob) return;
    face = hb_face_create(blob, 0);
    font = hb_font_create(face);
  }
  ~HarfBuzzFont() {
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
};

void BM_HarfBuzzFriBidi(benchmark::State& state) {
  static HarfBuzzFont font;
  if (!font.font) {
    state.SkipWithError("no Noto Naskh Arabic font (Debian package fonts-noto-core)");
    return;
  }
  const Sample& sample = kSamples[state.range(0)];
  const std::string input = sample.text;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_language_t persian = hb_language_from_string("fa", -1);

  for (auto _ : state) {
    std::vector<FriBidiChar> chars(input.size());
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, input.data(),
                                                         static_cast<FriBidiStrIndex>(input.size()),
                                                         chars.data());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    std::vector<FriBidiStrIndex> map(n);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                            levels.data()) == 0) {
      state.SkipWithError("FriBidi could not resolve the embedding levels");
      break;
    }

    // Shape each run of one embedding level in its own direction, as a renderer must.
    unsigned glyphs = 0;
    for (FriBidiStrIndex start = 0; start < n;) {
      FriBidiStrIndex end = start + 1;
      while (end < n && levels[end] == levels[start]) ++end;
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf32(buffer, chars.data(), n, start, end - start);
      hb_buffer_set_direction(buffer, (levels[start] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
      hb_buffer_set_language(buffer, persian);
      hb_shape(font.font, buffer, nullptr, 0);
      glyphs += hb_buffer_get_length(buffer);
      start = end;
    }

    for (FriBidiStrIndex i = 0; i < n; ++i) map[i] = i;
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, direction, levels.data(),
                             nullptr, map.data()) == 0) {
      state.SkipWithError("FriBidi could not reorder the line");
      break;
    }
    benchmark::DoNotOptimize(glyphs);
    benchmark::DoNotOptimize(map.data());
  }
  hb_buffer_destroy(buffer);
  SetCounters(state, sample);
}

void Samples(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(kSamples)); ++i) b->Arg(i);
}

BENCHMARK(BM_DisplayPersianText)->Apply(Samples);
BENCHMARK(BM_HarfBuzzFriBidi)->Apply(Samples);

}  // namespace

BENCHMARK_MAIN();
