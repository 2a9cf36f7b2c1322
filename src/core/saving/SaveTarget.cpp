/*
 * Finds the file a save really writes by following symbolic links, creates locked temporary files
 * beside it under a ".BASE.PID.N.tmp" name, and removes such temporaries that earlier processes
 * left behind. The creating process id is written into each temporary's name by
 * CreateTemporaryBeside, and RemoveAbandonedTemporaries reads it back through TemporaryWriter. A
 * file is deleted only when that process no longer exists and LockIfAbandoned hands back a lock on
 * it.
 */
#include "saving/SaveTarget.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "saving/FileOps.h"

namespace pemrin {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one lookup

std::string LinkTarget(const std::string& link) {
  std::string target(4096, '\0');
  const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
  // A result that fills the whole 4096-byte buffer may be cut short, so it counts as a failure
  // just like an error does, and both give an empty path.
  if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return {};
  target.resize(static_cast<std::size_t>(n));
  if (target.front() == '/') return target;
  // A relative link target is taken against the folder holding the link, not against the working
  // directory.
  return FolderOf(link) + "/" + target;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The writer's process id when name is ".BASE.PID.N.tmp", else -1.
long TemporaryWriter(const std::string& name, const std::string& base) {
  const std::string prefix = "." + base + ".";
  const std::string suffix = ".tmp";
  // For example, with base "a.html" the name ".a.html.123.45.tmp" has the middle "123.45", and the
  // function returns 123.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return -1;
  }
  const std::string middle =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t dot = middle.find('.');
  if (dot == std::string::npos || !AllDigits(middle.substr(0, dot)) ||
      !AllDigits(middle.substr(dot + 1)) || dot > 9) {
    return -1;
  }
  return std::stol(middle.substr(0, dot));
}

}  // namespace

std::string ResolveWriteTarget(const std::string& path) {
  std::string current = path;
  // The counter runs from 0 to 40, so a chain of at most 40 links is followed. A chain that is
  // still a link after that gives an empty result.
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st;
    // A path that lstat cannot find is returned as it is; this is how a target that does not exist
    // yet comes back.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    current = LinkTarget(current);
    if (current.empty()) return {};
  }
  return {};
}

int CreateTemporaryBeside(const std::string& target, std::string& name) {
  const std::size_t slash = target.rfind('/');
  // The folder keeps its trailing slash. A target with no slash gets a bare name in the working
  // directory.
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  // Seeded once per process, so repeated saves draw different numbers.
  static std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = folder + "." + BaseNameOf(target) + "." + std::to_string(::getpid()) + "." +
           std::to_string(random() % 1000000) + ".tmp";
    const int fd = CreateLocked(name, 0666);
    // Only a name clash (EEXIST) tries again with a new number; any other failure returns -1 at
    // once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void RemoveAbandonedTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseNameOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const long writer = TemporaryWriter(entry->d_name, base);
    // A result of -1 means the name does not match. The process's own temporaries are also
    // skipped, since one of its saves may still be using them.
    if (writer <= 0 || writer == ::getpid()) continue;
    // A process of that number still running may be the writer: its file stays.
    if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + "/" + entry->d_name;
    // A negative result leaves the file where it is.
    const int lock = LockIfAbandoned(path);
    if (lock < 0) continue;
    ::unlink(path.c_str());
    ::close(lock);
  }
  ::closedir(dir);
}

}  // namespace pemrin
