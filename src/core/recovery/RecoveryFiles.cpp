/*
 * Keeps this program's recovery file of unsaved text and finds the ones that ended programs left
 * behind. OwnRecoveryFile::Open picks a random "unsaved-PID-N" stem and holds its lock file. Write
 * puts each snapshot into a ".recovery.tmp" file and renames it over ".recovery", and Close
 * removes all three names. FindLeftRecoveries scans the state folder for lock files that no
 * running program holds and decodes the recovery file beside each one. A recovery file holds a
 * magic line followed by three length-prefixed fields: the path, the identity text and the text.
 */
#include "recovery/RecoveryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "app/AtomicFile.h"
#include "app/UserFolders.h"
#include "saving/FileOps.h"

namespace pemrin {

namespace {

constexpr const char* kMagic = "PEMRIN-RECOVERY 1\n";

// Writes the snapshot's fields; the text goes straight from the snapshot, not through a copy.
bool WriteSnapshot(int fd, const RecoverySnapshot& snapshot) {
  Bytes head = kMagic;
  AppendField(head, snapshot.path);
  AppendField(head, IdentityToText(snapshot.identity));
  // The text is written as a field by hand, as a length line, the bytes and a line break, so
  // Decode reads it back with ReadField like the two fields before it.
  head += std::to_string(snapshot.text.size()) + "\n";
  return WriteAll(fd, head.data(), head.size()) &&
         WriteAll(fd, snapshot.text.data(), snapshot.text.size()) && WriteAll(fd, "\n", 1);
}

bool Decode(const Bytes& bytes, RecoverySnapshot& snapshot) {
  const std::string magic = kMagic;
  // A file shorter than the magic line also compares unequal, so it is rejected here.
  if (bytes.compare(0, magic.size(), magic) != 0) return false;
  std::size_t pos = magic.size();
  Bytes identity;
  if (!ReadField(bytes, pos, snapshot.path) || !ReadField(bytes, pos, identity) ||
      !ReadField(bytes, pos, snapshot.text)) {
    return false;
  }
  // The text "-" does not parse, so it gives back an unknown identity, as for a new document.
  snapshot.identity = IdentityFromText(identity);
  return true;
}

void RemoveFilesOf(const std::string& stem) {
  ::unlink((stem + ".recovery").c_str());
  ::unlink((stem + ".recovery.tmp").c_str());
  ::unlink((stem + ".lock").c_str());
}

}  // namespace

OwnRecoveryFile::~OwnRecoveryFile() {
  Close();
}

bool OwnRecoveryFile::Open() {
  // Once a lock is held, the stem is kept, so every later write goes to the same file.
  if (lock_ >= 0) return true;
  const std::string folder = UserStateFolder(true);
  // Seeded once for each process, so separate calls to Open do not draw the same N again.
  static std::mt19937 random{std::random_device{}()};
  // Up to 16 names are tried. Only EEXIST, a name that is already taken, is worth another draw,
  // and any other error stops the loop. For PID 4242 a name looks like "unsaved-4242-N" with N
  // below 1000000.
  for (int attempt = 0; attempt < 16 && lock_ < 0; ++attempt) {
    stem_ =
        folder + "unsaved-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
    lock_ = CreateLocked(stem_ + ".lock", 0600);
    if (lock_ < 0 && errno != EEXIST) break;
  }
  return lock_ >= 0;
}

bool OwnRecoveryFile::Write(const RecoverySnapshot& snapshot) {
  if (!Open()) return false;
  const std::string temporary = stem_ + ".recovery.tmp";
  // O_TRUNC discards a temporary file left by an earlier failed write.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = WriteSnapshot(fd, snapshot) && ::fsync(fd) == 0;
  // The descriptor is always closed, and a failed close also counts as a failed write.
  ok = (::close(fd) == 0) && ok;
  // Because of the rename, a reader sees either the old snapshot whole or the new one whole, never
  // a mix.
  if (!ok || ::rename(temporary.c_str(), (stem_ + ".recovery").c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself survive a crash.
  SyncFolder(FolderOf(stem_));
  return true;
}

void OwnRecoveryFile::Remove() {
  // Without a lock, nothing was ever written under this stem.
  if (lock_ < 0) return;
  ::unlink((stem_ + ".recovery").c_str());
}

void OwnRecoveryFile::Close() {
  if (lock_ < 0) return;
  // The files are removed while the lock is still held, so no other program's scan can take the
  // lock partway through.
  RemoveFilesOf(stem_);
  ::close(lock_);
  lock_ = -1;
}

std::vector<LeftRecovery> FindLeftRecoveries() {
  std::vector<LeftRecovery> found;
  const std::string folder = UserStateFolder(false);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  const std::string suffix = ".lock";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Only names of the form "unsaved-...lock" that are longer than ".lock" are taken.
    if (name.rfind("unsaved-", 0) != 0 || name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    LeftRecovery left;
    left.stem = folder + name.substr(0, name.size() - suffix.size());
    // Also -1 when the lock file has gone or is not a regular file.
    left.lock = LockIfAbandoned(left.stem + ".lock");
    if (left.lock < 0) continue;  // its program still runs
    Bytes bytes;
    struct stat st;
    // Any failure, including a lock whose recovery file is missing, removes the whole set of
    // files.
    if (ReadWholeFile(left.stem + ".recovery", bytes) != ReadStatus::kOk ||
        !Decode(bytes, left.snapshot) || ::stat((left.stem + ".recovery").c_str(), &st) != 0) {
      DiscardLeftRecovery(left);
      continue;
    }
    // Whole seconds only, which is enough to order the files.
    left.savedAt = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    found.push_back(std::move(left));
  }
  ::closedir(dir);
  // Newest first. std::sort is not stable, so files saved in the same second come back in no set
  // order.
  std::sort(found.begin(), found.end(),
            [](const LeftRecovery& a, const LeftRecovery& b) { return a.savedAt > b.savedAt; });
  return found;
}

void DiscardLeftRecovery(LeftRecovery& left) {
  // The files go while the lock is still held, and only then is the lock released.
  RemoveFilesOf(left.stem);
  ReleaseLeftRecovery(left);
}

void ReleaseLeftRecovery(LeftRecovery& left) {
  if (left.lock >= 0) ::close(left.lock);
  // Setting -1 makes a second release do nothing.
  left.lock = -1;
}

}  // namespace pemrin
