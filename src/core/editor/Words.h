#pragma once
// Words for double clicks and Ctrl+arrows: runs of characters of one class (letters and
// digits, hiragana, katakana, kanji, punctuation), spaces between them. A line break is a word
// of its own.

#include <utility>

#include "editor/Document.h"

namespace pemrin {

enum class CharClass { Space, Word, Hiragana, Katakana, Kanji, Punctuation, LineBreak };

// The class of the character that starts at pos (LineBreak at the end of the text).
CharClass ClassAt(const Document& doc, int pos);
// The run of characters of one class around pos: what a double click selects.
std::pair<int, int> WordAt(const Document& doc, int pos);
// Where Ctrl+Right and Ctrl+Left go from pos.
int NextWordStart(const Document& doc, int pos);
int PreviousWordStart(const Document& doc, int pos);

}  // namespace pemrin
