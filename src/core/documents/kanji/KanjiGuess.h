#pragma once
// How the converter decides the code of a text: a byte-order mark at once, then the escape
// sequences of JIS, then whichever reading of the whole text as Shift_JIS, EUC-JP or UTF-8 is
// the likelier Japanese.

#include <cstddef>

#include "documents/kanji/KanjiConverter.h"

namespace pemrin::kanji_detail {

// The byte-order mark that opens a text: UTF-8 (EF BB BF) or UTF-16 (FF FE little-endian,
// FE FF big-endian, or EF BF BE before UTF-16 that the load has put in UTF-8, see
// TextForEditor); length 0 when there is none.
struct ByteOrderMark {
  KanjiCode code = KanjiCode::Sjis;
  size_t length = 0;
  bool bigEndian = false;
  bool inUtf8 = false;  // UTF-16 text written in UTF-8
};
ByteOrderMark FindByteOrderMark(const unsigned char* s, size_t n);

// True when the text designates a Japanese set by escape sequence: ESC $ @ or ESC $ B (JIS X
// 0208), ESC $ ( D (JIS X 0212) or ESC ( I (half-width katakana).
bool HasJisDesignation(const unsigned char* s, size_t n);

struct Decision {
  KanjiCode code;
  bool converted;  // d holds the text converted, length bytes
  size_t length;
};

// The code of a text by all the rules above. With d (which must then hold 4 * n bytes) an
// EUC-JP or UTF-8 text may come back already converted into it; d may be written to in any
// case.
Decision DecideKanjiCode(const unsigned char* s, size_t n, unsigned char* d);

// UTF-8 (without its byte-order mark) to code page 932 into d, which holds 4 * n bytes, as the
// UTF-8 reading converts it; returns the bytes written.
size_t Utf8ToSjisRoomy(const unsigned char* s, size_t n, unsigned char* d);

}  // namespace pemrin::kanji_detail
