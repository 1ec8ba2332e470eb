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
// AMD EPYC machine, four runs on four cores; single runs scatter by up to 2x when the machine
// is busy): the median of each run's ratio (fribidi_log2vis's time over the conversion's), the
// range of the runs in brackets, and the conversion's own median time.
//              at the start      before the mixed pass   now
//   label       8.3x    78 ns     10.3x    70 ns          13.5x (13.2 - 14.8)    51 ns
//   line        9.0x   308 ns     11.9x   263 ns          18.4x (17.7 - 18.6)   159 ns
//   mixed       6.0x   639 ns      8.5x   500 ns          13.0x (11.5 - 14.3)   307 ns
//   paragraph  12.7x  2077 ns     13.0x  1900 ns          23.5x (22.9 - 23.7)   975 ns
// The tanween line («لطفاً», «بعداً», «حتماً») was 6.2 - 6.8x FriBidi on the full path; in the one
// pass (the mark written after its letter) it is 11.4x, 127 ns (one run, pinned, the machine
// under a load of about 25; the label line gave 5.9x in that run).
// What the conversion does for speed, in the order it was found to matter:
// - a loop that calls nothing keeps its state in registers: the one pass (persian_one_pass.cpp)
//   gives the line to the full path for anything it does not decode itself instead of calling
//   a decoder;
// - the one pass writes the line backwards as it reads it, as if all of it read right to left,
//   and writes each character when the one after it is known: one lookup in a table of four
//   glyphs per character (a letter's forms by how its neighbours join, any other character
//   mirrored), a store and a step back; a stretch of ASCII is written a byte at a time;
// - a mixed line (of up to 128 characters) is read in the same pass, which also keeps each
//   character's class and where its bytes came from and went; the levels are then resolved on
//   bit sets and each left-to-right piece is copied back over its place as its bytes in the
//   text. This took the mixed line from 8.5x to 13x: it is no longer decoded and shaped into
//   arrays and written again a piece at a time;
// - the level rules work on bit sets of one machine word for up to 64 characters and a pair of
//   words for up to 128 (the compiler's 128-bit integer stalled at every step), built in
//   registers from loads of the classes where they lie (a padded copy, read back before its
//   stores were done, cost the mixed line a fifth of its time), skip the rules whose classes a
//   line lacks and stop filling down as soon as nothing is left;
// - a longer mixed line is recognised by its ASCII letters or digits (sixteen bytes at a time)
//   before the one pass reads it, so that it is not read twice.
// Tried and slower here: selecting forms and decoding without branches (the benchmark repeats
// its lines, so the branches are predicted), -O3, looking for ASCII letters before the one pass
// on short labels, building each class's set from shared pairs of bit sets, and mirroring ASCII
// by adding the mirror's offset instead of a table of its own.
// The instruction counts (valgrind --tool=cachegrind) are a steadier guide than times on this
// machine: the mixed line went from about 6200 to 3800 instructions a conversion.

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
    {"tanween", "لطفاً صبر کن، بعداً حتماً برمی‌گردم."},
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
