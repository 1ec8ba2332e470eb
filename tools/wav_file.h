#pragma once

// The content generators' sound files: 16-bit mono PCM WAV, samples from -1 to 1 (clipped
// beyond), written byte by byte in little-endian order so every machine writes the same file.
// Header-only, so each generator still builds from its one source file by hand.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

inline bool WriteWav(const std::filesystem::path& file, const std::vector<double>& samples, uint32_t rate) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v & 0xFF)); out.put(static_cast<char>(v >> 8)); };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);          // PCM
  u16(1);          // mono
  u32(rate);
  u32(rate * 2);   // bytes per second
  u16(2);          // bytes per frame
  u16(16);         // bits per sample
  out.write("data", 4);
  u32(dataBytes);
  for (double v : samples) {
    const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
  }
  return static_cast<bool>(out);
}
