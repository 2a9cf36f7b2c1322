#pragma once
// What the converter's readings and conversions share: byte classes, ASCII runs read a word at a
// time, JIS X 0208 to Shift_JIS, and a character written in code page 932.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cp932/Cp932.h"
#include "editor/Sjis.h"

namespace pemrin::kanji_detail {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kGetaLead = 0x81;  // 〓, for bytes that begin no valid character
constexpr unsigned char kGetaTrail = 0xAC;

constexpr bool InRange(unsigned b, unsigned lo, unsigned hi) {
  return b - lo <= hi - lo;
}
constexpr bool IsEucByte(unsigned b) {
  return InRange(b, 0xA1, 0xFE);
}
constexpr bool IsHalfWidthKana(unsigned b) {
  return InRange(b, 0xA1, 0xDF);
}
constexpr bool IsJisByte(unsigned b) {
  return InRange(b, 0x21, 0x7E);
}

// ---- ASCII runs ------------------------------------------------------------------------------

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The number of ASCII bytes that open a word read from memory, given its high bits (not 0).
inline size_t LeadingAscii(uint64_t high) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<size_t>(std::countr_zero(high)) / 8;
  } else {
    return static_cast<size_t>(std::countl_zero(high)) / 8;
  }
}

// Index of the first byte at or after i that is 0x80 or above, or n.
inline size_t SkipAscii(const unsigned char* s, size_t i, size_t n) {
  while (i + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, s + i, 8);
    if (uint64_t high = word & kHighBits) return i + LeadingAscii(high);
    i += 8;
  }
  while (i < n && s[i] < 0x80) ++i;
  return i;
}

// Copies the ASCII run at s[i] to d[o] and advances both past it. Whole words are stored, so
// up to 7 bytes past the run may be written too: the caller's d must hold 4 * n bytes with
// o <= 4 * i, which leaves o + 8 <= 4 * n whenever i + 8 <= n.
inline void CopyAscii(const unsigned char* s, size_t& i, size_t n, unsigned char* d, size_t& o) {
  while (i + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, s + i, 8);
    std::memcpy(d + o, &word, 8);
    if (uint64_t high = word & kHighBits) {
      size_t k = LeadingAscii(high);
      i += k;
      o += k;
      return;
    }
    i += 8;
    o += 8;
  }
  while (i < n && s[i] < 0x80) d[o++] = s[i++];
}

// ---- JIS X 0208 to Shift_JIS -------------------------------------------------------------------

// Shift_JIS of a JIS X 0208 row by the arithmetic of the two codes, as tables: the lead byte
// depends on the row alone, the trail byte on the cell and whether the row is odd. Indexed by
// the EUC-JP bytes (JIS bytes | 0x80); the parity of a row is that of its byte.
//
// Rows outside JIS X 0208 follow code page 932 as Windows and eucJP-ms fill them: row 13 holds
// NEC's special characters and rows 89-92 the NEC-selected IBM extension kanji, which come out
// in the code Windows writes for them (≒ 0x81E0 rather than 0x8790, 髙 0xFBFC rather than
// 0xEEE0); rows 85-88 and 93-94 are user-defined characters, 0xF040 on.
struct SjisTables {
  unsigned char lead[256] = {};
  unsigned char trail[2][256] = {};
  bool canonical[256] = {};  // the row has characters with another, preferred code
};
constexpr SjisTables MakeSjisTables() {
  SjisTables t;
  for (unsigned j = 0x21; j <= 0x7E; ++j) {
    const unsigned row = j - 0x20;
    const bool userDefined = (row >= 85 && row <= 88) || row >= 93;
    const unsigned k = userDefined ? j + 10 : j;  // user-defined rows follow row 94 in Shift_JIS
    t.lead[j | 0x80] = static_cast<unsigned char>(((k + 1) >> 1) + (k <= 0x5E ? 0x70 : 0xB0));
    t.trail[1][j | 0x80] = static_cast<unsigned char>(j + (j < 0x60 ? 0x1F : 0x20));
    t.trail[0][j | 0x80] = static_cast<unsigned char>(j + 0x7E);
    t.canonical[j | 0x80] = row == 13 || (row >= 89 && row <= 92);
  }
  return t;
}
inline constexpr SjisTables kSjis = MakeSjisTables();

// Writes the Shift_JIS form of the EUC-JP pair (a, b), both in 0xA1-0xFE.
inline void EucPairToSjis(unsigned a, unsigned b, unsigned char* out) {
  out[0] = kSjis.lead[a];
  out[1] = kSjis.trail[a & 1][b];
  if (kSjis.canonical[a]) [[unlikely]] {
    const cp932::Code code = cp932::CanonicalPair(out[0], out[1]);
    out[0] = static_cast<unsigned char>(code >> 8);
    out[1] = static_cast<unsigned char>(code & 0xFF);
  }
}

// ---- Characters in code page 932 ---------------------------------------------------------------

// The most bytes one character takes: "&#1114111;".
constexpr size_t kMaxCharBytes = 10;

// Writes code point c, whose code (cp932::Encode) is given, as code page 932: that code, or the
// numeric character reference "&#N;" (decimal) that a browser shows as the same character when
// it has none. Returns the bytes written.
inline size_t PutCode(cp932::Code code, char32_t c, unsigned char* out) {
  if (code >= 0x100) {
    out[0] = static_cast<unsigned char>(code >> 8);
    out[1] = static_cast<unsigned char>(code & 0xFF);
    return 2;
  }
  if (code != 0 || c == 0) {
    out[0] = static_cast<unsigned char>(code);
    return 1;
  }
  unsigned char digits[7];
  size_t count = 0;
  do {
    digits[count++] = static_cast<unsigned char>('0' + c % 10);
    c /= 10;
  } while (c != 0);
  size_t o = 0;
  out[o++] = '&';
  out[o++] = '#';
  while (count > 0) out[o++] = digits[--count];
  out[o++] = ';';
  return o;
}

inline size_t PutChar(char32_t c, unsigned char* out) {
  return PutCode(cp932::Encode(c), c, out);
}

// Bytes written one character at a time, none past the capacity: a character that does not
// fit whole is not written, and nothing after it.
struct CheckedOut {
  unsigned char* d;
  size_t capacity;
  size_t o = 0;
  bool full = false;

  bool Room(size_t k) {
    if (!full && capacity - o >= k) return true;
    full = true;
    return false;
  }
  void Put(const unsigned char* p, size_t k) {
    if (!Room(k)) return;
    std::memcpy(d + o, p, k);
    o += k;
  }
  void PutCodePoint(char32_t c) {
    unsigned char bytes[kMaxCharBytes];
    Put(bytes, PutChar(c, bytes));
  }
  void PutGeta() {
    const unsigned char geta[2] = {kGetaLead, kGetaTrail};
    Put(geta, 2);
  }
};

}  // namespace pemrin::kanji_detail
