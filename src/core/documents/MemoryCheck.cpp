/*
 * Estimates how much memory the process may still take, from its address-space limit and the
 * figures in /proc. A file whose size times the per-byte cost of loading exceeds that is refused
 * before loading begins.
 */
#include "documents/MemoryCheck.h"

#include <sys/resource.h>

#include <cstdio>
#include <limits>
#include <new>

namespace pemrin {

namespace {

// The value of a "Name:   N kB" line of a /proc file, in bytes; -1 when missing.
std::int64_t KilobytesLine(const char* file, const char* format) {
  std::FILE* in = std::fopen(file, "r");
  if (!in) return -1;
  char line[256];
  long long kilobytes = -1;
  while (std::fgets(line, sizeof line, in)) {
    // Stops at the first line the format matches; when none matches, kilobytes stays -1 and the
    // result is -1.
    if (std::sscanf(line, format, &kilobytes) == 1) break;
  }
  std::fclose(in);
  return kilobytes < 0 ? -1 : kilobytes * 1024;
}

}  // namespace

std::int64_t AvailableMemory() {
  std::int64_t available = std::numeric_limits<std::int64_t>::max();
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    const std::int64_t used = KilobytesLine("/proc/self/status", "VmSize: %lld kB");
    if (used >= 0) available = static_cast<std::int64_t>(limit.rlim_cur) - used;
  }
  const std::int64_t free = KilobytesLine("/proc/meminfo", "MemAvailable: %lld kB");
  const std::int64_t swap = KilobytesLine("/proc/meminfo", "SwapFree: %lld kB");
  // Free swap counts together with MemAvailable: 2 GB available plus 1 GB of swap gives 3 GB, used
  // only when it is below what the address-space limit leaves.
  if (free >= 0 && free + (swap > 0 ? swap : 0) < available) {
    available = free + (swap > 0 ? swap : 0);
  }
  return available == std::numeric_limits<std::int64_t>::max() ? -1 : available;
}

void RefuseIfTooLargeToLoad(std::int64_t size) {
  const std::int64_t available = AvailableMemory();
  if (available < 0) return;
  // Dividing keeps a huge size from overflowing a product; 1 GB available admits files up to about
  // 107 MB.
  if (size > available / kLoadBytesPerFileByte) throw std::bad_alloc();
}

}  // namespace pemrin
