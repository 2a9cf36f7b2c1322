/*
 * Holds the text, colours, lone lead bytes and per-line pending flags of a Document and keeps them
 * in step through Apply, through which every edit, undo and redo passes. Tag colours are deferred:
 * ColorTags fills everything in the text colour and marks lines, and EnsureLineColors colours a
 * marked line the first time its colours are read or changed. Character boundaries come from the
 * bytes plus the lone-lead set, which SetText and Replace compute from the text they bring in.
 * Observers hear of each change after it is made.
 */
#include "editor/Document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/Sjis.h"
#include "editor/SjisText.h"

namespace pemrin {

namespace {

bool IsLead(char c) {
  return IsSjisLeadByte(static_cast<unsigned char>(c));
}

bool IsTrail(char c) {
  return IsSjisTrailByte(static_cast<unsigned char>(c));
}

// Whether text has a line break that is not CR LF: an LF without a CR before it, or more CRs
// than LFs. Two byte searches, as fast as the memory.
bool HasLoneBreak(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  std::size_t lf = 0, cr = 0;
  // Any LF not directly after a CR is a lone break at once; past this loop every LF has its CR, so
  // more CRs than LFs means a CR stands alone.
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
    if (p == begin || p[-1] != '\r') return true;
    ++lf;
  }
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p)
    ++cr;
  return cr != lf;
}

// Whether the eight bytes at p are all below 0x80.
bool AllAscii(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  // A byte is 0x80 or above exactly when its top bit is set, so masking all eight top bits tests
  // the word at once; memcpy reads it at any alignment.
  return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

std::vector<int> LoneLeadBytes(std::string_view text) {
  std::vector<int> lone;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    // ASCII, most of an HTML page, eight bytes at a time.
    while (i + 8 <= n && AllAscii(text.data() + i)) i += 8;
    if (i >= n) break;
    if (!IsLead(text[i])) continue;
    // A lead byte followed by a trail byte is a pair, and the trail is skipped; a lead byte that
    // is the last byte or stands before a non-trail byte such as LF is recorded as lone.
    if (i + 1 < n && IsTrail(text[i + 1]))
      ++i;
    else
      lone.push_back(static_cast<int>(i));
  }
  return lone;
}

void Document::SetText(std::string_view text) {
  Bytes normalized;
  if (HasLoneBreak(text)) {
    // Only text with lone breaks is copied and normalised; text already all CR LF is used without
    // a copy.
    normalized = NormalizeLineBreaks(Bytes(text));
    text = normalized;
  }
  // Everything is made aside first: when memory runs out, the document stays as it was.
  ByteText bytes;
  bytes.Assign(text);
  ColorRunList colors;
  colors.Reset(bytes.Length(), kTextColor);
  GapBuffer<std::uint8_t> pending;
  // One pending flag per line, all clear: no tag pass waits for any line.
  const std::vector<std::uint8_t> none(static_cast<std::size_t>(bytes.LineCount()), 0);
  pending.Assign(none.data(), static_cast<int>(none.size()));
  LoneLeads lone;
  lone.Assign(LoneLeadBytes(text));
  // The new parts replace the old only after every allocating step above has succeeded.
  text_ = std::move(bytes);
  colors_ = std::move(colors);
  pending_ = std::move(pending);
  lone_ = std::move(lone);
  // The old history holds offsets into the old text, so it is dropped.
  history_.Clear();
  for (DocumentObserver* observer : observers_) observer->TextReset();
}

Bytes Document::LineText(int line) const {
  // A line outside the document gives no bytes.
  if (line < 0 || line >= LineCount()) return Bytes();
  const int start = LineStart(line);
  return Range(start, LineEnd(line) - start);
}

// --- Characters ----------------------------------------------------------------------------------

int Document::CharStart(int pos) const {
  pos = std::clamp(pos, 0, Length());
  if (pos == Length()) return pos;
  const int line = LineOf(pos);
  const int start = LineStart(line), end = LineEnd(line);
  // A position on the CR or LF resolves to the CR at the line's end.
  if (pos >= end) return end;
  // The byte after one that cannot begin a pair (or after a lone lead byte) starts a character:
  // step back to one, then read forward.
  int at = pos;
  while (at > start && IsLead(At(at - 1)) && !lone_.Contains(at - 1)) --at;
  // Reads forward by CharLength until the next boundary passes pos: with a lead at 10 and its
  // trail at 11, and no lead byte at 9, pos 11 steps back to 10 and returns 10.
  while (true) {
    const int next = at + CharLength(at);
    if (next > pos) return at;
    at = next;
  }
}

int Document::CharLength(int pos) const {
  if (pos >= Length()) return 0;
  const char c = At(pos);
  // A CR is always half of a CR LF, so it spans both bytes.
  if (c == '\r') return 2;
  if (!IsLead(c) || pos + 1 >= Length() || !IsTrail(At(pos + 1))) return 1;
  // A lone lead byte stays one byte even when a trail byte now follows it.
  return lone_.Contains(pos) ? 1 : 2;
}

int Document::NextChar(int pos) const {
  // max(1, …) makes each step at least one byte; at the end CharLength is 0 and min holds the
  // result at Length().
  return std::min(Length(), pos + std::max(1, CharLength(pos)));
}

int Document::PrevChar(int pos) const {
  if (pos <= 0) return 0;
  const int line = LineOf(pos);
  // At a line start the previous character is the CR LF two bytes before.
  if (pos == LineStart(line) && line > 0) return pos - 2;
  return CharStart(pos - 1);
}

// --- Colours -------------------------------------------------------------------------------------

void Document::EnsureLineColors(int line) const {
  const std::uint8_t flags = pending_[line];
  // A line is coloured once; its flag is cleared so later reads skip it.
  if (flags == 0) return;
  pending_.At(line) = 0;
  const int start = LineStart(line);
  const Bytes bytes = Range(start, LineEndWithBreak(line) - start);
  // The pass left the line in the text colour: only its tags change.
  int at = start;
  for (const ColorRun& run : TagLineColors(bytes, flags, pass_)) {
    if (run.color != pass_.textColor) colors_.Fill(at, at + run.length, run.color);
    // at advances by every run, coloured or not, so each later run lands at its own offset.
    at += run.length;
  }
}

void Document::EnsureColors(int from, int to) const {
  // to - 1 is the last byte of the range; max keeps an empty range on the line of `from`.
  const int last = LineOf(std::max(from, to - 1));
  for (int line = LineOf(from); line <= last; ++line) EnsureLineColors(line);
}

TColor Document::ColorAt(int pos) const {
  EnsureLineColors(LineOf(pos));
  return colors_.At(pos);
}

ColorRuns Document::Colors(int from, int to) const {
  EnsureColors(from, to);
  return colors_.Runs(from, to);
}

void Document::SetColor(int from, int to, TColor color) {
  from = std::max(0, from);
  to = std::min(Length(), to);
  if (from >= to) return;
  const int first = LineOf(from), last = LineOf(to - 1);
  // Lines the range covers whole need nothing of a pending pass; the two at its ends do.
  EnsureLineColors(first);
  EnsureLineColors(last);
  for (int line = first + 1; line < last; ++line) pending_.At(line) = 0;
  colors_.Fill(from, to, color);
  for (DocumentObserver* observer : observers_) observer->ColorsChanged(first, last);
}

void Document::ColorTags(TColor textColor, TColor tagColor) {
  pass_ = TagPass{textColor, tagColor, -1};
  const int length = Length();
  // Contiguous gives the whole text in one piece, so the scan reads it as one string_view.
  const std::vector<std::uint8_t> flags =
      ScanTagLines(std::string_view(Contiguous(0, length), length), pass_);
  colors_.Reset(length, textColor);
  for (int line = 0; line < static_cast<int>(flags.size()); ++line) {
    // Only a line that starts inside a tag or holds an opener waits for the pass; every other line
    // keeps the text colour that Reset gave it.
    const bool tags = flags[line] & (kStartsInTag | kHoldsOpener);
    pending_.At(line) = tags ? static_cast<std::uint8_t>(kPending | flags[line]) : 0;
  }
  for (DocumentObserver* observer : observers_) observer->ColorsChanged(0, LineCount() - 1);
}

// --- Edits ---------------------------------------------------------------------------------------

Piece Document::Apply(int pos, int removed, const Piece& inserted) {
  const int first = LineOf(pos);
  const int last = removed > 0 ? LineOf(pos + removed) : first;
  // The pending lines the edit touches are coloured first, so the removed bytes go to the undo
  // piece in their true colours and those lines' flags can be dropped.
  for (int line = first; line <= last; ++line) EnsureLineColors(line);
  const int added = static_cast<int>(inserted.bytes.size());
  // out holds what the range had: its bytes, their colours and the lone leads in it as offsets
  // from pos.
  Piece out{Range(pos, removed), colors_.Runs(pos, pos + removed), lone_.In(pos, pos + removed)};
  int newLines = 0;
  for (char c : inserted.bytes) newLines += c == '\n';

  text_.Replace(pos, removed, inserted.bytes);
  colors_.Erase(pos, removed);
  colors_.Insert(pos, inserted.colors);
  lone_.Replace(pos, removed, added, inserted.lone);
  // Lines first + 1 through last merge into `first` and lose their flags; each new line gets a
  // clear flag, and `first` keeps its flag, which EnsureLineColors has cleared.
  pending_.Erase(first + 1, last - first);
  pending_.InsertCopies(first + 1, newLines, 0);
  const TextChange change{pos, removed, added, first, last - first, newLines};
  for (DocumentObserver* observer : observers_) observer->TextReplaced(change);
  return out;
}

void Document::Replace(int pos, int removed, std::string_view text, TColor color,
                       std::optional<EditKind> record) {
  Piece inserted;
  inserted.bytes = HasLoneBreak(text) ? NormalizeLineBreaks(Bytes(text)) : Bytes(text);
  AppendRun(inserted.colors, static_cast<int>(inserted.bytes.size()), color);
  inserted.lone = LoneLeadBytes(inserted.bytes);
  if (!record) {
    Apply(pos, removed, inserted);
    // The recorded steps are given the edit's position and sizes so the history stays usable
    // before it.
    history_.Rebase(pos, removed, static_cast<int>(inserted.bytes.size()));
    return;
  }
  UndoStep step;
  step.pos = pos;
  step.kind = *record;
  // Apply returns what the range held, which becomes the step's removed piece.
  step.removed = Apply(pos, removed, inserted);
  step.inserted = std::move(inserted);
  history_.Record(std::move(step));
}

std::optional<std::pair<int, int>> Document::Undo() {
  if (!history_.CanUndo()) return std::nullopt;
  UndoStep step = history_.TakeUndo();
  // What the step inserted goes in the colours it has now, should it be done again.
  step.inserted = Apply(step.pos, static_cast<int>(step.inserted.bytes.size()), step.removed);
  // The range covers the bytes put back, from pos for the length of what the step had removed.
  const std::pair<int, int> range{step.pos, step.pos + static_cast<int>(step.removed.bytes.size())};
  history_.PushRedo(std::move(step));
  return range;
}

std::optional<int> Document::Redo() {
  if (!history_.CanRedo()) return std::nullopt;
  UndoStep step = history_.TakeRedo();
  // Redo applies the inserted piece again over the text the undo put back, and keeps what it
  // replaces for the next undo.
  step.removed = Apply(step.pos, static_cast<int>(step.removed.bytes.size()), step.inserted);
  const int caret = step.pos + static_cast<int>(step.inserted.bytes.size());
  history_.PushUndo(std::move(step));
  return caret;
}

void Document::AddObserver(DocumentObserver* observer) {
  observers_.push_back(observer);
}

void Document::RemoveObserver(DocumentObserver* observer) {
  // erase with remove drops every registration of the observer, even one added twice.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace pemrin
