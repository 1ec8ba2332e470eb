/*
 * Finds the length, sample rate and channel count of a sound file without decoding its samples.
 * ReadAudioFileInfo picks a reader by extension: WAV chunks are walked by hand, while Ogg files go
 * to vorbisfile. Failures pass through Fail, which puts the file name before the reason and
 * returns false, so a reader can report and leave in one statement. The info is written only after
 * the checks have passed, so a failed read leaves the caller's struct as it was.
 */
#include "platform/audio/audio_file.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace platform {
namespace {

uint32_t ReadU32(const unsigned char* p) {
  // WAV numbers are little-endian, and putting them together byte by byte works on any host: 44 AC
  // 00 00 gives 44100. Widening first keeps a high top byte from being shifted into the sign bit
  // of an int.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

bool Fail(const std::filesystem::path& file, const std::string& why, std::string* error) {
  if (error) *error = file.string() + ": " + why;
  return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// RIFF/WAVE: a 12-byte header, then chunks of (id, size, body padded to even length). We need
// "fmt " for the frame size and rate and "data" for the number of bytes of sound.
bool ReadWav(const std::filesystem::path& file, AudioFileInfo* info, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(file, "cannot be opened", error);
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);
  std::array<unsigned char, 12> header{};
  if (fileSize < 12 || !in.read(reinterpret_cast<char*>(header.data()), 12)) {
    return Fail(file, "too short to be a WAV file", error);
  }
  if (std::memcmp(header.data(), "RIFF", 4) != 0 || std::memcmp(header.data() + 8, "WAVE", 4) != 0) {
    return Fail(file, "not a RIFF/WAVE file", error);
  }

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  std::streamoff pos = 12;
  while (pos + 8 <= fileSize) {
    std::array<unsigned char, 8> chunk{};
    in.seekg(pos);
    if (!in.read(reinterpret_cast<char*>(chunk.data()), 8)) break;
    const uint32_t size = ReadU32(chunk.data() + 4);
    const std::streamoff body = pos + 8;
    // Compared with what is left of the file rather than by adding to the position. The loop
    // condition keeps body within fileSize, so the right side is not negative.
    const bool fits = static_cast<std::streamoff>(size) <= fileSize - body;
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      // The 16 bytes read below hold all the fields needed. A longer format chunk is accepted, and
      // the step to the next chunk passes over its extra bytes.
      if (size < 16 || !fits) return Fail(file, "the format chunk is cut short", error);
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), 16)) return Fail(file, "the format chunk is cut short", error);
      format = ReadU16(fmt.data());
      channels = ReadU16(fmt.data() + 2);
      rate = ReadU32(fmt.data() + 4);
      blockAlign = ReadU16(fmt.data() + 12);
      bits = ReadU16(fmt.data() + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (!haveFormat) return Fail(file, "the sound data comes before its format", error);
      if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible) {
        return Fail(file, "unsupported sample encoding " + std::to_string(format) + " (PCM or float expected)", error);
      }
      if (channels == 0 || channels > 8) return Fail(file, "bad channel count " + std::to_string(channels), error);
      if (rate < 1000 || rate > 384000) return Fail(file, "bad sample rate " + std::to_string(rate), error);
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Fail(file, "bad sample size " + std::to_string(bits) + " bits", error);
      }
      // A frame is one sample for every channel: 2 channels of 16 bits make 4 bytes. Channels and
      // bits are known to be non-zero here, so a match also rules out a division by zero below.
      if (blockAlign != channels * (bits / 8)) return Fail(file, "frame size does not match the format", error);
      if (!fits) return Fail(file, "the sound data is cut short (file truncated)", error);
      info->channels = channels;
      info->sampleRate = static_cast<int>(rate);
      // The integer division drops a partial last frame: 176402 bytes at 4 per frame are 44100
      // frames, which at 44100 Hz last 1 s.
      info->lengthSeconds = static_cast<double>(size / blockAlign) / rate;
      return true;
    }
    if (!fits) break;
    // The pad byte is not counted in size: a 5-byte body at 20 puts the next header at 26.
    pos = body + size + (size & 1);
  }
  return Fail(file, haveFormat ? "has no sound data chunk" : "has no format chunk", error);
}

bool ReadOgg(const std::filesystem::path& file, AudioFileInfo* info, std::string* error) {
  OggVorbis_File vf;
  const int opened = ov_fopen(file.string().c_str(), &vf);
  if (opened != 0) {
    // Only a successful open needs ov_clear, so this path returns without it.
    return Fail(file, opened == OV_ENOTVORBIS ? "not an Ogg Vorbis file" : "cannot be read as Ogg Vorbis", error);
  }
  // The -1 asks for the whole file rather than one logical stream. The result is a negative error
  // code when the stream cannot be seeked, hence the test for length >= 0.
  const double length = ov_time_total(&vf, -1);
  const vorbis_info* vi = ov_info(&vf, -1);
  const bool ok = length >= 0 && vi != nullptr;
  if (ok) {
    info->lengthSeconds = length;
    info->sampleRate = static_cast<int>(vi->rate);
    info->channels = vi->channels;
  }
  // This frees what vi points to, so the rate and channels are copied out before it.
  ov_clear(&vf);
  return ok ? true : Fail(file, "its length cannot be determined", error);
}

}  // namespace

bool ReadAudioFileInfo(const std::filesystem::path& file, AudioFileInfo* info, std::string* error) {
  AudioFileInfo scratch;
  // Lets a caller that wants only the verdict pass null, as CheckAudioFile does, while the readers
  // write without testing.
  if (!info) info = &scratch;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Fail(file, "no such sound file", error);
  std::string ext = file.extension().string();
  // Makes ".WAV" match too. The unsigned char parameter matters because tolower is undefined for
  // negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".wav") return ReadWav(file, info, error);
  if (ext == ".ogg") return ReadOgg(file, info, error);
  return Fail(file, "unknown sound format (.wav or .ogg expected)", error);
}

bool CheckAudioFile(const std::filesystem::path& file, std::string* error) {
  return ReadAudioFileInfo(file, nullptr, error);
}

}  // namespace platform
