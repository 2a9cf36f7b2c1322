#include "app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "saving/FileMetadata.h"
#include "saving/FileOps.h"
#include "saving/InPlaceRewrite.h"
#include "saving/SaveTarget.h"

namespace pemrin {

ReadStatus ReadWholeFile(const std::string& path, Bytes& out, FileIdentity* identity) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever; it is no plain file
  // and is refused below. Reads of a plain file never block.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::kMissing : ReadStatus::kFailed;

  struct stat st;
  Bytes text;
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadAll(fd, text);
  if (ok && identity) *identity = IdentityOfDescriptor(fd);
  ::close(fd);
  if (!ok) return ReadStatus::kFailed;
  out.swap(text);
  return ReadStatus::kOk;
}

WriteStatus ReplaceFileContents(const std::string& path, const Bytes& data, FileIdentity* written) {
  const std::string target = ResolveWriteTarget(path);
  if (target.empty()) return WriteStatus::kCannotCreate;  // links that go round in a circle
  FileMetadata old;
  const bool exists = ReadFileMetadata(target, old);
  if (exists && !S_ISREG(old.status.st_mode)) return WriteStatus::kCannotCreate;
  // A write-protected file stays protected, although its folder would let us replace it.
  if (exists && ::access(target.c_str(), W_OK) != 0) return WriteStatus::kCannotWrite;

  RemoveAbandonedTemporaries(target);
  // A new file would leave the other names of the file with the old text.
  if (exists && old.status.st_nlink > 1) return RewriteInPlace(target, data, written);

  std::string temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) {
    if (exists && (errno == EACCES || errno == EPERM)) return RewriteInPlace(target, data, written);
    return WriteStatus::kCannotCreate;
  }
  if (exists && !CarryFileMetadata(old, fd)) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return RewriteInPlace(target, data, written);
  }

  bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  if (ok && exists) RestoreSpecialModeBits(old, fd);
  if (ok && written) *written = IdentityOfDescriptor(fd);
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return WriteStatus::kCannotWrite;
  }
  // Make the rename itself durable; a failure here no longer endangers the file's contents.
  SyncFolder(FolderOf(target));
  return WriteStatus::kOk;
}

}  // namespace pemrin
