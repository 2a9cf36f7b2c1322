/*
 * POSIX helpers shared by the saving and recovery code: writing and reading a whole file with
 * retries on EINTR, splitting paths, syncing a folder, taking exclusive flock ownership of a file,
 * and encoding length-prefixed fields.
 */
#include "saving/FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pemrin {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // An interrupted write is retried, and a short write continues with the rest of the data.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, Bytes& out) {
  struct stat st;
  // Rewinding first means the read starts at the beginning, whatever position the descriptor had.
  if (::fstat(fd, &st) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return false;
  Bytes text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t used = 0;
  for (;;) {
    // A 10-byte file fills its 10-byte buffer, grows to 4106 bytes, gets 0 from read and is cut
    // back to 10.
    if (used == text.size()) text.resize(text.size() + 4096);  // the file grew since fstat
    const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  text.resize(used);
  out.swap(text);
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a" gives ".", "/a" gives "/", and "/x/y" gives "/x".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A path ending in "/" gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int CreateLocked(const std::string& path, int mode) {
  // O_EXCL makes the open fail with EEXIST when the name already exists, so no file that already
  // exists is ever taken over.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved across close and unlink, so the caller sees the flock error.
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

int LockIfAbandoned(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from hanging on a FIFO,
  // which the S_ISREG test below then rejects.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void AppendField(Bytes& out, const Bytes& field) {
  out += std::to_string(field.size());
  out += '\n';
  out += field;
  out += '\n';
}

bool ReadField(const Bytes& in, std::size_t& pos, Bytes& field) {
  const std::size_t newline = in.find('\n', pos);
  // The length line must have 1 to 19 digits, and 19 digits always fit in a 64-bit size_t.
  if (newline == Bytes::npos || newline == pos || newline - pos > 19) return false;
  std::size_t length = 0;
  for (std::size_t i = pos; i < newline; ++i) {
    if (in[i] < '0' || in[i] > '9') return false;
    length = length * 10 + static_cast<std::size_t>(in[i] - '0');
  }
  const std::size_t start = newline + 1;
  // The checks are ordered so no sum can overflow. "3\nabc\n" read from position 0 gives a length
  // of 3 and a start of 2, byte 5 is the line break, and pos becomes 6.
  if (length > in.size() || start > in.size() - length || start + length >= in.size() ||
      in[start + length] != '\n') {
    return false;
  }
  field.assign(in, start, length);
  pos = start + length + 1;
  return true;
}

}  // namespace pemrin
