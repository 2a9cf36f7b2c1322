#pragma once
// The recovery files of unsaved text in the user's state folder: one per running program,
// "unsaved-PID-N.recovery" beside its lock file "unsaved-PID-N.lock". The program holds the
// lock for its whole run, so a recovery file whose lock can be taken belongs to a program that
// ended without saving (killed, crashed, its session gone), however the system reuses PIDs.

#include <cstdint>
#include <string>
#include <vector>

#include "app/Types.h"
#include "saving/FileIdentity.h"

namespace pemrin {

// What a recovery file keeps: the document's path (empty for a new document), the identity of
// that file as last loaded or saved, and the document's bytes.
struct RecoverySnapshot {
  std::string path;
  FileIdentity identity;
  Bytes text;
};

// This program's own recovery file.
class OwnRecoveryFile {
 public:
  OwnRecoveryFile() = default;
  OwnRecoveryFile(const OwnRecoveryFile&) = delete;
  OwnRecoveryFile& operator=(const OwnRecoveryFile&) = delete;
  ~OwnRecoveryFile();

  // Replaces the recovery file with the snapshot in one rename, on disk when it returns true.
  bool Write(const RecoverySnapshot& snapshot);
  // Removes the recovery file; the lock stays while the program runs.
  void Remove();
  // Removes the recovery file and the lock: the program ends normally.
  void Close();

 private:
  bool Open();
  std::string stem_;  // the state folder and "unsaved-PID-N"
  int lock_ = -1;
};

// A recovery file left by a program that no longer runs, locked by this program while the
// object lives.
struct LeftRecovery {
  std::string stem;
  int lock = -1;
  std::int64_t savedAt = 0;  // seconds since the epoch
  RecoverySnapshot snapshot;
};

// The recovery files of programs that no longer run, newest first. Lock files left without a
// recovery file (a program killed while its document had nothing unsaved) are removed.
std::vector<LeftRecovery> FindLeftRecoveries();

// Removes a left recovery file and its lock file.
void DiscardLeftRecovery(LeftRecovery& left);

// Lets another program find it again (the next start offers it).
void ReleaseLeftRecovery(LeftRecovery& left);

}  // namespace pemrin
