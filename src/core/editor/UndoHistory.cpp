#include "editor/UndoHistory.h"

#include <utility>

namespace pemrin {

namespace {

int Size(const Piece& piece) {
  return static_cast<int>(piece.bytes.size());
}

// a followed by b.
Piece Joined(Piece a, const Piece& b) {
  const int shift = Size(a);
  a.bytes += b.bytes;
  AppendRuns(a.colors, b.colors);
  for (int offset : b.lone) a.lone.push_back(offset + shift);
  return a;
}

}  // namespace

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

bool UndoHistory::MergeInto(UndoStep& last, UndoStep& step) {
  if (last.closed || last.kind != step.kind) return false;
  const int lastEnd = last.pos + Size(last.inserted);
  switch (step.kind) {
    case EditKind::Typing:
      if (last.sealed || !step.removed.bytes.empty() || step.pos != lastEnd) return false;
      last.inserted = Joined(std::move(last.inserted), step.inserted);
      return true;
    case EditKind::DeleteBack:
      if (last.sealed || !step.inserted.bytes.empty() || step.pos + Size(step.removed) != last.pos)
        return false;
      last.removed = Joined(std::move(step.removed), last.removed);
      last.pos = step.pos;
      return true;
    case EditKind::DeleteForward:
      if (last.sealed || !step.inserted.bytes.empty() || step.pos != last.pos) return false;
      last.removed = Joined(std::move(last.removed), step.removed);
      return true;
    case EditKind::Replacement:
      // The next candidate in place of the last: one completion is one step.
      if (last.inserted.bytes.empty() || step.pos != last.pos ||
          Size(step.removed) != Size(last.inserted))
        return false;
      last.inserted = std::move(step.inserted);
      return true;
    case EditKind::Other:
      return false;
  }
  return false;
}

void UndoHistory::Record(UndoStep step) {
  redo_.clear();
  if (!undo_.empty() && MergeInto(undo_.back(), step)) return;
  undo_.push_back(std::move(step));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
}

void UndoHistory::Rebase(int pos, int removed, int inserted) {
  redo_.clear();
  const int delta = inserted - removed;
  // The edit's range in the text as it was after each step, from the newest step back.
  int from = pos, to = pos + removed;
  for (std::size_t k = undo_.size(); k-- > 0;) {
    UndoStep& step = undo_[k];
    const int begin = step.pos, end = step.pos + Size(step.inserted);
    if (from >= end) {
      // After the step's text: before the step, the edit lay further by what the step changed.
      const int shift = Size(step.removed) - Size(step.inserted);
      from += shift;
      to += shift;
    } else if (to <= begin) {
      step.pos += delta;
    } else {
      // The edit changed this step's text: it cannot be taken back, nor anything before it.
      undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
      break;
    }
  }
  if (!undo_.empty()) undo_.back().sealed = undo_.back().closed = true;
}

void UndoHistory::Seal() {
  if (!undo_.empty()) undo_.back().sealed = true;
}

UndoStep UndoHistory::TakeUndo() {
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  Seal();  // what is typed after an undo is a step of its own
  return step;
}

void UndoHistory::PushRedo(UndoStep step) {
  redo_.push_back(std::move(step));
}

UndoStep UndoHistory::TakeRedo() {
  UndoStep step = std::move(redo_.back());
  redo_.pop_back();
  return step;
}

void UndoHistory::PushUndo(UndoStep step) {
  step.sealed = step.closed = true;
  undo_.push_back(std::move(step));
}

}  // namespace pemrin
