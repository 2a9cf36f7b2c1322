#pragma once
// Work of a command that may take more than a moment (reading, writing or colouring a large
// document, replacing all): while one of these lives, the window shows that it is busy, and it
// was brought up to date before the work began, so that no closed dialog stays on screen.

#include "app/Platform.h"

namespace pemrin {

class LongWork {
 public:
  explicit LongWork(Platform& platform) : platform_(platform) { platform_.LongWorkStarts(); }
  ~LongWork() { platform_.LongWorkEnds(); }
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

 private:
  Platform& platform_;
};

}  // namespace pemrin
