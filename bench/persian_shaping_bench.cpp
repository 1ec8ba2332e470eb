// What the game's conversion of a Persian line for display costs next to its peers on the same
// strings, UTF-8 in and out as the game holds text:
// - FriBidi's fribidi_log2vis with Arabic shaping: the same job (presentation forms, lam-alef
//   ligatures, the bidirectional layout of a right-to-left line, mirrored brackets, marks after
//   their letters), so this is the like-for-like peer;
// - a full text stack (FriBidi's levels, HarfBuzz shaping of each direction run with a real
//   font, FriBidi's reordering), which does more (glyph positions) and is shown for scale.
// The conversation view lays out the line being typed every frame, so this is the number that
// matters there.
//
// By default every benchmark runs in several repetitions, interleaved in random order in one
// run so that a slow moment of the machine does not favour one side; the summary at the end
// gives each peer's median time over the conversion's for every sample.
//
// Measured (release build, build/default, pinned with taskset to one core of a shared 15-core
// AMD EPYC machine, so single runs scatter by up to 2x): the conversion before and after the
// one-pass work, each run once against FriBidi in the same run, pairs of runs taken one after
// the other; the median of the ratios (fribidi_log2vis's time over the conversion's), their
// range in brackets, and the median time of the conversion itself. Under a load of 20 to 28
// (three pairs):
//                 before                           now
//   label         5.7x  (5.1 - 6.6)    149 ns      7.7x  (6.3 - 12.6)    114 ns
//   line          5.8x  (5.8 - 7.5)    571 ns      8.9x  (8.8 -  9.3)    428 ns
//   mixed         3.9x  (3.1 - 5.9)   1456 ns      8.9x  (6.1 - 11.0)    921 ns
//   paragraph     6.5x  (4.7 - 12.2)  6229 ns      9.7x  (9.3 - 10.2)   2709 ns
// Under a load of 11 (two pairs; the fairer figures):
//   label         6.3x  (6.1 - 6.4)    112 ns      9.4x  (9.0 -  9.7)     77 ns
//   line          5.8x  (5.7 - 5.9)    580 ns      9.0x  (8.9 -  9.0)    342 ns
//   mixed         4.6x  (4.5 - 4.6)    865 ns      4.6x  (4.1 -  5.1)    935 ns
//   paragraph     7.7x  (7.2 - 8.2)   3477 ns     10.5x  (9.9 - 11.0)   2343 ns
// What changed: each character is classified by one lookup in one table (U+0000 to U+08FF and
// the general punctuation, so the zero-width non-joiner too); the bytes of a character that is
// not shaped are kept as its glyph and written back with one store; a line without Latin
// letters, digits or marks (most Persian lines) is shaped and written backwards in the same
// pass that decodes it, with no working arrays; the UTF-8 length of a glyph comes from a table
// (counting bits is slow on this processor); and the level resolution on bit sets finds the
// classes of 16 characters from four bit planes. Tried and slower here: selecting forms and
// decoding without branches (the benchmark repeats its lines, so the branches are predicted),
// and shaping inside the visual-order pass of the general path.
// The goal of 10x on every line is not reached (only the paragraph reaches it, and not in
// every run). The mixed line gained nothing on a quiet machine: it takes the general path
// (decoding into arrays, a shaping pass, its levels, a quarter of its time, and the visual
// order), whose work is the same as before, after the one pass gave up at its first digit.
// What is left on the Persian-only lines is about 6 ns a character, of which decoding the
// UTF-8 and writing it back out alone take about 4 ns (a loop doing only those two costs
// 235 ns on "line" under load, against 428 ns for the conversion); the label spends a fixed
// 18 ns on the string it returns (its 19 bytes do not fit the string's own room) of the 71 ns
// that 10x would allow it.

#include <benchmark/benchmark.h>
#include <fribidi.h>
#include <hb.h>

#include <cstdint>
#include <cstdio>
#include <map>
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
    {"mixed", "سفارش #12 از Kucheh Market: ۳ بسته (1,250 تومان) تا ساعت 10:30، کد ١٤٠٤-B."},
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

void BM_FriBidiLog2Vis(benchmark::State& state) {
  const Sample& sample = kSamples[state.range(0)];
  const std::string input = sample.text;
  for (auto _ : state) {
    std::vector<FriBidiChar> chars(input.size());
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, input.data(),
                                                         static_cast<FriBidiStrIndex>(input.size()), chars.data());
    std::vector<FriBidiChar> visual(n + 1);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_log2vis(chars.data(), n, &direction, visual.data(), nullptr, nullptr, nullptr) == 0) {
      state.SkipWithError("fribidi_log2vis failed");
      break;
    }
    std::string shown(4 * static_cast<size_t>(n) + 1, '\0');
    shown.resize(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), n, shown.data()));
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
BENCHMARK(BM_FriBidiLog2Vis)->Apply(Samples);
BENCHMARK(BM_HarfBuzzFriBidi)->Apply(Samples);

// The console report, then for each sample how many times longer each peer takes than the
// conversion (medians over the repetitions, or the single run without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.function_name;
      const std::string sample = run.run_name.args;
      if (median || !medians_.count({name, sample})) medians_[{name, sample}] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nmedian time per conversion, and against the game's conversion:\n");
    for (size_t s = 0; s < std::size(kSamples); ++s) {
      const std::string sample = std::to_string(s);
      const auto ours = medians_.find({"BM_DisplayPersianText", sample});
      if (ours == medians_.end()) continue;
      std::printf("  %-10s ours %8.0f ns", kSamples[s].name, ours->second);
      for (const char* peer : {"BM_FriBidiLog2Vis", "BM_HarfBuzzFriBidi"}) {
        const auto it = medians_.find({peer, sample});
        if (it == medians_.end()) continue;
        std::printf("  | %s %8.0f ns = %5.1fx", peer + 3, it->second, it->second / ours->second);
      }
      std::printf("\n");
    }
  }

 private:
  std::map<std::pair<std::string, std::string>, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // Interleaved repetitions unless the command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=7";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  if (!given) {
    args.insert(args.begin() + 1, interleave);
    args.insert(args.begin() + 1, repetitions);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
