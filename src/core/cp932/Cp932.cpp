/*
 * Converts between CP932 bytes and Unicode using the tables: an encode table indexed by UTF-16
 * unit and built on first use, pair decoding, one canonical code for pairs that share a character,
 * every code of a character, and checks and conversion to UTF-8.
 */
#include "cp932/Cp932.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "cp932/Cp932Table.h"
#include "editor/Sjis.h"

namespace pemrin::cp932 {

namespace {

// Units in this range come out of DecodePair as 0 and are left out of the encode table.
bool IsUndecodable(char16_t unit) {
  return unit >= kUndecodableBase && unit < kUndecodableBase + kUndecodableCount;
}

std::unique_ptr<Code[]> MakeEncodeTable() {
  auto code = std::make_unique<Code[]>(0x10000);  // zero-filled: no code
  for (unsigned b = 1; b < 0x80; ++b) code[b] = static_cast<Code>(b);
  // Single bytes 0xA1 to 0xDF are halfwidth katakana, U+FF61 to U+FF9F.
  for (unsigned b = 0xA1; b <= 0xDF; ++b) code[0xFF61 + b - 0xA1] = static_cast<Code>(b);
  ForEachDoubleByte([&](unsigned char lead, unsigned char trail, int i) {
    const char16_t unit = kDoubleByteUnit[i];
    // Only a pair whose variant is 0 gives its unit a code, so a character reached from several
    // pairs encodes to one of them.
    if (kDoubleByteVariant[i] == 0 && !IsUndecodable(unit))
      code[unit] = static_cast<Code>(lead << 8 | trail);
  });
  // Applied last, so these entries override any code set above for the same unit.
  for (const EncoderOnly& e : kEncoderOnly) code[e.unit] = e.code;
  return code;
}

std::unique_ptr<Code[]> MakeCanonicalTable() {
  auto canonical = std::make_unique<Code[]>(kDoubleByteCount);
  const Code* encode = EncodeTable();
  ForEachDoubleByte([&](unsigned char lead, unsigned char trail, int i) {
    // A variant pair maps to the code the encode table gives its unit; any other pair is its own
    // canonical code.
    canonical[i] = kDoubleByteVariant[i] != 0 ? encode[kDoubleByteUnit[i]]
                                              : static_cast<Code>(lead << 8 | trail);
  });
  return canonical;
}

}  // namespace

const Code* EncodeTable() {
  static const std::unique_ptr<Code[]> table = MakeEncodeTable();
  return table.get();
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t DecodePair(unsigned char lead, unsigned char trail) {
  if (!IsSjisLeadByte(lead) || !IsSjisTrailByte(trail)) return 0;
  const char16_t unit = kDoubleByteUnit[DoubleByteIndex(lead, trail)];
  return IsUndecodable(unit) ? 0 : unit;
}

Code CanonicalPair(unsigned char lead, unsigned char trail) {
  static const std::unique_ptr<Code[]> table = MakeCanonicalTable();
  // Bytes that form no valid pair come back combined and unchanged.
  if (!IsSjisLeadByte(lead) || !IsSjisTrailByte(trail)) return static_cast<Code>(lead << 8 | trail);
  return table[DoubleByteIndex(lead, trail)];
}

int CodesOf(Code canonical, Code codes[3]) {
  // (canonical code, other code) of every pair that is not its character's canonical code.
  static const std::vector<std::pair<Code, Code>> others = [] {
    std::vector<std::pair<Code, Code>> list;
    ForEachDoubleByte([&](unsigned char lead, unsigned char trail, int) {
      const Code c = CanonicalPair(lead, trail);
      if (c != (lead << 8 | trail)) list.emplace_back(c, static_cast<Code>(lead << 8 | trail));
    });
    std::sort(list.begin(), list.end());
    return list;
  }();
  int count = 0;
  codes[count++] = canonical;
  // The list is sorted by canonical code, so this finds the first other code of canonical; at most
  // two are taken.
  auto it = std::lower_bound(others.begin(), others.end(), std::make_pair(canonical, Code{0}));
  for (; it != others.end() && it->first == canonical && count < 3; ++it)
    codes[count++] = it->second;
  return count;
}

char32_t DecodeJisX0212(unsigned row, unsigned cell) {
  // Unsigned wrap makes a row or cell of 0 fail as well; row 2, cell 3 reads entry 94 + 2 = 96.
  if (row - 1 >= 94 || cell - 1 >= 94) return 0;
  return kJisX0212Unit[(row - 1) * 94 + cell - 1];
}

bool IsUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  char32_t c;
  bool cutOff;
  for (std::size_t i = 0, len; i < n; i += len) {
    len = DecodeUtf8(s, i, n, c, cutOff);
    // Empty input counts as UTF-8; one zero length from DecodeUtf8 fails the whole text.
    if (len == 0) return false;
  }
  return true;
}

std::string Cp932ToUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::string out;
  // A byte pair becomes at most three UTF-8 bytes, so mostly double-byte text fits this reserve.
  out.reserve(n + n / 2);
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    // A lead byte at the end, an unmatched byte, or a pair with no character becomes U+FFFD; such
    // a pair still takes both bytes.
    char32_t c = 0xFFFD;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xA1 && b <= 0xDF) {
      c = 0xFF61 + b - 0xA1;
    } else if (i + 1 < n && IsSjisLeadByte(b) && IsSjisTrailByte(s[i + 1])) {
      if (char32_t pair = DecodePair(b, s[i + 1])) c = pair;
      ++i;
    }
    AppendUtf8(c, out);
    ++i;
  }
  return out;
}

}  // namespace pemrin::cp932
