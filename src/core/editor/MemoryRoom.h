#pragma once
// Whether a document fits in the memory this process may still take. Opening a file holds, at
// its peak, the file's bytes, the editor's document and what converting its kanji code takes:
// about eight bytes of memory for each byte of the file.

#include <cstdint>

namespace pemrin {

// Bytes of memory opening a file of `bytes` bytes takes at its peak.
constexpr std::uint64_t MemoryToOpen(std::uint64_t bytes) {
  return bytes * 8 + (64u << 20);
}

// The least of the memory the system has available and what this process's limits (address
// space, data) leave it; UINT64_MAX when nothing tells.
std::uint64_t MemoryLeft();

}  // namespace pemrin
