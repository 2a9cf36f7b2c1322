/*
 * Adds the in-memory editor's row wrapping and its own clipboard to the shared model.
 */
#include "editor/MemoryEditor.h"

namespace pemrin {

std::vector<int> MemoryEditor::WrapLine(int line) const {
  std::vector<int> starts;
  if (wrapWidth_ <= 0) return starts;
  const Document& doc = Doc();
  const int begin = doc.LineStart(line), end = doc.LineEnd(line);
  int rowStart = begin;
  // Wrapping walks whole characters, and a row breaks before a character that would take it past
  // the width. For example, with width 4, "ab", a double-byte character and "c" give one row start
  // at 4. The at > rowStart check keeps at least one character in each row.
  for (int at = begin; at < end;) {
    const int next = doc.NextChar(at);
    if (at > rowStart && next - rowStart > wrapWidth_) {
      rowStart = at;
      starts.push_back(at - begin);
    }
    at = next;
  }
  return starts;
}

void MemoryEditor::CutToClipboard() {
  if (SelLength() == 0) return;
  clipboard_ = SelText();
  Model().ReplaceSelection(Bytes(), EditKind::Other);
}

void MemoryEditor::CopyToClipboard() {
  if (SelLength() > 0) clipboard_ = SelText();
}

void MemoryEditor::PasteFromClipboard() {
  if (!clipboard_.empty()) Model().ReplaceSelection(clipboard_, EditKind::Other);
}

}  // namespace pemrin
