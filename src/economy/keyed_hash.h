#pragma once

// SipHash-2-4: a keyed hash made for short inputs. Without the 16-byte key nobody can compute
// the hash of a value, so a value stored together with its hash cannot be changed unnoticed by
// someone who does not hold the key.

#include <array>
#include <cstdint>
#include <string_view>

namespace economy {

using HashKey = std::array<uint8_t, 16>;

uint64_t KeyedHash(const HashKey& key, std::string_view message);

}  // namespace economy
