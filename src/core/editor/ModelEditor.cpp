#include "editor/ModelEditor.h"

#include <algorithm>

#include "editor/SjisText.h"

namespace pemrin {

ModelEditor::ModelEditor()
    : model_(std::make_unique<EditorModel>()), rows_([this](int line) { return WrapLine(line); }) {
  model_->AddObserver(this);
  model_->Doc().AddObserver(this);
}

ModelEditor::~ModelEditor() {
  model_->Doc().RemoveObserver(this);
  model_->RemoveObserver(this);
}

// --- Lines and rows ------------------------------------------------------------------------------

int ModelEditor::LineCount() const {
  return wordWrap_ ? rows_.RowCount() : Doc().LineCount();
}

Bytes ModelEditor::Line(int index) const {
  if (!wordWrap_) return Doc().LineText(index);
  int line = 0, row = 0;
  if (!rows_.Find(index, &line, &row)) return Bytes();
  const std::vector<int> starts = rows_.Starts(line);
  const int start = Doc().LineStart(line);
  const int end =
      row + 1 < static_cast<int>(starts.size()) ? start + starts[row + 1] : Doc().LineEnd(line);
  return Doc().Range(start + starts[row], end - start - starts[row]);
}

int ModelEditor::LineFromChar(int pos) const {
  pos = pos < 0 ? SelStart() : std::min(pos, TextLength());
  const int line = Doc().LineOf(pos);
  if (!wordWrap_) return line;
  const std::vector<int> starts = rows_.Starts(line);
  const int column = pos - Doc().LineStart(line);
  const int row =
      static_cast<int>(std::upper_bound(starts.begin(), starts.end(), column) - starts.begin()) - 1;
  return rows_.RowOfLine(line) + row;
}

int ModelEditor::LineIndex(int index) const {
  if (index < 0) index = LineFromChar(-1);
  if (!wordWrap_) return index < Doc().LineCount() ? Doc().LineStart(index) : -1;
  int line = 0, row = 0;
  if (!rows_.Find(index, &line, &row)) return -1;
  return Doc().LineStart(line) + rows_.Starts(line)[row];
}

void ModelEditor::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  RowsChanged();
}

// Rows are kept only while lines wrap.
void ModelEditor::RowsChanged() {
  rows_.Reset(wordWrap_ ? Doc().LineCount() : 0);
}

void ModelEditor::TextReplaced(const TextChange& change) {
  if (wordWrap_)
    rows_.LinesChanged(change.firstLine, change.removedLines + 1, change.insertedLines + 1);
}

void ModelEditor::TextReset() {
  RowsChanged();
}

// --- Selection and edits -------------------------------------------------------------------------

void ModelEditor::SetSelStart(int pos) {
  model_->Select(pos < 0 ? TextLength() : pos, 0);
}

void ModelEditor::SetSelLength(int length) {
  model_->Select(SelStart(), length);
}

void ModelEditor::SetSel(int start, int end) {
  const int size = TextLength();
  if (start < 0) start = size;
  if (end < 0) end = size;
  model_->Select(std::min(start, end), std::abs(end - start));
}

void ModelEditor::SelectAll() {
  model_->Select(0, TextLength());
}

void ModelEditor::SetSelTextBuf(const Bytes& text) {
  model_->ReplaceSelection(text, std::nullopt);
}

void ModelEditor::SetSelTextUndoable(const Bytes& text) {
  model_->ReplaceSelection(text, EditKind::Replacement);
}

void ModelEditor::ReplaceSelectionAsUser(const Bytes& text) {
  model_->ReplaceSelection(text, EditKind::Typing);
}

// --- Colours -------------------------------------------------------------------------------------

TColor ModelEditor::ColorAt(int pos) const {
  if (pos < 0 || pos >= TextLength()) return SelColor();
  return Resolve(Doc().ColorAt(pos));
}

void ModelEditor::ColorTags(TColor textColor, TColor tagColor) {
  model_->Doc().ColorTags(textColor, tagColor);
}

// --- Search --------------------------------------------------------------------------------------

Bytes ModelEditor::TextRange(int pos, int count) const {
  const int from = std::clamp(pos, 0, TextLength());
  const int to = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(pos) + count, from, TextLength()));
  return Doc().Range(from, to - from);
}

// The text is searched where it lies when the gap of the last edit is not in the range; else in
// copies of pieces that double, from the character before the range (whole word looks at it):
// Find Next and Replace All find most matches near where they start, so the bytes copied grow
// with the distance to the match, not with the document.
std::optional<std::pair<int, int>> ModelEditor::SearchedRange(const Bytes& needle, int start,
                                                              int length) const {
  if (needle.empty()) return std::nullopt;
  const int from = Doc().CharStart(start);
  const int to = static_cast<int>(
      std::min<long long>(TextLength(), static_cast<long long>(from) + std::max(0, length)));
  if (from >= to) return std::nullopt;
  return std::make_pair(from, to);
}

int ModelEditor::FindText(const Bytes& needle, int start, int length, FindOptions options) const {
  const auto range = SearchedRange(needle, start, length);
  if (!range) return -1;
  const auto [from, to] = *range;
  const int total = TextLength();
  const int windowStart = from > 0 ? Doc().CharStart(from - 1) : 0;
  // The byte after the searched part comes along, so that whole word can look at it.
  const int windowEnd = std::min(total, to + 1);
  if (const char* piece = Doc().Span(windowStart, windowEnd - windowStart)) {
    const int found = FindSjisText(std::string_view(piece, windowEnd - windowStart), needle,
                                   from - windowStart, to - from, options);
    return found < 0 ? -1 : windowStart + found;
  }
  for (long long step = 4096;; step *= 2) {
    const int end = static_cast<int>(std::min<long long>(to, from + step));
    const Bytes window = Doc().Range(windowStart, std::min(total, end + 1) - windowStart);
    const int found = FindSjisText(window, needle, from - windowStart, end - from, options);
    if (found >= 0) return windowStart + found;
    if (end >= to) return -1;
  }
}

// From the end of the range backwards, in copies of pieces that double: Find Previous finds
// most matches near where it starts. The last match that starts in a piece is the last of the
// range, since any later one would start in the piece as well.
int ModelEditor::FindTextBackward(const Bytes& needle, int start, int length,
                                  FindOptions options) const {
  const auto range = SearchedRange(needle, start, length);
  if (!range) return -1;
  const auto [from, to] = *range;
  const int total = TextLength();
  for (long long step = 4096;; step *= 2) {
    const int lo = Doc().CharStart(static_cast<int>(std::max<long long>(from, to - step)));
    // The character before and the byte after come along, for whole word.
    const int windowStart = lo > 0 ? Doc().CharStart(lo - 1) : 0;
    const Bytes window = Doc().Range(windowStart, std::min(total, to + 1) - windowStart);
    const int found = FindLastSjisText(window, needle, lo - windowStart, to - lo, options);
    if (found >= 0) return windowStart + found;
    if (lo <= from) return -1;
  }
}

}  // namespace pemrin
