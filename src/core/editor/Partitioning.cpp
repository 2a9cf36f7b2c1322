/*
 * Keeps the part starts in a gap buffer where every part after stepPart_ is stored without the
 * pending stepDelta_, which Start adds back. ShiftAfter moves the step to the edit and adds to
 * that one amount. Insert and Remove keep stored values and the step index consistent with this
 * split.
 */
#include "editor/Partitioning.h"

namespace pemrin {

void Partitioning::Assign(const std::vector<int>& starts) {
  starts_.Assign(starts.data(), static_cast<int>(starts.size()));
  stepPart_ = 0;
  stepDelta_ = 0;
}

int Partitioning::PartOf(int pos) const {
  int low = 0, high = Count() - 1;
  while (low < high) {
    // Rounding mid up keeps the loop finite once low and high are adjacent. With starts 0, 5, 9
    // and pos 7: mid 1 (5 ≤ 7) sets low 1, mid 2 (9 > 7) sets high 1, and the result is 1.
    const int mid = (low + high + 1) / 2;
    if (Start(mid) <= pos)
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

void Partitioning::MoveStep(int part) {
  if (stepDelta_ == 0) {
    stepPart_ = part;
    return;
  }
  // Parts between the old and the new step take the pending amount, or give it back.
  for (; stepPart_ < part; ++stepPart_) starts_.At(stepPart_ + 1) += stepDelta_;
  for (; stepPart_ > part; --stepPart_) starts_.At(stepPart_) -= stepDelta_;
}

void Partitioning::ShiftAfter(int part, int delta) {
  if (delta == 0) return;
  MoveStep(part);
  stepDelta_ += delta;
}

void Partitioning::Insert(int part, int start) {
  if (part <= stepPart_) {
    starts_.Insert(part, &start, 1);
    ++stepPart_;
  } else {
    // Parts after the step are stored without the pending amount, which Start adds back.
    const int stored = start - stepDelta_;
    starts_.Insert(part, &stored, 1);
  }
}

void Partitioning::Remove(int part, int count) {
  if (count <= 0) return;
  // Moving the step before the removed parts lets them go without renumbering stepPart_.
  if (stepPart_ >= part) MoveStep(part - 1);
  starts_.Erase(part, count);
}

}  // namespace pemrin
