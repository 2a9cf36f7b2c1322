#include "documents/kanji/UnicodeToSjis.h"

#include "documents/kanji/KanjiBytes.h"

namespace pemrin::kanji_detail {

size_t Utf8ToSjis(const unsigned char* s, size_t n, unsigned char* d, size_t capacity) {
  CheckedOut out{d, capacity};
  size_t i = 0;
  while (i < n && !out.full) {
    if (s[i] < 0x80) {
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

size_t Utf16ToSjis(const unsigned char* s, size_t n, bool bigEndian, unsigned char* d,
                   size_t capacity) {
  CheckedOut out{d, capacity};
  auto unit = [&](size_t i) -> char32_t {
    return bigEndian ? (s[i] << 8 | s[i + 1]) : (s[i + 1] << 8 | s[i]);
  };
  size_t i = 0;
  while (i + 1 < n && !out.full) {
    const char32_t u = unit(i);
    i += 2;
    if (u < 0xD800 || u > 0xDFFF) {
      out.PutCodePoint(u);
    } else if (u <= 0xDBFF && i + 1 < n && unit(i) >= 0xDC00 && unit(i) <= 0xDFFF) {
      out.PutCodePoint(0x10000 + ((u - 0xD800) << 10) + (unit(i) - 0xDC00));
      i += 2;
    } else {
      out.PutGeta();
    }
  }
  if (i < n) out.PutGeta();  // an odd byte at the end
  return out.o;
}

}  // namespace pemrin::kanji_detail
