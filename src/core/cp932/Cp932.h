#pragma once
// Code page 932 as Windows and glibc's iconv write it. Wherever a character comes into the
// document as a character (typed, pasted, converted from another code) it gets the code chosen
// here, so that a character with two codes is written one way: the IBM codes 0xFA40-0xFC4B for
// the IBM extension kanji (髙 0xFBFC), NEC row 13 for ① № ㈱, the JIS X 0208 cells for ≒ ∵ ¬.

#include <cstdint>
#include <string>
#include <string_view>

namespace pemrin::cp932 {

// A character's code: 0 for none; 0x01-0xFF one byte; from 0x8140 a lead and a trail byte.
using Code = std::uint16_t;

// The code of every code point of the Basic Multilingual Plane, indexed by it. U+0000 has none
// (callers pass NUL through themselves); neither have U+00A5 and U+203E, which would come back
// as the backslash and the tilde.
const Code* EncodeTable();

inline Code Encode(char32_t c) {
  return c < 0x10000 ? EncodeTable()[c] : 0;
}

// The code point that a lead and trail byte decode to, or 0 when they decode to nothing.
char32_t DecodePair(unsigned char lead, unsigned char trail);

// The code of the character a lead and trail byte decode to (a pair that is one of two or three
// codes of its character gives the one Encode gives); the pair itself when it is the only code
// of its character or decodes to nothing.
Code CanonicalPair(unsigned char lead, unsigned char trail);

// Every code of the character whose canonical code (CanonicalPair) is `canonical`, that one
// first: up to three pairs written to codes; returns how many.
int CodesOf(Code canonical, Code codes[3]);

// The code point of JIS X 0212 (and EUC-JP's 0x8F area) row and cell, both 1-94; 0 for none.
char32_t DecodeJisX0212(unsigned row, unsigned cell);

// The UTF-8 sequence at s[i] (i < n): its length, 1 to 4, with its code point in c; or 0 when
// s[i] begins no well-formed sequence, with cutOff set when it begins one that the end of the
// text cuts short. Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
inline std::size_t DecodeUtf8(const unsigned char* s, std::size_t i, std::size_t n, char32_t& c,
                              bool& cutOff) {
  const unsigned b = s[i];
  cutOff = false;
  if (b < 0x80) {
    c = b;
    return 1;
  }
  std::size_t len;
  unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    c = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    c = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= n) {
      cutOff = true;
      return 0;
    }
    const unsigned next = s[i + k];
    if (next < (k == 1 ? lo : 0x80) || next > (k == 1 ? hi : 0xBF)) return 0;
    c = c << 6 | (next & 0x3F);
  }
  return len;
}

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsUtf8(std::string_view bytes);

// Appends code point c in UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// Code page 932 text as UTF-8; a byte or pair that decodes to nothing becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

}  // namespace pemrin::cp932
