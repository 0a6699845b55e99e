// A compact filter of hash values; internal to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Asked before a map whose nodes lie scattered in memory, so that a value the
// map does not hold, the usual answer, costs two bits of a small array (16
// bits a value, which a scan's other data leaves in the cache) instead of a
// walk through the map. About one value in seventy it has not seen passes.
class HashFilter {
 public:
  void Add(size_t nHash) {
    m_hashes.push_back(nHash);
    if (m_hashes.size() * kBitsPerValue > m_bits.size() * 64)
      Rebuild();
    else
      Set(nHash);
  }
  // FALSE: no value of this hash was added; TRUE: one may have been.
  bool MayHold(size_t nHash) const {
    return !m_bits.empty() && IsSet(First(nHash)) && IsSet(Second(nHash));
  }
  void Clear() {
    m_hashes.clear();
    m_bits.clear();
  }

 private:
  static constexpr size_t kBitsPerValue = 16;

  size_t First(size_t nHash) const { return nHash & (m_bits.size() * 64 - 1); }
  size_t Second(size_t nHash) const {
    return (static_cast<uint64_t>(nHash) >> 32 ^ nHash * 0x9E3779B97F4A7C15ull) &
           (m_bits.size() * 64 - 1);
  }
  bool IsSet(size_t nBit) const { return (m_bits[nBit / 64] >> (nBit % 64) & 1) != 0; }
  void Set(size_t nHash) {
    for (size_t nBit : {First(nHash), Second(nHash)}) m_bits[nBit / 64] |= uint64_t{1} << (nBit % 64);
  }
  // Twice the bits, every value set again: the bits stay a power of two.
  void Rebuild() {
    size_t nWords = m_bits.empty() ? 16 : 2 * m_bits.size();
    while (nWords * 64 < m_hashes.size() * kBitsPerValue) nWords *= 2;
    m_bits.assign(nWords, 0);
    for (size_t nHash : m_hashes) Set(nHash);
  }

  std::vector<size_t> m_hashes;  // every value added, for a rebuild
  std::vector<uint64_t> m_bits;
};
