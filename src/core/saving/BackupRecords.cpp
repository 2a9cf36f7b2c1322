/*
 * Records each in-place save, so that a save killed partway can be found and undone at the next
 * start. BackupRecord::Begin creates a locked "save-PID-N.inplace" file in the state folder. Note
 * rewrites the record whole each time a backup name is chosen, NoteWritten appends a "written"
 * field, and End unlinks the record. Every write is fsynced and so is the folder. FindLeftBackups
 * keeps a record only if its lock is free, it lacks the written mark, its backup has the size
 * noted and its backup differs from the target. Every other record is removed along with its
 * backup.
 */
#include "saving/BackupRecords.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "app/AtomicFile.h"
#include "app/UserFolders.h"
#include "saving/FileOps.h"

namespace pemrin {

namespace {

constexpr const char* kMagic = "PEMRIN-INPLACE-SAVE 1\n";
constexpr const char* kSuffix = ".inplace";
constexpr const char* kWritten = "written";

// The name must be strictly longer than the suffix, so a file named just ".inplace" is skipped.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() > suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ParseRecord(const Bytes& bytes, LeftBackup& left, std::int64_t& oldSize, bool& written) {
  const std::string magic = kMagic;
  if (bytes.compare(0, magic.size(), magic) != 0) return false;
  std::size_t pos = magic.size();
  Bytes size;
  if (!ReadField(bytes, pos, left.target) || !ReadField(bytes, pos, left.backup) ||
      !ReadField(bytes, pos, size) || size.empty() || size.size() > 18 ||
      size.find_first_not_of("0123456789") != Bytes::npos) {
    return false;
  }
  oldSize = std::stoll(size);
  Bytes mark;
  // A record without the fourth field still parses, and then written is false.
  written = ReadField(bytes, pos, mark) && mark == kWritten;
  return true;
}

// If either file cannot be read, the two count as different, so the backup is kept.
bool SameBytes(const std::string& a, const std::string& b) {
  Bytes first, second;
  return ReadWholeFile(a, first) == ReadStatus::kOk &&
         ReadWholeFile(b, second) == ReadStatus::kOk && first == second;
}

void RemoveRecord(const LeftBackup& left) {
  // An empty backup field parses too, and then only the record is unlinked.
  if (!left.backup.empty()) ::unlink(left.backup.c_str());
  ::unlink(left.record.c_str());
}

}  // namespace

BackupRecord::~BackupRecord() {
  if (fd_ >= 0) ::close(fd_);
}

bool BackupRecord::Begin(const std::string& target) {
  const std::string folder = UserStateFolder(true);
  static std::mt19937 random{std::random_device{}()};
  target_ = target;
  // Unlike the recovery lock, any failure here leads to another of the 16 tries, not only a name
  // that is taken.
  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    path_ = folder + "save-" + std::to_string(::getpid()) + "-" +
            std::to_string(random() % 1000000) + kSuffix;
    fd_ = CreateLocked(path_, 0600);
  }
  return fd_ >= 0;
}

bool BackupRecord::Note(const std::string& backup, std::int64_t oldSize) {
  // Each call starts over from the magic line and replaces the previous note.
  Bytes bytes = kMagic;
  AppendField(bytes, target_);
  AppendField(bytes, backup);
  AppendField(bytes, std::to_string(oldSize));
  return Write(bytes, true);
}

// Appended, not rewritten: a kill in the middle leaves the note of the backup whole.
void BackupRecord::NoteWritten() {
  Bytes bytes;
  // The field goes after the fields from Note, because Write with fromStart false writes at the
  // descriptor's current position.
  AppendField(bytes, kWritten);
  Write(bytes, false);
}

bool BackupRecord::Write(const Bytes& bytes, bool fromStart) {
  // With fromStart set, the old record is truncated and the position rewound before writing.
  const bool ok = (!fromStart || (::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0)) &&
                  WriteAll(fd_, bytes.data(), bytes.size()) && ::fsync(fd_) == 0;
  // The folder is synced whether or not the write succeeded, which makes the record's creation
  // durable.
  SyncFolder(FolderOf(path_));
  return ok;
}

void BackupRecord::End() {
  // Unlinking before closing keeps the record locked until it is gone.
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

std::vector<LeftBackup> FindLeftBackups() {
  std::vector<LeftBackup> found;
  const std::string folder = UserStateFolder(false);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir)) {
    LeftBackup left;
    left.record = folder + entry->d_name;
    if (!EndsWith(entry->d_name, kSuffix)) continue;
    // Opens with O_NOFOLLOW and takes only a regular file that no running program holds.
    left.lock = LockIfAbandoned(left.record);
    if (left.lock < 0) continue;  // a save of a running program
    Bytes bytes;
    // -1 never equals a real size, so a record that fails to parse cannot match one by chance.
    std::int64_t oldSize = -1;
    bool written = false;
    struct stat backup;
    // Read through the locked descriptor rather than by name.
    const bool parsed = ReadAll(left.lock, bytes) && ParseRecord(bytes, left, oldSize, written);
    // The file is touched only once its whole backup is on disk: with a backup cut short, or
    // one equal to the file, or the new bytes noted whole, nothing was lost.
    if (!parsed || written || ::stat(left.backup.c_str(), &backup) != 0 ||
        backup.st_size != oldSize || SameBytes(left.backup, left.target)) {
      // Record and backup go while the lock is still held, and then the lock is closed.
      RemoveRecord(left);
      ::close(left.lock);
      continue;
    }
    // The copy in found carries the open descriptor, so the record stays locked until it is
    // released.
    found.push_back(left);
  }
  ::closedir(dir);
  return found;
}

bool RestoreLeftBackup(LeftBackup& left) {
  Bytes old;
  if (ReadWholeFile(left.backup, old) != ReadStatus::kOk ||
      ReplaceFileContents(left.target, old) != WriteStatus::kOk) {
    // On failure the lock is still held and nothing has been removed.
    return false;
  }
  DiscardLeftBackup(left);
  return true;
}

void DiscardLeftBackup(LeftBackup& left) {
  RemoveRecord(left);
  ReleaseLeftBackup(left);
}

void ReleaseLeftBackup(LeftBackup& left) {
  // Setting -1 makes a later release do nothing.
  if (left.lock >= 0) ::close(left.lock);
  left.lock = -1;
}

}  // namespace pemrin
