#include "editor/MemoryRoom.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace pemrin {

namespace {

// A "Key:   123 kB" line of a /proc file, in bytes; UINT64_MAX when there is none.
std::uint64_t ProcKilobytes(const char* file, const std::string& key) {
  std::ifstream in(file);
  const std::string prefix = key + ":";
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    try {
      return std::stoull(line.substr(prefix.size())) * 1024;
    } catch (const std::exception&) {
      return UINT64_MAX;
    }
  }
  return UINT64_MAX;
}

// What a limit leaves beyond what is used already.
std::uint64_t Leaves(int resource, std::uint64_t used) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  const auto cur = static_cast<std::uint64_t>(limit.rlim_cur);
  return cur > used ? cur - used : 0;
}

}  // namespace

std::uint64_t MemoryLeft() {
  std::uint64_t left = ProcKilobytes("/proc/meminfo", "MemAvailable");
  const std::uint64_t size = ProcKilobytes("/proc/self/status", "VmSize");
  const std::uint64_t data = ProcKilobytes("/proc/self/status", "VmData");
  if (size != UINT64_MAX) left = std::min(left, Leaves(RLIMIT_AS, size));
  if (data != UINT64_MAX) left = std::min(left, Leaves(RLIMIT_DATA, data));
  return left;
}

}  // namespace pemrin
