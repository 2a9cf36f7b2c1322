#pragma once
// Writes this program's recovery file on a thread of its own, so that a write of a large
// document is not felt while typing: the user-interface thread only hands over a snapshot.
// Work is done in the order it was handed over; a snapshot handed over while an older one
// still waits replaces it.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "recovery/RecoveryFiles.h"

namespace pemrin {

class RecoveryWriter {
 public:
  RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;
  // Finishes the work handed over, then removes the recovery file and its lock: the program
  // ends normally.
  ~RecoveryWriter();

  // Writes the snapshot, soon.
  void Post(RecoverySnapshot snapshot);
  // Removes the recovery file, soon (after any write handed over before).
  void PostRemove();
  // Waits until everything handed over is done.
  void Flush();

 private:
  void Work();

  OwnRecoveryFile file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // The next job: a snapshot to write, or nothing to remove the file.
  std::optional<std::optional<RecoverySnapshot>> next_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace pemrin
