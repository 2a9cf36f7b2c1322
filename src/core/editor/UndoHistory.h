#pragma once
// The history of the edits the user can take back and do again. A step holds the bytes an
// edit removed and inserted, with their colours and lone lead bytes, so that undoing it gives
// the text back as it was, in its colours.
//
// Typing merges into one step as long as the caret only follows it; Backspace and Delete
// likewise. A replacement of exactly what the last replacement inserted (the candidates of one
// completion) merges into it. An edit the program makes that must not be undoable does not end
// the history: the steps after it move by what it added, and a step whose text it touched is
// dropped, with every step before it.

#include <cstddef>
#include <deque>
#include <vector>

#include "app/Types.h"
#include "editor/ColorRuns.h"

namespace pemrin {

enum class EditKind {
  Typing,         // typed at the caret
  DeleteBack,     // Backspace
  DeleteForward,  // Delete
  Replacement,    // the program's undoable replacement (completion, '>', Enter, colour code)
  Other,          // paste, cut, drop: a step of its own
};

// Bytes with what the document keeps beside them.
struct Piece {
  Bytes bytes;
  ColorRuns colors;
  std::vector<int> lone;  // offsets of lone lead bytes
};

struct UndoStep {
  int pos = 0;
  Piece removed;
  Piece inserted;
  EditKind kind = EditKind::Other;
  bool sealed = false;  // no typing merges into it any more
  bool closed = false;  // nothing merges into it any more
};

class UndoHistory {
 public:
  // The oldest steps go beyond this many.
  static constexpr std::size_t kMaxSteps = 10000;

  void Clear();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // A new edit: merged into the last step where the rules allow, else a step of its own.
  // Drops what could be redone.
  void Record(UndoStep step);
  // An edit not recorded: replaced [pos, pos + removed) with `inserted` bytes.
  void Rebase(int pos, int removed, int inserted);
  // No typing merges into the last step (the caret moved away from it).
  void Seal();

  // The step to undo, taken off; given back with PushRedo once undone.
  UndoStep TakeUndo();
  void PushRedo(UndoStep step);
  UndoStep TakeRedo();
  void PushUndo(UndoStep step);

  const std::deque<UndoStep>& Steps() const { return undo_; }

 private:
  static bool MergeInto(UndoStep& last, UndoStep& step);

  std::deque<UndoStep> undo_;
  std::vector<UndoStep> redo_;
};

}  // namespace pemrin
