#include "saving/InPlaceRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "app/UserFolders.h"
#include "saving/BackupRecords.h"
#include "saving/FileOps.h"

namespace pemrin {

namespace {

// Copies the first size bytes of from into to and puts them on disk.
bool CopyBytes(int from, int to, off_t size) {
  std::vector<char> buffer(1 << 20);
  for (off_t at = 0; at < size;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(n))) return false;
    at += n;
  }
  return ::fsync(to) == 0;
}

// Makes the backup file, beside target when its folder lets us, else in the state folder, and
// notes it in the record first. The backup's descriptor, or -1.
int CreateBackup(const std::string& target, off_t size, BackupRecord& record, std::string& name) {
  static std::mt19937 random{std::random_device{}()};
  const std::string places[] = {FolderOf(target) + "/." + BaseNameOf(target) + ".",
                                UserStateFolder(true) + "backup-"};
  for (const std::string& place : places) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      name = place + std::to_string(::getpid()) + "." + std::to_string(random() % 1000000) + ".bak";
      if (!record.Note(name, size)) return -1;
      const int fd = CreateLocked(name, 0600);
      if (fd >= 0) return fd;
      if (errno != EEXIST) break;
    }
  }
  return -1;
}

bool WriteFrom(int fd, const Bytes& data) {
  const off_t size = static_cast<off_t>(data.size());
  return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, data.data(), data.size()) &&
         ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

}  // namespace

WriteStatus RewriteInPlace(const std::string& target, const Bytes& data, FileIdentity* written) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  struct stat old;
  if (fd < 0) return WriteStatus::kCannotWrite;
  if (::fstat(fd, &old) != 0) {
    ::close(fd);
    return WriteStatus::kCannotWrite;
  }
  BackupRecord record;
  std::string backupName;
  const int backup =
      record.Begin(target) ? CreateBackup(target, old.st_size, record, backupName) : -1;
  if (backup < 0) backupName.clear();
  bool backedUp = backup >= 0 && CopyBytes(fd, backup, old.st_size);
  if (backup >= 0) ::close(backup);
  if (backedUp) SyncFolder(FolderOf(backupName));
  // Room for the new bytes first: a full disk fails before the file changes.
  const off_t size = static_cast<off_t>(data.size());
  const bool room = backedUp && (size == 0 || ::posix_fallocate(fd, 0, size) == 0);
  bool ok = room && WriteFrom(fd, data);
  if (ok) record.NoteWritten();
  if (room && !ok) {
    // Torn by a failed write: put the old bytes back, or leave the backup for the next start.
    Bytes oldBytes;
    const int copy = ::open(backupName.c_str(), O_RDONLY | O_CLOEXEC);
    const bool restored = copy >= 0 && ReadAll(copy, oldBytes) && WriteFrom(fd, oldBytes);
    if (copy >= 0) ::close(copy);
    if (!restored) {
      ::close(fd);
      return WriteStatus::kCannotWrite;
    }
  }
  if (ok && written) *written = IdentityOfDescriptor(fd);
  ok = (::close(fd) == 0) && ok;
  if (!backupName.empty()) {
    ::unlink(backupName.c_str());
    SyncFolder(FolderOf(backupName));
  }
  record.End();
  return ok ? WriteStatus::kOk : WriteStatus::kCannotWrite;
}

}  // namespace pemrin
