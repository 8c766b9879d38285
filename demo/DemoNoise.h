#pragma once
// The lattice values behind the demo terrain's and ground pictures' noise: a fixed integer hash,
// so every run writes the same files.
#include <cstdint>

namespace kx::demo {

inline uint32_t latticeHash(int32_t i, int32_t j, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(i) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(j) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// The hash as a value in [0, 1).
inline double latticeValue(int32_t i, int32_t j, uint32_t seed) { return latticeHash(i, j, seed) / 4294967296.0; }

}  // namespace kx::demo
