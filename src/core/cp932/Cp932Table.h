#pragma once
// The generated tables of code page 932 (tools/gen_cp932_table.py, from glibc's iconv). Use them
// through cp932/Cp932.h.

#include <cstdint>

namespace pemrin::cp932 {

// Lead bytes 0x81-0x9F and 0xE0-0xFC (60), trail bytes 0x40-0x7E and 0x80-0xFC (188).
inline constexpr int kTrailCount = 188;
inline constexpr int kDoubleByteCount = 60 * kTrailCount;

// Index of a lead/trail pair in the tables below; both bytes must be of their class.
constexpr int DoubleByteIndex(unsigned char lead, unsigned char trail) {
  int l = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  int t = trail <= 0x7E ? trail - 0x40 : trail - 0x80 + 63;
  return l * kTrailCount + t;
}

// Calls f(lead, trail, index) for every lead and trail byte pair, in code order.
template <class F>
void ForEachDoubleByte(F f) {
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const auto l = static_cast<unsigned char>(lead), t = static_cast<unsigned char>(trail);
      f(l, t, DoubleByteIndex(l, t));
    }
  }
}

// Pairs that decode to nothing get placeholders from here on, in code order.
inline constexpr char16_t kUndecodableBase = 0xEC00;
inline constexpr int kUndecodableCount = 1676;

// The UTF-16 unit each pair decodes to (a placeholder for undecodable pairs).
extern const char16_t kDoubleByteUnit[kDoubleByteCount];
// 0 for the pair a character encodes to; n > 0 for another code of the same character.
extern const unsigned char kDoubleByteVariant[kDoubleByteCount];

// Characters that encode to the code of another character (U+301C WAVE DASH to 0x8160, the
// code of U+FF5E), sorted by code point.
struct EncoderOnly {
  char16_t unit;
  std::uint16_t code;
};
inline constexpr int kEncoderOnlyCount = 8;
extern const EncoderOnly kEncoderOnly[kEncoderOnlyCount];

// The code point of each JIS X 0212 row and cell (row - 1) * 94 + cell - 1, as EUC-JP's 0x8F
// area holds it (IBM extension kanji and user-defined characters included); 0 for none.
extern const char16_t kJisX0212Unit[94 * 94];

}  // namespace pemrin::cp932
