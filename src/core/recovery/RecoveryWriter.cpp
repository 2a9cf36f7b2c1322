#include "recovery/RecoveryWriter.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace pemrin {

RecoveryWriter::RecoveryWriter() : thread_([this] { Work(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  file_.Close();
}

void RecoveryWriter::Post(RecoverySnapshot snapshot) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    next_.emplace(std::move(snapshot));
  }
  wake_.notify_all();
}

void RecoveryWriter::PostRemove() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    next_.emplace(std::nullopt);
  }
  wake_.notify_all();
}

void RecoveryWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !next_ && !busy_; });
}

void RecoveryWriter::Work() {
  // Behind the user-interface thread: woken by a hand-over, the writer must not take its core.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return next_ || stop_; });
    if (!next_) return;  // stopped with nothing left to do
    std::optional<RecoverySnapshot> job = std::move(*next_);
    next_.reset();
    busy_ = true;
    lock.unlock();
    if (job) {
      file_.Write(*job);
    } else {
      file_.Remove();
    }
    job.reset();  // the document's copy goes before the next one is taken
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace pemrin
