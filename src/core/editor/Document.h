#pragma once
// The document both editors edit: code page 932 bytes with CR LF line breaks, the colour of
// every byte, the lead bytes that stand alone, and the history of undoable edits. Qt-free.
//
// - Characters are read from a line's start: a lead byte followed by a trail byte is one
//   character, any other byte one of its own. A lead byte that has no trail byte after it when
//   it enters the document is marked and stays a character of its own, whatever is put after it
//   later: what is typed next to a truncated character never joins it. Text() is the bytes.
// - A byte's colour is a TColor or kTextColor (the text colour as it is when shown). Colouring
//   every tag is recorded for each line by one scan and applied to a line when its colours are
//   first needed (shown, asked for, edited); the result is that of the whole-document pass.
// - Colours are no part of the history of edits; an undone edit gives its text back in the
//   colours it had.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Types.h"
#include "editor/ByteText.h"
#include "editor/ColorRunList.h"
#include "editor/ColorRuns.h"
#include "editor/LoneLeads.h"
#include "editor/TagColoring.h"
#include "editor/UndoHistory.h"

namespace pemrin {

// An edit as the document saw it: bytes [pos, pos + removed) became `inserted` bytes; lines
// [firstLine, firstLine + removedLines] became [firstLine, firstLine + insertedLines].
struct TextChange {
  int pos;
  int removed;
  int inserted;
  int firstLine;
  int removedLines;
  int insertedLines;
};

class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  virtual void TextReplaced(const TextChange& change) = 0;
  // The colours of lines [first, last] changed, not their text.
  virtual void ColorsChanged(int first, int last) = 0;
  // The whole text was replaced.
  virtual void TextReset() = 0;
};

class Document {
 public:
  Document() { SetText(""); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // --- Text ------------------------------------------------------------------------------------
  // Replaces everything (line breaks made CR LF); every byte in the text colour; no history.
  void SetText(std::string_view text);
  int Length() const { return text_.Length(); }
  Bytes Text() const { return text_.All(); }
  Bytes Range(int pos, int count) const { return text_.Range(pos, count); }
  char At(int pos) const { return text_.At(pos); }
  // Bytes [pos, pos + count) in one piece, valid until the next change.
  const char* Contiguous(int pos, int count) { return text_.Contiguous(pos, count); }
  // The same where they lie in one piece already (the gap of the last edit is elsewhere);
  // nullptr otherwise.
  const char* Span(int pos, int count) const { return text_.Span(pos, count); }

  int LineCount() const { return text_.LineCount(); }
  int LineStart(int line) const { return text_.LineStart(line); }
  // The end of the line's text, before its line break.
  int LineEnd(int line) const { return text_.LineEnd(line); }
  int LineEndWithBreak(int line) const { return text_.LineEndWithBreak(line); }
  int LineOf(int pos) const { return text_.LineOf(pos); }
  Bytes LineText(int line) const;

  // --- Characters --------------------------------------------------------------------------------
  // The start of the character pos lies in (a line break's CR for a position inside it); pos
  // is cut to [0, Length()].
  int CharStart(int pos) const;
  // The character boundary after / before a boundary (a line break is one step).
  int NextChar(int pos) const;
  int PrevChar(int pos) const;
  // Bytes of the character that starts at a boundary pos (2 for a line break).
  int CharLength(int pos) const;
  bool IsLoneLead(int pos) const { return lone_.Contains(pos); }
  // The lone lead bytes in [from, to), as offsets from `from`.
  std::vector<int> LoneLeadsIn(int from, int to) const { return lone_.In(from, to); }

  // --- Colours -----------------------------------------------------------------------------------
  // The colour of the byte at pos (kTextColor for text never coloured).
  TColor ColorAt(int pos) const;
  // The colours of bytes [from, to).
  ColorRuns Colors(int from, int to) const;
  void SetColor(int from, int to, TColor color);
  // Every byte in textColor, the inside of every tag in tagColor (see TagColoring.h).
  void ColorTags(TColor textColor, TColor tagColor);

  // --- Edits -------------------------------------------------------------------------------------
  // Replaces bytes [pos, pos + removed) (character boundaries) with text, whose line breaks
  // are made CR LF, in the given colour. With a kind the edit is recorded for undo; without,
  // the history stays usable before it.
  void Replace(int pos, int removed, std::string_view text, TColor color,
               std::optional<EditKind> record);

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  // Takes back the last step; the range of the text it put back.
  std::optional<std::pair<int, int>> Undo();
  // Does the last undone step again; the position after the text it put back.
  std::optional<int> Redo();
  // Typing after this is a step of its own.
  void SealHistory() { history_.Seal(); }
  const UndoHistory& History() const { return history_; }

  void AddObserver(DocumentObserver* observer);
  void RemoveObserver(DocumentObserver* observer);

 private:
  // Applies a pending tag colouring to the lines of [from, to).
  void EnsureColors(int from, int to) const;
  void EnsureLineColors(int line) const;
  // Replaces [pos, pos + removed) with the piece; returns what was there.
  Piece Apply(int pos, int removed, const Piece& inserted);

  ByteText text_;
  // Colours are computed lazily from a tag colouring: filling them in is no change.
  mutable ColorRunList colors_;
  // Per line: 0, or kPending | the line's TagLineFlag bits when a tag colouring waits for it.
  mutable GapBuffer<std::uint8_t> pending_;
  static constexpr std::uint8_t kPending = 0x80;
  LoneLeads lone_;
  TagPass pass_;
  UndoHistory history_;
  std::vector<DocumentObserver*> observers_;
};

// Offsets of the lead bytes in text that have no trail byte after them within it.
std::vector<int> LoneLeadBytes(std::string_view text);

}  // namespace pemrin
