/*
 * Converts UTF-8 and UTF-16 into code page 932 bytes through a CheckedOut writer whose `full` flag
 * ends each loop, and converts UTF-16 into UTF-8. Both UTF-16 paths share Utf16Reader, which
 * yields one code point or kBad per call. An unpaired surrogate or a last odd byte therefore costs
 * one marker, and reading goes on after it.
 */
#include "documents/kanji/UnicodeToSjis.h"

#include "documents/kanji/KanjiBytes.h"

namespace pemrin::kanji_detail {

size_t Utf8ToSjis(const unsigned char* s, size_t n, unsigned char* d, size_t capacity) {
  CheckedOut out{d, capacity};
  size_t i = 0;
  while (i < n && !out.full) {
    if (s[i] < 0x80) {
      // A byte below 0x80 is copied together with the bytes SkipAscii passes over, in one Put
      // rather than byte by byte.
      const size_t end = SkipAscii(s, i, n);
      out.Put(s + i, end - i);
      i = end;
      continue;
    }
    char32_t c;
    bool cutOff;
    const size_t len = cp932::DecodeUtf8(s, i, n, c, cutOff);
    if (len == 0) {
      out.PutGeta();
      i = cutOff ? n : i + 1;  // a character cut short by the end is one 〓
      continue;
    }
    out.PutCodePoint(c);
    i += len;
  }
  return out.o;
}

namespace {

// Reads UTF-16 a character at a time: a code point, or 0xFFFFFFFF for a unit (or a last odd
// byte) that begins no character.
class Utf16Reader {
 public:
  static constexpr char32_t kBad = 0xFFFFFFFF;

  Utf16Reader(const unsigned char* s, size_t n, bool bigEndian) : s_(s), n_(n), big_(bigEndian) {}

  bool Done() const { return i_ >= n_; }

  char32_t Next() {
    // Fewer than two bytes are left, so the last odd byte is one bad unit and ends the reading.
    if (i_ + 1 >= n_) {
      i_ = n_;
      return kBad;
    }
    const char32_t u = Unit(i_);
    i_ += 2;
    if (u < 0xD800 || u > 0xDFFF) return u;
    // A high surrogate (D800–DBFF) followed by a low one (DC00–DFFF) makes one code point: D83D
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low surrogate first, or a high one
    // without its pair, is kBad, and only its own two bytes are consumed, so the next unit is read
    // afresh.
    if (u <= 0xDBFF && i_ + 1 < n_ && Unit(i_) >= 0xDC00 && Unit(i_) <= 0xDFFF) {
      const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (Unit(i_) - 0xDC00);
      i_ += 2;
      return c;
    }
    return kBad;
  }

 private:
  char32_t Unit(size_t i) const {
    // Big-endian takes the first byte as the high one: bytes 30 42 give 0x3042 big-endian and
    // 0x4230 little-endian.
    return big_ ? (s_[i] << 8 | s_[i + 1]) : (s_[i + 1] << 8 | s_[i]);
  }

  const unsigned char* s_;
  size_t n_;
  bool big_;
  size_t i_ = 0;
};

}  // namespace

size_t Utf16ToSjis(const unsigned char* s, size_t n, bool bigEndian, unsigned char* d,
                   size_t capacity) {
  CheckedOut out{d, capacity};
  Utf16Reader reader(s, n, bigEndian);
  while (!reader.Done() && !out.full) {
    const char32_t c = reader.Next();
    if (c == Utf16Reader::kBad) {
      out.PutGeta();
    } else {
      out.PutCodePoint(c);
    }
  }
  return out.o;
}

std::string Utf16ToUtf8(const unsigned char* s, size_t n, bool bigEndian) {
  std::string out;
  // n bytes of UTF-16 hold n/2 units, each at most three UTF-8 bytes below U+10000, so 1.5 n bytes
  // is room for any text of such characters; longer output only grows the string.
  out.reserve(n + n / 2);
  Utf16Reader reader(s, n, bigEndian);
  while (!reader.Done()) {
    const char32_t c = reader.Next();
    if (c == Utf16Reader::kBad) {
      out += '\xFF';
    } else {
      cp932::AppendUtf8(c, out);
    }
  }
  return out;
}

}  // namespace pemrin::kanji_detail
