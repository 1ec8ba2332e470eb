#pragma once

// Persian speech for lines that have no recorded voice: espeak-ng's Persian voice ("fa"),
// synthesised on a thread of its own so a frame never waits for it. Each spoken line becomes a
// WAV file in a folder of this run's own (removed again when the synthesiser goes) and a clip of
// the world's audio, so it plays, pauses and mutes like any voice clip.
//
// The game is built with espeak-ng when it is installed (scripts/install-deps installs it); a
// build without it, or a machine where the Persian voice does not load, has no speech:
// Available() says so and Speak() answers at once with no clip.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class World;

struct SpokenLine {
  std::string clip;        // the clip's name in the world's audio; empty when nothing was spoken
  double seconds = 0;      // the whole clip
  double leadSeconds = 0;  // of which the lead (the speaker's name and its pause) takes this much
};

class SpeechSynth {
 public:
  explicit SpeechSynth(World& world);
  // Waits for a line being synthesised; lines still waiting are dropped and never answered.
  ~SpeechSynth();
  SpeechSynth(const SpeechSynth&) = delete;
  SpeechSynth& operator=(const SpeechSynth&) = delete;

  // Whether lines can be spoken here: built with espeak-ng and its Persian voice loads (tried
  // once per run).
  static bool Available();

  // Speaks `lead` (may be empty), a short pause, then `text` (plain Persian, logical order).
  // `done` runs on the game thread, at the start of a frame, unless the synthesiser is gone.
  void Speak(std::string lead, std::string text, std::function<void(const SpokenLine&)> done);

  // Lines synthesised in this run by every synthesiser (what a test counts).
  static uint64_t SynthesisedCount();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
