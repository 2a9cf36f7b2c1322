// The kanji-code guess. The text is read as Shift_JIS, EUC-JP and UTF-8, and each reading sums
// the cost of the characters it finds; the cheapest reading wins. Costs never decrease along a
// reading, so once one reading is complete another can stop as soon as its partial cost passes
// it: the decision is that of the whole readings, at a fraction of the work. A short pilot on
// the start of the text picks the reading to complete first.

#include "documents/kanji/KanjiGuess.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "documents/kanji/KanjiBytes.h"
#include "documents/kanji/KanjiCharCosts.h"

namespace pemrin::kanji_detail {

namespace {

// Costs in quarter bits. A byte that begins no valid character costs about as much as ten
// ordinary characters, so validity decides unless both readings are about equally broken.
constexpr int64_t kErrorCost = 40 * 4;
constexpr int64_t kTruncatedCost = kErrorCost / 2;  // a last character cut short
// Half-width katakana are rare in Japanese text but come in runs: the first of a run costs
// much more than the ones that follow it.
constexpr int64_t kHalfWidthStartCost = 6 * 4;
constexpr int64_t kHalfWidthRunCost = 0;
constexpr int64_t kEucHalfWidthExtra = 2 * 4;  // 0x8E katakana are rarer still in EUC-JP
// A character of EUC-JP's 0x8F area that code page 932 holds (～ and № as glibc writes them,
// the IBM extension kanji of eucJP-ms) costs what it costs in Shift_JIS and a little more; one
// that it does not hold (the kanji of JIS X 0212) costs as much as a rare kanji and more.
constexpr int64_t kEucThreeByteExtra = 2 * 4;
constexpr int64_t kJisX0212Cost = 24 * 4;
constexpr int64_t kSjisUserDefinedCost = 30 * 4;   // lead bytes 0xF0-0xF9
constexpr int64_t kSjisIbmExtensionCost = 24 * 4;  // lead bytes 0xFA-0xFC
// A character that code page 932 does not hold (an emoji, hangul, a kanji of another country)
// is rare in Japanese text but valid. Of the two-byte forms, which are what EUC-JP kanji and
// Shift_JIS half-width katakana make when they happen to be valid UTF-8, the Latin-1 signs and
// letters (© ® é ü, U+00A0-U+00FF) turn up in pages as often as a kanji does, the rest
// (U+0080-U+009F controls, U+0100-U+07FF: other Latin, Hebrew, Arabic) hardly ever.
constexpr int64_t kUnheldCost = 16 * 4;
constexpr int64_t kUnheldLatin1Cost = 10 * 4;
constexpr int64_t kUnheldTwoByteCost = 26 * 4;

// Where the costs after a half-width katakana lie in kHalfWidthKanaCost, by that katakana
// (0xA1-0xDF), and the run cost it brings; any other byte before a katakana begins a run.
struct KanaContext {
  unsigned short row[256] = {};
  unsigned char extra[256] = {};
};
constexpr KanaContext MakeKanaContext() {
  KanaContext t;
  for (unsigned b = 0; b < 256; ++b) {
    bool kana = b >= 0xA1 && b <= 0xDF;
    t.row[b] = static_cast<unsigned short>((kana ? b - 0xA1 : 63) * 63);
    t.extra[b] = static_cast<unsigned char>(kana ? kHalfWidthRunCost : kHalfWidthStartCost);
  }
  return t;
}
constexpr KanaContext kKanaContext = MakeKanaContext();

// previous: the half-width katakana just before b, or 0 when b begins a run.
inline int64_t HalfWidthCost(unsigned b, unsigned previous) {
  return kKanaContext.extra[previous] + kHalfWidthKanaCost[kKanaContext.row[previous] + (b - 0xA1)];
}

// Where a Shift_JIS pair's cost lies in the pair cost table: (row - 1) * 94 for the lead byte
// (rows in pairs), plus 94 for the odd row and the cell for the trail byte. The lead bytes
// 0xF0-0xFC (rows 95-120, outside JIS X 0208) have rows of their own after the 94.
struct SjisCostIndex {
  unsigned short lead[256] = {};
  unsigned short trail[256] = {};
};
constexpr SjisCostIndex MakeSjisCostIndex() {
  SjisCostIndex t;
  for (unsigned b = 0x81; b <= 0xFC; ++b) {
    if (b <= 0x9F || b >= 0xE0)
      t.lead[b] = static_cast<unsigned short>(2 * (b - (b <= 0x9F ? 0x81 : 0xC1)) * 94);
  }
  for (unsigned c = 0x40; c <= 0xFC; ++c) {
    if (c == 0x7F) continue;
    t.trail[c] =
        static_cast<unsigned short>(c >= 0x9F ? 94 + (c - 0x9F) : c - (c >= 0x80 ? 0x41 : 0x40));
  }
  return t;
}
constexpr SjisCostIndex kSjisCost = MakeSjisCostIndex();
constexpr size_t kSjisRows = 2 * (0xFC - 0xC1 + 1);  // 120

// kJisCharCost with the rows of the user-defined and IBM extension lead bytes added.
const unsigned char* SjisPairCosts() {
  static const auto* table = [] {
    static unsigned char costs[kSjisRows * 94];
    std::memcpy(costs, kJisCharCost, 94 * 94);
    for (size_t k = 94 * 94; k < kSjisRows * 94; ++k) {
      size_t lead = 0xC1 + k / 94 / 2;
      costs[k] = lead >= 0xFA ? kSjisIbmExtensionCost : kSjisUserDefinedCost;
    }
    return costs;
  }();
  return table;
}

// The cost of a Shift_JIS pair (lead and trail byte of their classes).
inline int64_t PairCost(const unsigned char* pairCosts, unsigned lead, unsigned trail) {
  return pairCosts[kSjisCost.lead[lead] + kSjisCost.trail[trail]];
}

// A reading in progress, so that it can run in slices.
struct Reading {
  size_t i = 0;           // next byte to read
  unsigned previous = 0;  // the half-width katakana just read, else 0
  int64_t cost = 0;
};

// Byte classes of the Shift_JIS reading.
enum SjisClass : unsigned char { kAsciiByte, kKanaByte, kLeadByte, kBadByte };
constexpr std::array<unsigned char, 256> MakeSjisClasses() {
  std::array<unsigned char, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    t[b] = b < 0x80                                        ? kAsciiByte
           : IsHalfWidthKana(b)                            ? kKanaByte
           : IsSjisLeadByte(static_cast<unsigned char>(b)) ? kLeadByte
                                                           : kBadByte;
  }
  return t;
}
constexpr std::array<unsigned char, 256> kSjisClass = MakeSjisClasses();

// Reads the text as Shift_JIS from r.i up to end (finishing the character that straddles it).
void ReadSjis(const unsigned char* s, size_t n, size_t end, Reading& r) {
  const unsigned char* pairCosts = SjisPairCosts();
  size_t i = r.i;
  unsigned previous = r.previous;
  int64_t cost = r.cost;
  while (i < end) {
    unsigned b = s[i];
    unsigned cls = kSjisClass[b];
    // The pair of a Shift_JIS text first: it is by far the commonest character there.
    if (cls == kLeadByte && i + 1 < n && IsSjisTrailByte(s[i + 1])) [[likely]] {
      cost += PairCost(pairCosts, b, s[i + 1]);
      previous = 0;
      i += 2;
      continue;
    }
    switch (cls) {
      case kAsciiByte:
        i = SkipAscii(s, i, end);
        previous = 0;
        break;
      case kKanaByte:
        cost += HalfWidthCost(b, previous);
        previous = b;
        ++i;
        break;
      case kLeadByte:  // without a trail byte
        previous = 0;
        if (i + 1 >= n) {
          cost += kTruncatedCost;
          i = n;
        } else {
          cost += kErrorCost;
          ++i;
        }
        break;
      default:
        previous = 0;
        cost += kErrorCost;
        ++i;
    }
  }
  r = {i, previous, cost};
}

// The cost of the three-byte EUC-JP character 0x8F a b, and its code point (0 for none).
int64_t EucThreeByteCost(unsigned a, unsigned b, char32_t& c) {
  c = cp932::DecodeJisX0212(a - 0xA0, b - 0xA0);
  const cp932::Code code = cp932::Encode(c);
  if (code < 0x100) return kJisX0212Cost;
  return PairCost(SjisPairCosts(), code >> 8, code & 0xFF) + kEucThreeByteExtra;
}

// Reads the text as EUC-JP from r.i up to end. With kConvert, also writes the Shift_JIS of
// every character to d at o, as the converter does (d must hold 4 * n bytes).
template <bool kConvert>
void ReadEuc(const unsigned char* s, size_t n, size_t end, Reading& r, unsigned char* d,
             size_t& o) {
  size_t i = r.i;
  unsigned previous = r.previous;
  int64_t cost = r.cost;
  size_t out = o;
  while (i < end) {
    unsigned b = s[i];
    if (b < 0x80) {
      if constexpr (kConvert) {
        CopyAscii(s, i, n, d, out);  // may run past end to the end of the ASCII run
      } else {
        i = SkipAscii(s, i, end);
      }
      previous = 0;
      continue;
    }
    if (IsEucByte(b)) {
      if (i + 1 < n && IsEucByte(s[i + 1])) {
        unsigned c = s[i + 1];
        cost += kJisCharCost[(b - 0xA1) * 94 + (c - 0xA1)];
        if constexpr (kConvert) {
          EucPairToSjis(b, c, d + out);
          out += 2;
        }
        i += 2;
        previous = 0;
        continue;
      }
    } else if (b == 0x8E) {
      if (i + 1 < n && IsHalfWidthKana(s[i + 1])) {
        unsigned kana = s[i + 1];
        cost += HalfWidthCost(kana, previous) + kEucHalfWidthExtra;
        if constexpr (kConvert) d[out++] = static_cast<unsigned char>(kana);
        i += 2;
        previous = kana;
        continue;
      }
    } else if (b == 0x8F) {
      if (i + 2 < n && IsEucByte(s[i + 1]) && IsEucByte(s[i + 2])) {
        char32_t c;
        cost += EucThreeByteCost(s[i + 1], s[i + 2], c);
        if constexpr (kConvert) {
          if (c != 0) {
            out += PutChar(c, d + out);
          } else {
            d[out++] = kGetaLead;
            d[out++] = kGetaTrail;
          }
        }
        i += 3;
        previous = 0;
        continue;
      }
    }
    // A byte that begins nothing valid: a truncated last character costs less than a bad one.
    bool truncated = (IsEucByte(b) || b == 0x8E || b == 0x8F) && i + (b == 0x8F ? 2 : 1) >= n;
    cost += truncated ? kTruncatedCost : kErrorCost;
    if constexpr (kConvert) {
      d[out++] = kGetaLead;
      d[out++] = kGetaTrail;
    }
    previous = 0;
    ++i;
  }
  r = {i, previous, cost};
  o = out;
}

// Reads the text as UTF-8 from r.i up to end. Each character costs what its code page 932
// form costs in the Shift_JIS reading, so that the right reading of a text costs the same in
// either code. With kConvert, also writes the code page 932 of every character to d at o, as
// the converter does (d must hold 4 * n bytes: no character writes more than 3.5 bytes for
// each byte it reads).
template <bool kConvert>
void ReadUtf8(const unsigned char* s, size_t n, size_t end, Reading& r, unsigned char* d,
              size_t& o) {
  const unsigned char* pairCosts = SjisPairCosts();
  const cp932::Code* encode = cp932::EncodeTable();
  size_t i = r.i;
  unsigned previous = r.previous;
  int64_t cost = r.cost;
  size_t out = o;
  while (i < end) {
    const unsigned b = s[i];
    if (b < 0x80) {
      if constexpr (kConvert) {
        CopyAscii(s, i, n, d, out);
      } else {
        i = SkipAscii(s, i, end);
      }
      previous = 0;
      continue;
    }
    char32_t c;
    size_t len;
    // Three bytes, the form of every kana and kanji, first.
    if ((b & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      c = (b & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
      len = c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
    } else {
      bool cutOff;
      len = cp932::DecodeUtf8(s, i, n, c, cutOff);
      if (len == 0 && cutOff) {
        cost += kTruncatedCost;
        if constexpr (kConvert) {
          d[out++] = kGetaLead;
          d[out++] = kGetaTrail;
        }
        previous = 0;
        i = n;
        continue;
      }
    }
    if (len == 0) {
      cost += kErrorCost;
      if constexpr (kConvert) {
        d[out++] = kGetaLead;
        d[out++] = kGetaTrail;
      }
      previous = 0;
      ++i;
      continue;
    }
    const cp932::Code code = c < 0x10000 ? encode[c] : 0;
    if (code >= 0x100) {
      cost += PairCost(pairCosts, code >> 8, code & 0xFF);
      previous = 0;
    } else if (IsHalfWidthKana(code)) {
      cost += HalfWidthCost(code, previous);
      previous = code;
    } else {
      cost += len != 2                 ? kUnheldCost
              : c >= 0xA0 && c <= 0xFF ? kUnheldLatin1Cost
                                       : kUnheldTwoByteCost;
      previous = 0;
    }
    if constexpr (kConvert) out += PutCode(code, c, d + out);
    i += len;
  }
  r = {i, previous, cost};
  o = out;
}

constexpr size_t kPilotBytes = 4096;
constexpr size_t kSliceBytes = 16384;

// The readings in the order that breaks ties: Shift_JIS first, so that a text that reads
// equally well both ways is left as it is.
constexpr KanjiCode kReadings[] = {KanjiCode::Sjis, KanjiCode::Euc, KanjiCode::Utf8};
constexpr int kReadingCount = 3;

void Read(int which, const unsigned char* s, size_t n, size_t end, Reading& r) {
  size_t unused = 0;
  switch (which) {
    case 0:
      ReadSjis(s, n, end, r);
      break;
    case 1:
      ReadEuc<false>(s, n, end, r, nullptr, unused);
      break;
    default:
      ReadUtf8<false>(s, n, end, r, nullptr, unused);
  }
}

// Whether reading a (so far) still beats the complete reading b.
bool StillBeats(const Reading& a, int ia, const Reading& b, int ib) {
  return a.cost < b.cost || (a.cost == b.cost && ia < ib);
}

// Shift_JIS, EUC-JP or UTF-8, by the whole text. With d (which must then hold 4 * n bytes) an
// EUC-JP text may come back already converted into it; d may be written to in any case.
Decision DecideByReading(const unsigned char* s, size_t n, unsigned char* d) {
  Reading readings[kReadingCount];
  const size_t pilotEnd = n < kPilotBytes ? n : kPilotBytes;
  int best = 0;
  for (int k = 0; k < kReadingCount; ++k) {
    Read(k, s, n, pilotEnd, readings[k]);
    if (readings[k].cost < readings[best].cost) best = k;
  }
  // Complete the likeliest reading; an EUC-JP or UTF-8 one is converted on the way.
  size_t length = 0;
  bool converted = false;
  if (kReadings[best] == KanjiCode::Euc && d != nullptr) {
    readings[best] = Reading{};
    ReadEuc<true>(s, n, n, readings[best], d, length);
    converted = true;
  } else if (kReadings[best] == KanjiCode::Utf8 && d != nullptr) {
    readings[best] = Reading{};
    ReadUtf8<true>(s, n, n, readings[best], d, length);
    converted = true;
  } else {
    Read(best, s, n, n, readings[best]);
  }
  // Every other reading goes on until it costs more; one that gets to the end cheaper wins.
  for (int k = 0; k < kReadingCount; ++k) {
    if (k == best) continue;
    Reading& r = readings[k];
    while (r.i < n && StillBeats(r, k, readings[best], best))
      Read(k, s, n, n - r.i > kSliceBytes ? r.i + kSliceBytes : n, r);
    if (r.i >= n && StillBeats(r, k, readings[best], best)) {
      best = k;
      converted = false;
    }
  }
  return {kReadings[best], converted, converted ? length : 0};
}

}  // namespace

size_t Utf8ToSjisRoomy(const unsigned char* s, size_t n, unsigned char* d) {
  Reading r;
  size_t o = 0;
  ReadUtf8<true>(s, n, n, r, d, o);
  return o;
}

ByteOrderMark FindByteOrderMark(const unsigned char* s, size_t n) {
  if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) return {KanjiCode::Utf8, 3, false};
  if (n >= 3 && s[0] == 0xEF && s[1] == 0xBF && s[2] == 0xBE)
    return {KanjiCode::Utf16, 3, false, true};
  if (n >= 2 && s[0] == 0xFF && s[1] == 0xFE) return {KanjiCode::Utf16, 2, false};
  if (n >= 2 && s[0] == 0xFE && s[1] == 0xFF) return {KanjiCode::Utf16, 2, true};
  return {};
}

// ESC ( B and ESC ( J alone do not count: terminal output holds them in text that is no JIS.
bool HasJisDesignation(const unsigned char* s, size_t n) {
  const unsigned char* end = s + n;
  const unsigned char* p = s;
  while ((p = static_cast<const unsigned char*>(std::memchr(p, kEsc, end - p))) != nullptr) {
    size_t left = end - p;
    if (left >= 3 && p[1] == '$' && (p[2] == '@' || p[2] == 'B')) return true;
    if (left >= 4 && p[1] == '$' && p[2] == '(' && p[3] == 'D') return true;
    if (left >= 3 && p[1] == '(' && p[2] == 'I') return true;
    ++p;
  }
  return false;
}

Decision DecideKanjiCode(const unsigned char* s, size_t n, unsigned char* d) {
  if (const ByteOrderMark bom = FindByteOrderMark(s, n); bom.length != 0)
    return {bom.code, false, 0};
  if (HasJisDesignation(s, n)) return {KanjiCode::Jis, false, 0};
  // Pure ASCII (the common case for markup) needs no reading.
  if (SkipAscii(s, 0, n) == n) return {KanjiCode::Sjis, false, 0};
  return DecideByReading(s, n, d);
}

}  // namespace pemrin::kanji_detail
