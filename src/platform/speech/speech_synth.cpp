/*
 * Turns lines of text into 16-bit mono WAV clips on one worker thread and gives the results back
 * on the game thread. Speak queues a job and starts the worker on first use; Run takes jobs in
 * order, synthesises lead and text, writes the file and posts an answer through the world. The job
 * queue and the stop flag are shared under Shared::lock, while espeak-ng's global state has a lock
 * of its own. A line that fails is still answered, with an empty clip, as long as the synthesiser
 * lives.
 */
#include "platform/speech/speech_synth.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "platform/world.h"

#ifdef KUCHEH_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace platform {

namespace {

std::atomic<uint64_t> synthesised{0};

struct Pcm {
  std::vector<int16_t> samples;
  int sampleRate = 0;
};

#ifdef KUCHEH_HAVE_ESPEAK
// espeak-ng keeps one global state: every call goes through this lock.
std::mutex& EspeakLock() {
  static std::mutex lock;
  return lock;
}

// Where the samples of the line being synthesised go (set under EspeakLock). Not through the
// events' user data: a stretch of samples may come with no event at all.
std::vector<int16_t>* collecting = nullptr;

// Called by espeak-ng during espeak_Synth, several times for a long line, so samples are appended.
// Returning 0 lets the synthesis go on; 1 would abort it.
int Collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && collecting) collecting->insert(collecting->end(), wav, wav + count);
  return 0;
}

// The sample rate, or 0 when espeak-ng or its Persian voice cannot be had. Under EspeakLock.
int EspeakRate() {
  // Runs once per process: a failure is kept as 0, so later calls neither retry nor log again.
  static int rate = [] {
    const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (r <= 0) {
      Log("Speech: espeak-ng cannot start; lines are not read aloud");
      return 0;
    }
    if (espeak_SetVoiceByName("fa") != EE_OK) {
      Log("Speech: espeak-ng has no Persian voice (espeak-ng-data); lines are not read aloud");
      return 0;
    }
    espeak_SetSynthCallback(Collect);
    return r;
  }();
  return rate;
}

// Empty text succeeds with the rate set and no samples, so Run needs no special case for a missing
// lead.
bool Synthesise(const std::string& text, Pcm* out) {
  std::lock_guard lock(EspeakLock());
  out->sampleRate = EspeakRate();
  if (out->sampleRate <= 0) return false;
  if (text.empty()) return true;
  collecting = &out->samples;
  const espeak_ERROR e = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  if (e == EE_OK) espeak_Synchronize();
  collecting = nullptr;
  return e == EE_OK;
}
#else
bool Synthesise(const std::string&, Pcm*) { return false; }
#endif

// Writes the lowest `bytes` bytes of `v`, low byte first whatever the machine's order: 0x1234 in 2
// bytes goes out as 34 12.
void PutLE(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& file, const Pcm& pcm) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const uint32_t data = static_cast<uint32_t>(pcm.samples.size() * 2);
  f.write("RIFF", 4);
  // Counts what follows this field: 36 header bytes plus the samples. 100 samples give 200 data
  // bytes, 236 here and a file of 244 bytes.
  PutLE(f, 36 + data, 4);
  f.write("WAVEfmt ", 8);
  PutLE(f, 16, 4);
  PutLE(f, 1, 2);  // PCM
  PutLE(f, 1, 2);  // mono
  PutLE(f, static_cast<uint32_t>(pcm.sampleRate), 4);
  PutLE(f, static_cast<uint32_t>(pcm.sampleRate) * 2, 4);
  PutLE(f, 2, 2);
  PutLE(f, 16, 2);
  f.write("data", 4);
  PutLE(f, data, 4);
  for (int16_t s : pcm.samples) PutLE(f, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(f);
}

}  // namespace

struct SpeechSynth::Shared {
  struct Job {
    std::string lead, text;
    std::function<void(const SpokenLine&)> done;
  };
  World* world = nullptr;
  // Weak, because a strong reference held in here would keep Shared alive for good. `shared_` is
  // the lasting owner, so this expires with the synthesiser.
  std::weak_ptr<Shared> self;  // what answers check: the synthesiser is still there
  std::mutex lock;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::thread worker;
  std::filesystem::path folder;
  // Used by the worker alone, so it needs no lock. It advances only when a file was written, so a
  // failed line's number is used again.
  uint64_t made = 0;

  void Run();
  void Answer(std::function<void(const SpokenLine&)> done, SpokenLine line, std::filesystem::path file);
};

bool SpeechSynth::Available() {
#ifdef KUCHEH_HAVE_ESPEAK
  // Known after the first call, then answered without the lock, which the speech thread holds
  // while it speaks: asking never waits for a line being made.
  static std::atomic<int> known{-1};
  if (const int k = known.load(); k >= 0) return k == 1;
  std::lock_guard lock(EspeakLock());
  const bool ok = EspeakRate() > 0;
  known.store(ok ? 1 : 0);
  return ok;
#else
  return false;
#endif
}

uint64_t SpeechSynth::SynthesisedCount() { return synthesised.load(); }

SpeechSynth::SpeechSynth(World& world) : shared_(std::make_shared<Shared>()) {
  shared_->world = &world;
  shared_->self = shared_;
  static std::atomic<int> serial{0};
  // The process id keeps two running games apart, the serial two synthesisers in one process.
  shared_->folder = std::filesystem::temp_directory_path() /
                    ("kucheh-speech-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
}

SpeechSynth::~SpeechSynth() {
  {
    std::lock_guard lock(shared_->lock);
    shared_->stopping = true;
    shared_->jobs.clear();
  }
  shared_->wake.notify_all();
  // Joined before the folder is removed, since the worker may still be writing its last file
  // there.
  if (shared_->worker.joinable()) shared_->worker.join();
  std::error_code ec;
  std::filesystem::remove_all(shared_->folder, ec);
}

void SpeechSynth::Speak(std::string lead, std::string text, std::function<void(const SpokenLine&)> done) {
  if (!Available()) {
    // Answered like a spoken line, on a later frame, so callers have one path.
    std::weak_ptr<Shared> weak = shared_;
    shared_->world->Post([weak, done = std::move(done)] {
      if (weak.lock() && done) done(SpokenLine{});
    });
    return;
  }
  {
    std::lock_guard lock(shared_->lock);
    shared_->jobs.push_back({std::move(lead), std::move(text), std::move(done)});
    // A raw pointer is enough: the destructor joins the worker before `shared_` lets go. The job
    // is queued first, and the worker checks the queue before it sleeps, so a new thread cannot
    // miss it.
    if (!shared_->worker.joinable()) shared_->worker = std::thread([s = shared_.get()] { s->Run(); });
  }
  shared_->wake.notify_one();
}

void SpeechSynth::Shared::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock guard(lock);
      wake.wait(guard, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    Pcm lead, body;
    SpokenLine line;
    std::filesystem::path file;
    if (Synthesise(job.lead, &lead) && Synthesise(job.text, &body) && body.sampleRate > 0) {
      Pcm all;
      all.sampleRate = body.sampleRate;
      all.samples = std::move(lead.samples);
      // A quarter second of silence separates lead and text and counts as lead. At 16000 samples a
      // second, a lead of 16000 grows to 20000 (leadSeconds 1.25); a text of 32000 then makes
      // 52000 in all (seconds 3.25).
      if (!all.samples.empty()) all.samples.resize(all.samples.size() + static_cast<size_t>(all.sampleRate / 4), 0);
      const size_t leadSamples = all.samples.size();
      all.samples.insert(all.samples.end(), body.samples.begin(), body.samples.end());
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      file = folder / ("line-" + std::to_string(made) + ".wav");
      if (!all.samples.empty() && WriteWav(file, all)) {
        line.clip = "speech/line-" + std::to_string(made);
        line.seconds = static_cast<double>(all.samples.size()) / all.sampleRate;
        line.leadSeconds = static_cast<double>(leadSamples) / all.sampleRate;
        ++made;
        ++synthesised;
      } else {
        Log("Speech: the spoken line cannot be written to " + file.string());
      }
    }
    // Held over both the check and the post: the destructor sets `stopping` under this lock, so no
    // answer is posted after that.
    std::lock_guard guard(lock);
    if (stopping) return;
    Answer(std::move(job.done), std::move(line), std::move(file));
  }
}

void SpeechSynth::Shared::Answer(std::function<void(const SpokenLine&)> done, SpokenLine line,
                                 std::filesystem::path file) {
  // The clip joins the world's audio on the game thread, which owns it.
  World* w = world;
  w->Post([w, weak = self, line = std::move(line), file = std::move(file), done = std::move(done)]() mutable {
    // The synthesiser may have gone between the post and this frame; its callback is then dropped
    // uncalled.
    if (!weak.lock()) return;
    if (!line.clip.empty()) {
      auto* audio = w->FindSystem<AudioSystem>();
      std::string why;
      if (!audio || !audio->AddClipFile(*w, line.clip, file, &why)) {
        Log("Speech: the spoken line cannot be played: " + why);
        line = SpokenLine{};
      }
    }
    if (done) done(line);
  });
}

}  // namespace platform
