// Writes the game's placeholder sounds into assets/audio/ as 16-bit mono WAV files: the button
// click, three footsteps, the coin, the splash jingle and the menu music loop, the street's
// passing car and its sad corner's tune. Everything is
// synthesised from fixed numbers, so every run writes the same bytes.
//
// Built with the project (tools/CMakeLists.txt); the output is committed and a test checks it
// is what this program makes now. By hand:
//   g++ -std=c++20 -O2 tools/synth_sounds.cpp -o /tmp/synth_sounds
//   /tmp/synth_sounds assets/audio
//
// The music is in a Shur-like mode on D (the second degree a quarter tone low), a plucked,
// santur-like voice over a soft drone. Its notes are written into a circular buffer, so tails
// that run past the end sound again at the start and the loop has no seam.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "wav_file.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// A small fixed-seed generator, so the noise is the same on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {  // -1 … 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0); }

double Cents(double base, double cents) { return base * std::pow(2.0, cents / 1200.0); }

// Adds `voice(t)` for `duration` seconds at `start`; with `wrap` the buffer is circular.
template <typename Voice>
void Add(Buffer& out, double start, double duration, bool wrap, Voice voice) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(duration * kRate);
  const long size = static_cast<long>(out.size());
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (wrap) {
      at %= size;
    } else if (at >= size) {
      break;
    }
    out[static_cast<size_t>(at)] += voice(static_cast<double>(i) / kRate);
  }
}

// A plucked string: a few harmonics, the upper ones dying faster, with a 3 ms attack.
double Pluck(double t, double freq, double decay) {
  const double attack = std::min(1.0, t / 0.003);
  double v = 0;
  const double amps[] = {1.0, 0.5, 0.28, 0.16, 0.08};
  for (int h = 0; h < 5; ++h) {
    v += amps[h] * std::exp(-t * decay * (1 + h * 0.7)) * std::sin(2 * kPi * freq * (h + 1) * t);
  }
  // A second, slightly detuned string, as a santur's courses are.
  v += 0.35 * std::exp(-t * decay) * std::sin(2 * kPi * freq * 1.003 * t);
  return attack * v;
}

void Normalise(Buffer& b, double peak) {
  double max = 0;
  for (double v : b) max = std::max(max, std::abs(v));
  if (max > 0) {
    for (double& v : b) v *= peak / max;
  }
}

// Fades the last `seconds` so one-off sounds end in silence.
void FadeOut(Buffer& b, double seconds) {
  const size_t n = std::min(b.size(), static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) b[b.size() - n + i] *= 1.0 - static_cast<double>(i) / n;
}

Buffer Click() {
  Buffer b = Silence(0.05);
  Noise noise(7);
  double low = 0;
  Add(b, 0, 0.05, false, [&](double t) {
    low += 0.35 * (noise.Next() - low);
    return std::exp(-t * 160) * (0.6 * std::sin(2 * kPi * 1800 * t) + 0.4 * low);
  });
  Normalise(b, 0.7);
  FadeOut(b, 0.005);
  return b;
}

// A soft step on stone: a low thump and a short scuff of filtered noise.
Buffer Footstep(uint32_t seed, double thumpHz, double scuffLength) {
  Buffer b = Silence(0.22);
  Noise noise(seed);
  double low = 0;
  Add(b, 0, 0.22, false, [&](double t) {
    low += 0.12 * (noise.Next() - low);
    const double thump = std::exp(-t * 38) * std::sin(2 * kPi * thumpHz * t * (1 - 0.3 * t));
    const double scuff = std::exp(-t / scuffLength) * low * 2.5;
    return std::min(1.0, t / 0.002) * (0.7 * thump + 0.5 * scuff);
  });
  Normalise(b, 0.6);
  FadeOut(b, 0.02);
  return b;
}

// A glove landing: a heavy low thump under a slap of bright noise.
Buffer Punch(uint32_t seed, double thumpHz) {
  Buffer b = Silence(0.25);
  Noise noise(seed);
  double low = 0;
  Add(b, 0, 0.25, false, [&](double t) {
    low += 0.5 * (noise.Next() - low);
    const double thump = std::exp(-t * 22) * std::sin(2 * kPi * thumpHz * t * (1 - 0.8 * t));
    const double slap = std::exp(-t * 90) * low;
    return std::min(1.0, t / 0.001) * (0.8 * thump + 0.6 * slap);
  });
  Normalise(b, 0.75);
  FadeOut(b, 0.03);
  return b;
}

// A punch taken on raised gloves: a dull, short knock.
Buffer Block() {
  Buffer b = Silence(0.18);
  Noise noise(53);
  double low = 0;
  Add(b, 0, 0.18, false, [&](double t) {
    low += 0.08 * (noise.Next() - low);
    const double knock = std::exp(-t * 45) * std::sin(2 * kPi * 150 * t);
    return std::min(1.0, t / 0.002) * (0.7 * knock + 0.9 * std::exp(-t * 60) * low);
  });
  Normalise(b, 0.6);
  FadeOut(b, 0.02);
  return b;
}

Buffer Coin() {
  Buffer b = Silence(0.45);
  auto bell = [](double freq) {
    return [freq](double t) {
      const double e = std::exp(-t * 9);
      return e * (std::sin(2 * kPi * freq * t) + 0.3 * std::sin(2 * kPi * freq * 2.01 * t) +
                  0.12 * std::sin(2 * kPi * freq * 3.0 * t));
    };
  };
  Add(b, 0.0, 0.45, false, bell(987.77));   // B5
  Add(b, 0.07, 0.38, false, bell(1318.51)); // E6
  Normalise(b, 0.7);
  FadeOut(b, 0.05);
  return b;
}

// A security scanner's all-clear: two short electronic beeps.
Buffer ScannerBeep(double first, double second) {
  Buffer b = Silence(0.32);
  auto beep = [](double f) {
    return [f](double t) { return std::min(1.0, t / 0.004) * std::exp(-t * 14) * std::sin(2 * kPi * f * t); };
  };
  Add(b, 0.0, 0.12, false, beep(first));
  Add(b, 0.15, 0.15, false, beep(second));
  Normalise(b, 0.55);
  FadeOut(b, 0.02);
  return b;
}

// A dangerous find: a short siren sweeping up and down twice.
Buffer Alarm(double low) {
  Buffer b = Silence(0.9);
  double phase = 0;
  Add(b, 0, 0.9, false, [&phase, low](double t) {
    const double sweep = 0.5 - 0.5 * std::cos(2 * kPi * t / 0.45);
    phase += 2 * kPi * low * (1 + 0.6 * sweep) / kRate;
    const double square = std::sin(phase) + 0.3 * std::sin(3 * phase);
    return std::min(1.0, t / 0.01) * square;
  });
  Normalise(b, 0.45);
  FadeOut(b, 0.08);
  return b;
}

// A machine being worked on, looped while the repair button is held: a low motor hum under a
// ratchet's clicks, four to the loop so the loop joins without a seam.
Buffer RepairWork() {
  Buffer b = Silence(0.6);
  Noise noise(53);
  Add(b, 0, 0.6, false, [](double t) {
    return 0.35 * std::sin(2 * kPi * 100 * t) + 0.15 * std::sin(2 * kPi * 200 * t) + 0.08 * std::sin(2 * kPi * 300 * t);
  });
  for (int i = 0; i < 4; ++i) {
    double low = 0;
    Add(b, 0.15 * i, 0.06, false, [&](double t) {
      low += 0.5 * (noise.Next() - low);
      return std::exp(-t * 90) * (0.7 * std::sin(2 * kPi * 2400 * t) + 0.8 * low);
    });
  }
  Normalise(b, 0.5);
  return b;
}

// The Shur-like mode on D4: D, E quarter-flat, F, G, A, B flat, C, D.
double ModeNote(int degree, double baseHz = 293.66) {
  static const double cents[] = {0, 150, 300, 500, 700, 800, 1000};
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  const int step = degree - octave * 7;
  return Cents(baseHz, cents[step] + 1200.0 * octave);
}

Buffer SplashJingle() {
  Buffer b = Silence(2.2);
  const int notes[] = {0, 2, 3, 4, 7};
  for (int i = 0; i < 5; ++i) {
    const double f = ModeNote(notes[i]);
    Add(b, i * 0.16, 2.2 - i * 0.16, false, [f, i](double t) { return Pluck(t, f, i == 4 ? 2.2 : 4.5); });
  }
  // The closing chord: the tonic below and the fifth.
  Add(b, 0.8, 1.4, false, [](double t) { return 0.6 * Pluck(t, ModeNote(-7), 2.0); });
  Add(b, 0.8, 1.4, false, [](double t) { return 0.4 * Pluck(t, ModeNote(4), 2.4); });
  Normalise(b, 0.75);
  FadeOut(b, 0.25);
  return b;
}

Buffer MenuMusic() {
  constexpr double kBeat = 60.0 / 90.0;  // 90 beats a minute
  constexpr int kBeats = 24;             // 16 seconds
  Buffer b = Silence(kBeat * kBeats);
  const double length = kBeat * kBeats;

  // The drone: D and A a little below middle, with a slow swell that repeats with the loop.
  // Frequencies are rounded to whole cycles per loop so the loop has no seam.
  auto whole = [length](double f) { return std::round(f * length) / length; };
  const double drone[] = {whole(146.83), whole(220.0), whole(293.66)};
  const double droneAmp[] = {0.22, 0.12, 0.07};
  for (int k = 0; k < 3; ++k) {
    const double f = drone[k], a = droneAmp[k];
    Add(b, 0, length, true, [f, a, length](double t) {
      const double swell = 0.75 + 0.25 * std::sin(2 * kPi * t / length);
      return a * swell * (std::sin(2 * kPi * f * t) + 0.15 * std::sin(2 * kPi * 2 * f * t));
    });
  }

  // The melody, as (mode degree, beats); -100 is a rest. It climbs from the tonic to the
  // fourth, lingers on the quarter-flat second as Shur does, and comes home.
  struct Note {
    int degree;
    double beats;
  };
  const Note melody[] = {
      {0, 1},   {1, 0.5}, {2, 0.5}, {3, 1},   {2, 1},
      {1, 1.5}, {0, 0.5}, {1, 1},   {-100, 1},
      {3, 1},   {4, 0.5}, {5, 0.5}, {4, 1},   {3, 0.5}, {2, 0.5},
      {1, 1},   {2, 0.5}, {1, 0.5}, {0, 2},
      {4, 1},   {3, 0.5}, {2, 0.5}, {1, 1},   {0, 1},
      {-1, 0.5}, {0, 0.5}, {1, 1}, {0, 1}, {-100, 1},
  };
  double at = 0;
  for (const Note& n : melody) {
    if (n.degree != -100) {
      const double f = ModeNote(n.degree);
      Add(b, at, 2.5, true, [f](double t) { return 0.5 * Pluck(t, f, 3.2); });
      // The santur player's tremolo on long notes.
      if (n.beats >= 1.5) {
        for (double r = 0.12; r < n.beats * kBeat - 0.1; r += 0.12) {
          Add(b, at + r, 1.2, true, [f](double t) { return 0.22 * Pluck(t, f, 5.0); });
        }
      }
    }
    at += n.beats * kBeat;
  }
  // A soft low pluck on the first beat of every bar keeps time.
  for (int bar = 0; bar < kBeats / 4; ++bar) {
    Add(b, bar * 4 * kBeat, 2.0, true, [](double t) { return 0.3 * Pluck(t, ModeNote(-7), 2.5); });
  }
  Normalise(b, 0.6);
  return b;
}

// The laundry's machines, one second each, as long as a treatment: a washing drum churning
// (water noise swelling with each turn), a steam press hissing after a thump, a sewing machine's
// needle rattling.
Buffer WasherChurn() {
  Buffer b = Silence(1.0);
  Noise noise(31);
  double low = 0;
  Add(b, 0, 1.0, false, [&](double t) {
    low += 0.05 * (noise.Next() - low);
    const double turn = 0.55 + 0.45 * std::sin(2 * kPi * 2.5 * t);
    const double motor = 0.25 * std::sin(2 * kPi * 55 * t) + 0.1 * std::sin(2 * kPi * 110 * t);
    return std::min(1.0, t / 0.05) * (turn * low * 4 + motor);
  });
  Normalise(b, 0.45);
  FadeOut(b, 0.08);
  return b;
}

Buffer PressSteam() {
  Buffer b = Silence(1.0);
  Noise noise(47);
  double prev = 0;
  Add(b, 0, 0.12, false, [](double t) { return std::exp(-t * 40) * std::sin(2 * kPi * 70 * t); });
  Add(b, 0.08, 0.92, false, [&](double t) {
    const double n = noise.Next();
    const double hiss = n - prev;  // a high-passed noise
    prev = n;
    return std::min(1.0, t / 0.06) * std::exp(-t * 1.8) * hiss * 0.6;
  });
  Normalise(b, 0.4);
  FadeOut(b, 0.1);
  return b;
}

Buffer SewingRattle() {
  Buffer b = Silence(1.0);
  Noise noise(59);
  for (int i = 0; i < 18; ++i) {
    Add(b, i / 18.0, 0.04, false, [&](double t) {
      return std::exp(-t * 120) * (0.7 * std::sin(2 * kPi * 900 * t) + 0.5 * noise.Next());
    });
  }
  Add(b, 0, 1.0, false, [](double t) { return 0.12 * std::sin(2 * kPi * 120 * t); });
  Normalise(b, 0.45);
  FadeOut(b, 0.05);
  return b;
}

// The street's ambience: a soft bed of distant traffic, a far-off hum that swells and falls, and
// sparrows now and then. The loop is made a second longer than it plays and its tail is laid
// over its head, so it repeats without a seam.
Buffer StreetAmbience() {
  constexpr double kLength = 8.0, kOverlap = 1.0;
  Buffer b = Silence(kLength + kOverlap);
  Noise noise(71);
  double low = 0, lower = 0;
  Add(b, 0, kLength + kOverlap, false, [&](double t) {
    low += 0.05 * (noise.Next() - low);
    lower += 0.01 * (low - lower);
    const double swell = 0.6 + 0.4 * std::sin(2 * kPi * t / kLength);
    const double hum = 0.25 * std::sin(2 * kPi * 62 * t) * (0.5 + 0.5 * std::sin(2 * kPi * 0.37 * t));
    return swell * (3.0 * lower + 0.8 * low) + 0.15 * hum;
  });
  // A sparrow: two or three quick falling chirps.
  auto chirp = [](double from, double to) {
    return [from, to](double t) {
      const double d = 0.07;
      if (t > d) return 0.0;
      const double f = from + (to - from) * t / d;
      return std::sin(kPi * t / d) * std::sin(2 * kPi * f * t) * 0.35;
    };
  };
  const struct { double at, from, to; } chirps[] = {
      {1.10, 4200, 3100}, {1.22, 4300, 3200}, {1.36, 4100, 3000}, {4.60, 3900, 2900},
      {4.71, 4000, 3000}, {6.35, 4500, 3400}, {6.48, 4400, 3300}, {6.60, 4300, 3100},
  };
  for (const auto& c : chirps) Add(b, c.at, 0.08, false, chirp(c.from, c.to));
  const size_t n = static_cast<size_t>(std::lround(kLength * kRate));
  const size_t overlap = b.size() - n;
  for (size_t i = 0; i < overlap; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(overlap);
    b[i] = b[i] * w + b[n + i] * (1 - w);
  }
  b.resize(n);
  Normalise(b, 0.5);
  return b;
}

// A mop scrubbing tiles: two swishes of soft, rough noise a second, made to loop.
Buffer Scrub() {
  Buffer b = Silence(1.0);
  Noise noise(71);
  double low = 0, lower = 0;
  Add(b, 0, 1.0, true, [&](double t) {
    low += 0.35 * (noise.Next() - low);
    lower += 0.08 * (low - lower);
    const double swish = std::pow(std::sin(kPi * std::fmod(t, 0.5) / 0.5), 2);
    return swish * (low - lower) * (0.7 + 0.3 * std::sin(2 * kPi * 7 * t));
  });
  Normalise(b, 0.4);
  return b;
}

// A spray bottle: a short hiss, a pause, another, made to loop.
Buffer Spray() {
  Buffer b = Silence(0.7);
  Noise noise(83);
  double last = 0;
  auto hiss = [&](double t) {
    const double n = noise.Next();
    const double bright = n - last;  // high noise: the fine mist
    last = n;
    return std::min(1.0, t / 0.01) * std::exp(-t * 9) * bright;
  };
  Add(b, 0.0, 0.22, true, hiss);
  Add(b, 0.35, 0.22, true, hiss);
  Normalise(b, 0.35);
  return b;
}


// A car passing in the alley: an engine's low hum and the tyres' hiss, swelling as it comes near
// and falling away, its pitch dropping a little as it goes past.
Buffer CarPass() {
  constexpr double kLength = 3.6;
  Buffer b = Silence(kLength);
  Noise noise(97);
  double low = 0, phase = 0;
  Add(b, 0, kLength, false, [&](double t) {
    const double near = std::exp(-std::pow((t - kLength * 0.45) / 0.9, 2));
    const double hz = 58 * (t < kLength * 0.45 ? 1.06 : 0.94);
    phase += 2 * kPi * hz / kRate;
    low += 0.08 * (noise.Next() - low);
    const double engine = 0.6 * std::sin(phase) + 0.3 * std::sin(2 * phase + 0.4) + 0.15 * std::sin(3 * phase);
    return near * (engine + 2.2 * low);
  });
  Normalise(b, 0.55);
  FadeOut(b, 0.2);
  return b;
}

// The sad corner's tune: a slow phrase of the santur in the menu's mode, falling to its rest.
Buffer SadStreet() {
  Buffer b = Silence(7.0);
  const double d = 146.83;  // D
  const struct { double at, cents, decay; } notes[] = {
      {0.0, 700, 1.6}, {0.9, 500, 1.6}, {1.8, 350, 1.4}, {2.9, 150, 1.3}, {4.0, 0, 0.9}, {4.0, -1200, 0.8},
  };
  for (const auto& n : notes) {
    const double f = Cents(d, n.cents);
    Add(b, n.at, 7.0 - n.at, false, [&](double t) { return Pluck(t, f, n.decay); });
  }
  Normalise(b, 0.45);
  FadeOut(b, 0.8);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synth_sounds OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  struct Sound {
    const char* name;
    Buffer data;
  };
  const Sound sounds[] = {
      {"Click.wav", Click()},
      {"Footstep1.wav", Footstep(11, 95, 0.030)},
      {"Footstep2.wav", Footstep(23, 110, 0.022)},
      {"Footstep3.wav", Footstep(37, 85, 0.036)},
      {"Coin.wav", Coin()},
      {"Punch1.wav", Punch(61, 70)},
      {"Punch2.wav", Punch(67, 58)},
      {"Block.wav", Block()},
      {"SplashJingle.wav", SplashJingle()},
      {"MenuMusic.wav", MenuMusic()},
      {"ScannerBeep1.wav", ScannerBeep(880, 1318.51)},
      {"ScannerBeep2.wav", ScannerBeep(987.77, 1479.98)},
      {"Alarm1.wav", Alarm(620)},
      {"Alarm2.wav", Alarm(540)},
      {"StreetAmbience.wav", StreetAmbience()},
      {"WasherChurn.wav", WasherChurn()},
      {"PressSteam.wav", PressSteam()},
      {"SewingRattle.wav", SewingRattle()},
      {"Scrub.wav", Scrub()},
      {"Spray.wav", Spray()},
      {"RepairWork.wav", RepairWork()},
      {"CarPass.wav", CarPass()},
      {"SadStreet.wav", SadStreet()},
  };
  for (const Sound& s : sounds) {
    if (!WriteWav(dir / s.name, s.data, kRate)) {
      std::cerr << "synth_sounds: cannot write " << (dir / s.name).string() << "\n";
      return 1;
    }
    std::cout << s.name << ": " << static_cast<double>(s.data.size()) / kRate << " s\n";
  }
  return 0;
}
