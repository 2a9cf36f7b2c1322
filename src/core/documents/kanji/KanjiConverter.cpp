// The kanji-code converter: EUC-JP and JIS to Shift_JIS, and the choice among the codes. Every
// path is a forward byte loop with no allocation.

#include "documents/kanji/KanjiConverter.h"

#include <cstring>

#include "documents/kanji/KanjiBytes.h"
#include "documents/kanji/KanjiGuess.h"
#include "documents/kanji/UnicodeToSjis.h"

namespace pemrin {

namespace {

using namespace kanji_detail;

// With kChecked false the caller has made sure that dst holds 4 * n bytes (no character
// writes more than four bytes for each byte it reads); with kChecked true every write is
// checked and conversion stops before a character that does not fit.

template <bool kChecked>
size_t EucToSjis(const unsigned char* s, size_t n, unsigned char* d, size_t capacity) {
  size_t i = 0;
  size_t o = 0;
  auto room = [&](size_t k) { return !kChecked || capacity - o >= k; };
  while (i < n) {
    unsigned b = s[i];
    if (b < 0x80) {
      if constexpr (!kChecked) {
        CopyAscii(s, i, n, d, o);
        continue;
      }
      if (!room(1)) break;
      d[o++] = static_cast<unsigned char>(b);
      ++i;
      continue;
    }
    if (IsEucByte(b) && i + 1 < n && IsEucByte(s[i + 1])) {
      if (!room(2)) break;
      EucPairToSjis(b, s[i + 1], d + o);
      o += 2;
      i += 2;
      continue;
    }
    if (b == 0x8E && i + 1 < n && IsHalfWidthKana(s[i + 1])) {
      if (!room(1)) break;
      d[o++] = s[i + 1];
      i += 2;
      continue;
    }
    if (b == 0x8F && i + 2 < n && IsEucByte(s[i + 1]) && IsEucByte(s[i + 2])) {
      if (char32_t c = cp932::DecodeJisX0212(s[i + 1] - 0xA0, s[i + 2] - 0xA0)) {
        unsigned char bytes[kMaxCharBytes];
        const size_t k = PutChar(c, bytes);
        if (!room(k)) break;
        std::memcpy(d + o, bytes, k);
        o += k;
        i += 3;
        continue;
      }
    }
    // A byte that begins nothing valid (or an empty cell of the 0x8F area): one geta.
    const size_t used =
        b == 0x8F && i + 2 < n && IsEucByte(s[i + 1]) && IsEucByte(s[i + 2]) ? 3 : 1;
    if (!room(2)) break;
    d[o++] = kGetaLead;
    d[o++] = kGetaTrail;
    i += used;
  }
  return o;
}

size_t JisToSjisText(const unsigned char* s, size_t n, unsigned char* d, size_t capacity) {
  enum class Set { Ascii, Kana, Kanji, Supplement };
  Set set = Set::Ascii;  // the set designated to G0
  bool shifted = false;  // SO: half-width katakana until SI
  CheckedOut out{d, capacity};
  size_t i = 0;
  while (i < n && !out.full) {
    unsigned b = s[i];
    if (b == kEsc) {
      size_t left = n - i;
      size_t used = 0;
      if (left >= 3 && s[i + 1] == '(') {
        if (s[i + 2] == 'B' || s[i + 2] == 'J') {
          set = Set::Ascii;
          used = 3;
        } else if (s[i + 2] == 'I') {
          set = Set::Kana;
          used = 3;
        }
      } else if (left >= 3 && s[i + 1] == '$') {
        if (s[i + 2] == '@' || s[i + 2] == 'B') {
          set = Set::Kanji;
          used = 3;
        } else if (left >= 4 && s[i + 2] == '(' && s[i + 3] == 'D') {
          set = Set::Supplement;
          used = 4;
        }
      } else if (left >= 3 && s[i + 1] == '&' && s[i + 2] == '@') {
        used = 3;  // announces the 1990 revision of JIS X 0208, which the next ESC $ B selects
      }
      if (used != 0) {
        i += used;
        continue;
      }
      // An escape the converter does not know passes through as it stands.
    } else if (b == 0x0E || b == 0x0F) {  // SO, SI
      shifted = b == 0x0E;
      ++i;
      continue;
    }
    if (!IsJisByte(b) || (set == Set::Ascii && !shifted)) {
      // Controls, space, DEL and bytes of 0x80 and above in every set; everything in ASCII.
      out.Put(s + i, 1);
      ++i;
      continue;
    }
    if (shifted || set == Set::Kana) {
      const unsigned char kana = static_cast<unsigned char>(b + 0x80);
      if (b <= 0x5F) {
        out.Put(&kana, 1);
      } else {
        out.PutGeta();
      }
      ++i;
      continue;
    }
    if (i + 1 >= n || !IsJisByte(s[i + 1])) {  // half a pair
      out.PutGeta();
      ++i;
      continue;
    }
    if (set == Set::Kanji) {
      unsigned char pair[2];
      EucPairToSjis(b | 0x80, s[i + 1] | 0x80u, pair);
      out.Put(pair, 2);
    } else if (char32_t c = cp932::DecodeJisX0212(b - 0x20, s[i + 1] - 0x20)) {
      out.PutCodePoint(c);
    } else {
      out.PutGeta();
    }
    i += 2;
  }
  return out.o;
}

size_t Convert(const Decision& decision, const unsigned char* s, size_t n, unsigned char* d,
               size_t capacity) {
  const bool roomy = capacity / 4 >= n;
  switch (decision.code) {
    case KanjiCode::Sjis: {
      const size_t written = n < capacity ? n : capacity;
      if (written != 0) std::memcpy(d, s, written);
      return written;
    }
    case KanjiCode::Euc:
      if (decision.converted) return decision.length;
      return roomy ? EucToSjis<false>(s, n, d, capacity) : EucToSjis<true>(s, n, d, capacity);
    case KanjiCode::Jis:
      return JisToSjisText(s, n, d, capacity);
    case KanjiCode::Utf8:
    case KanjiCode::Utf16:
      break;
  }
  if (decision.converted) return decision.length;
  const ByteOrderMark bom = FindByteOrderMark(s, n);
  if (decision.code == KanjiCode::Utf16 && !bom.inUtf8)
    return Utf16ToSjis(s + bom.length, n - bom.length, bom.bigEndian, d, capacity);
  if (roomy) return Utf8ToSjisRoomy(s + bom.length, n - bom.length, d);
  return Utf8ToSjis(s + bom.length, n - bom.length, d, capacity);
}

}  // namespace

const char* KanjiCodeWord(int code) {
  switch (code) {
    case static_cast<int>(KanjiCode::Jis):
      return "JIS";
    case static_cast<int>(KanjiCode::Euc):
      return "EUC";
    case static_cast<int>(KanjiCode::Utf8):
      return "UTF-8";
    case static_cast<int>(KanjiCode::Utf16):
      return "UTF-16";
    default:
      return "SJIS";
  }
}

int DetectKanjiCode(const unsigned char* text, size_t length) {
  if (length < 3) return 0;
  for (size_t i = 0; i < length - 2; ++i) {
    if (text[i] != kEsc) continue;
    if (text[i + 1] == 0x24) {
      if (text[i + 2] == 0x40 || text[i + 2] == 0x42) return 1;
      if (i + 3 < length && text[i + 2] == 0x28 && text[i + 3] == 0x44) return 1;
    } else if (i + 5 < length && text[i + 1] == 0x26 && text[i + 2] == 0x40 &&
               text[i + 3] == 0x1B && text[i + 4] == 0x24 && text[i + 5] == 0x40) {
      return 1;
    }
  }
  for (size_t j = 0; j < length - 2; ++j) {
    if (IsEucByte(text[j]) && IsEucByte(text[j + 1]) && IsEucByte(text[j + 2])) return 2;
  }
  return 0;
}

KanjiCode GuessKanjiCode(const unsigned char* text, size_t length) {
  return DecideKanjiCode(text, length, nullptr).code;
}

int StatusKanjiCode(const unsigned char* text, size_t length) {
  return static_cast<int>(GuessKanjiCode(text, length));
}

ConversionResult ConvertToSjis(const unsigned char* src, size_t srcLength, unsigned char* dst,
                               size_t dstCapacity) {
  const bool roomy = dstCapacity / 4 >= srcLength;
  const Decision decision = DecideKanjiCode(src, srcLength, roomy ? dst : nullptr);
  return {Convert(decision, src, srcLength, dst, dstCapacity), decision.code};
}

std::string TextForEditor(const std::string& file) {
  const auto* s = reinterpret_cast<const unsigned char*>(file.data());
  const ByteOrderMark bom = FindByteOrderMark(s, file.size());
  if (bom.code != KanjiCode::Utf16 || bom.inUtf8) return file;
  return "\xEF\xBF\xBE" + Utf16ToUtf8(s + bom.length, file.size() - bom.length, bom.bigEndian);
}

std::string ConvertToSjis(const std::string& src, KanjiCode* codeOut) {
  std::string out(4 * src.size(), '\0');
  ConversionResult result =
      ConvertToSjis(reinterpret_cast<const unsigned char*>(src.data()), src.size(),
                    reinterpret_cast<unsigned char*>(out.data()), out.size());
  out.resize(result.length);
  if (codeOut != nullptr) *codeOut = result.code;
  return out;
}

}  // namespace pemrin
