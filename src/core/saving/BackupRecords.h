#pragma once
// A save that rewrites a file where it is first copies the old bytes to a backup and notes the
// file and its backup in a record in the user's state folder; both go once the new bytes are on
// disk. The saving program holds the record's lock, so a record whose lock is free was left by
// a save that was killed, and is found at the next start.

#include <cstdint>
#include <string>
#include <vector>

namespace pemrin {

// The record of one in-place save while it runs.
class BackupRecord {
 public:
  BackupRecord() = default;
  BackupRecord(const BackupRecord&) = delete;
  BackupRecord& operator=(const BackupRecord&) = delete;
  // Closing without End leaves the record, as a killed save would.
  ~BackupRecord();

  // Creates the record in the state folder; false when it cannot be made there.
  bool Begin(const std::string& target);
  // Notes (again, before the backup is made) which backup holds the old bytes of the target and
  // how many they are; written through to disk before it returns true.
  bool Note(const std::string& backup, std::int64_t oldSize);
  // Notes that the new bytes are whole on disk: a kill from here on lost nothing.
  void NoteWritten();
  // The save ended with the file whole: the record goes.
  void End();

 private:
  bool Write(const std::string& bytes, bool fromStart);

  std::string path_;
  std::string target_;
  int fd_ = -1;
};

// A backup left by a save that was killed, and the file it belongs to. The record stays locked
// by this program while the object lives, so that no second program offers it too.
struct LeftBackup {
  std::string record;
  std::string target;
  std::string backup;
  int lock = -1;
};

// The backups left by killed saves that still matter: those whose file may be torn. Records of
// saves killed before the file was touched, or after its new bytes were whole, go without a
// word, with their backups.
std::vector<LeftBackup> FindLeftBackups();

// Puts the backup's bytes back into the file (which keeps its identity); then the backup and
// its record go. False when the file could not be written (both then stay).
bool RestoreLeftBackup(LeftBackup& left);

// Removes the backup and its record.
void DiscardLeftBackup(LeftBackup& left);

// Leaves the backup and its record for the next start.
void ReleaseLeftBackup(LeftBackup& left);

}  // namespace pemrin
