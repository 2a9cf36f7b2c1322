/*
 * Keeps the selection and the colour of the next insertion in step with the document through each
 * edit. Selection calls snap through the document's character boundaries and meet in Place; edits
 * instead set anchor_ and caret_ directly after the document changes. Observers always hear
 * SelectionChanged before Edited, so an Edited handler sees the final selection.
 */
#include "editor/EditorModel.h"

#include <algorithm>

#include "editor/SjisText.h"

namespace pemrin {

// The chosen colour is dropped even when nothing moves, but the typing step of the undo history is
// sealed only on a real move, so placing the caret where it already stands keeps typing merged.
void EditorModel::Place(int anchor, int caret) {
  const bool moved = anchor != anchor_ || caret != caret_;
  anchor_ = anchor;
  caret_ = caret;
  chosenColor_.reset();
  if (!moved) return;
  doc_.SealHistory();
  NotifySelection();
}

void EditorModel::Select(int start, int length) {
  const int size = doc_.Length();
  start = doc_.CharStart(start);
  int end = start;
  if (length > 0) {
    // The sum is taken in 64 bits so that a length near INT_MAX cannot overflow. For example, with
    // a double-byte character at bytes 6 and 7, start 4 and length 3 give wanted 7, CharStart
    // gives 6, and the end grows to 8.
    const long long wanted = static_cast<long long>(start) + length;
    end = doc_.CharStart(static_cast<int>(std::min<long long>(size, wanted)));
    // A range that ends inside a character takes the whole character.
    if (end < wanted && end < size) end = doc_.NextChar(end);
  }
  Place(start, end);
}

void EditorModel::SetSelection(int anchor, int caret) {
  Place(doc_.CharStart(anchor), doc_.CharStart(caret));
}

// The order is: a chosen colour, then the selection's first byte, then the byte before the caret,
// then byte 0. At position 0 in an empty document it gives kTextColor.
TColor EditorModel::InsertColor() const {
  if (chosenColor_) return *chosenColor_;
  const int start = SelStart();
  if (SelLength() > 0) return doc_.ColorAt(start);
  if (start > 0) return doc_.ColorAt(start - 1);
  return doc_.Length() > 0 ? doc_.ColorAt(0) : kTextColor;
}

void EditorModel::SetSelColor(TColor color) {
  chosenColor_ = color;
  doc_.SetColor(SelStart(), SelEnd(), color);
}

void EditorModel::SetText(std::string_view text) {
  doc_.SetText(text);
  anchor_ = caret_ = 0;
  chosenColor_.reset();
  NotifySelection();
  NotifyEdit();
}

void EditorModel::ReplaceSelection(std::string_view raw, std::optional<EditKind> record) {
  const Bytes text = NormalizeLineBreaks(Bytes(raw));
  // This is read before the replace, which removes the bytes it is taken from.
  const TColor color = InsertColor();
  if (text.empty() && SelLength() == 0) {
    // Nothing changes: no step, no change to report; what is typed here next keeps the colour
    // it would have taken.
    chosenColor_ = color;
    return;
  }
  const int start = SelStart();
  doc_.Replace(start, SelLength(), text, color, record);
  // The caret is placed by the normalised text's length, not by the raw length passed in.
  anchor_ = caret_ = start + static_cast<int>(text.size());
  chosenColor_ = color;
  NotifySelection();
  NotifyEdit();
}

void EditorModel::DeleteChar(bool backward) {
  if (SelLength() > 0) return ReplaceSelection("", EditKind::Other);
  const int from = backward ? doc_.PrevChar(caret_) : caret_;
  const int to = backward ? caret_ : doc_.NextChar(caret_);
  // This is equal at the start of the text for Backspace and at the end for Delete, so nothing is
  // recorded or reported.
  if (from == to) return;
  // What is typed next takes the deleted character's colour, as after deleting a selection.
  const TColor color = doc_.ColorAt(from);
  doc_.Replace(from, to - from, "", color,
               backward ? EditKind::DeleteBack : EditKind::DeleteForward);
  anchor_ = caret_ = from;
  chosenColor_ = color;
  NotifySelection();
  NotifyEdit();
}

bool EditorModel::Undo() {
  const std::optional<std::pair<int, int>> range = doc_.Undo();
  if (!range) return false;
  // As the control does: the text the undo put back is selected.
  anchor_ = range->first;
  caret_ = range->second;
  chosenColor_.reset();
  NotifySelection();
  NotifyEdit();
  return true;
}

bool EditorModel::Redo() {
  const std::optional<int> caret = doc_.Redo();
  if (!caret) return false;
  anchor_ = caret_ = *caret;
  chosenColor_.reset();
  NotifySelection();
  NotifyEdit();
  return true;
}

void EditorModel::AddObserver(EditorModelObserver* observer) {
  observers_.push_back(observer);
}

void EditorModel::RemoveObserver(EditorModelObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void EditorModel::NotifySelection() {
  for (EditorModelObserver* observer : observers_) observer->SelectionChanged();
}

void EditorModel::NotifyEdit() {
  for (EditorModelObserver* observer : observers_) observer->Edited();
}

}  // namespace pemrin
