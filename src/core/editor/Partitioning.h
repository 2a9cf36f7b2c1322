#pragma once
// Ascending positions that split a range into parts (the starts of lines, the starts of colour
// runs), in a gap buffer. An edit shifts every part after it; that shift is kept as one pending
// amount for all parts after a "step" part and applied only as the step moves, so a series of
// edits in one place costs the same however many parts there are. A part is found by a
// position in O(log n).

#include <vector>

#include "editor/GapBuffer.h"

namespace pemrin {

class Partitioning {
 public:
  Partitioning() { Assign({0}); }

  // starts: the first position of each part, the first being 0, ascending.
  void Assign(const std::vector<int>& starts);

  int Count() const { return starts_.Length(); }
  int Start(int part) const { return starts_[part] + (part > stepPart_ ? stepDelta_ : 0); }
  // The last part whose start is at or before pos.
  int PartOf(int pos) const;

  // Adds delta to the starts of the parts after `part`.
  void ShiftAfter(int part, int delta);
  // Inserts a part starting at start as part number `part` (> 0).
  void Insert(int part, int start);
  // Removes parts [part, part + count) (part > 0): they join the part before them.
  void Remove(int part, int count);

 private:
  void MoveStep(int part);

  GapBuffer<int> starts_;
  int stepPart_ = 0;  // the starts of parts after it lack stepDelta_
  int stepDelta_ = 0;
};

}  // namespace pemrin
