/*
 * Classifies the Shift_JIS characters of a Document and builds word moves on those classes.
 * ClassAt reads one or two bytes at a position. WordAt widens a run of one class both ways from a
 * character start. NextWordStart and PreviousWordStart step over such a run together with the
 * spaces beside it. A position at or past the end of the text counts as a line break, so no run
 * reaches past it.
 */
#include "editor/Words.h"

namespace pemrin {

namespace {

CharClass SingleByteClass(unsigned char b) {
  if (b == ' ' || b == '\t') return CharClass::Space;
  // Only CR is a line break; any other control byte counts as punctuation.
  if (b == '\r') return CharClass::LineBreak;
  if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_')
    return CharClass::Word;
  if (b >= 0xA6 && b <= 0xDF) return CharClass::Katakana;  // half-width katakana
  return CharClass::Punctuation;
}

CharClass DoubleByteClass(unsigned code) {
  if (code == 0x8140) return CharClass::Space;                   // full-width space
  if (code >= 0x824F && code <= 0x829A) return CharClass::Word;  // full-width digits, letters
  if (code >= 0x829F && code <= 0x82F1) return CharClass::Hiragana;
  if ((code >= 0x8340 && code <= 0x8396) || code == 0x815B) return CharClass::Katakana;
  if (code >= 0x889F) return CharClass::Kanji;
  return CharClass::Punctuation;
}

}  // namespace

CharClass ClassAt(const Document& doc, int pos) {
  if (pos >= doc.Length()) return CharClass::LineBreak;
  const auto b = static_cast<unsigned char>(doc.At(pos));
  // A CR that spans two bytes is classed by its CR byte, not as a double-byte code.
  if (doc.CharLength(pos) == 2 && b != '\r')
    return DoubleByteClass(b << 8 | static_cast<unsigned char>(doc.At(pos + 1)));
  return SingleByteClass(b);
}

std::pair<int, int> WordAt(const Document& doc, int pos) {
  pos = doc.CharStart(pos);
  const CharClass kind = ClassAt(doc, pos);
  // A line break, or the end of the text, selects nothing.
  if (kind == CharClass::LineBreak) return {pos, pos};
  int start = pos, end = doc.NextChar(pos);
  while (start > 0) {
    const int before = doc.PrevChar(start);
    if (ClassAt(doc, before) != kind) break;
    start = before;
  }
  while (end < doc.Length() && ClassAt(doc, end) == kind) end = doc.NextChar(end);
  return {start, end};
}

int NextWordStart(const Document& doc, int pos) {
  pos = doc.CharStart(pos);
  const CharClass kind = ClassAt(doc, pos);
  // A line break is passed as one character of its own.
  if (kind == CharClass::LineBreak) return doc.NextChar(pos);
  // A word is skipped to its end first; from a space, only the spaces are skipped.
  if (kind != CharClass::Space) pos = WordAt(doc, pos).second;
  while (pos < doc.Length() && ClassAt(doc, pos) == CharClass::Space) pos = doc.NextChar(pos);
  return pos;
}

int PreviousWordStart(const Document& doc, int pos) {
  pos = doc.CharStart(pos);
  if (pos == 0) return 0;
  int before = doc.PrevChar(pos);
  while (before > 0 && ClassAt(doc, before) == CharClass::Space) before = doc.PrevChar(before);
  // Back over a line break only when it is right before pos.
  if (ClassAt(doc, before) == CharClass::LineBreak)
    return before == doc.PrevChar(pos) ? before : doc.NextChar(before);
  // For "ab  " with pos at the end, before backs over both spaces to 'b', and WordAt gives 0.
  return WordAt(doc, before).first;
}

}  // namespace pemrin
