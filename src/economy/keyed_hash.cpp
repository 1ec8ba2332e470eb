/*
 * The key seeds four words, the message is mixed in by 8-byte blocks, and the state is folded into
 * 64 bits.
 */
#include "economy/keyed_hash.h"

#include <bit>

namespace economy {
namespace {

// Shifting bytes into place gives the same value on any byte order. `n` is at most 8; 0 gives 0.
uint64_t ReadLittle64(const uint8_t* p, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

struct State {
  uint64_t v0, v1, v2, v3;
  // The order and the rotation counts define the hash; changing either would make stored checks
  // mismatch.
  void Round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
  void Absorb(uint64_t m) {
    v3 ^= m;
    Round();
    Round();
    v0 ^= m;
  }
};

}  // namespace

uint64_t KeyedHash(const HashKey& key, std::string_view message) {
  const uint64_t k0 = ReadLittle64(key.data(), 8);
  const uint64_t k1 = ReadLittle64(key.data() + 8, 8);
  State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
          k1 ^ 0x7465646279746573ULL};
  const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
  // Of 13 bytes, 8 form a full block and 5 go into the last one.
  const size_t whole = message.size() / 8 * 8;
  for (size_t i = 0; i < whole; i += 8) s.Absorb(ReadLittle64(bytes + i, 8));
  // The last block carries the message length in its top byte.
  s.Absorb(ReadLittle64(bytes + whole, message.size() - whole) | (static_cast<uint64_t>(message.size()) << 56));
  s.v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) s.Round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace economy
