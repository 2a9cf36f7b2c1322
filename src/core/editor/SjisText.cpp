#include "editor/SjisText.h"

#include <algorithm>
#include <cstring>

#include "cp932/Cp932.h"
#include "editor/Sjis.h"

namespace pemrin {

Bytes NormalizeLineBreaks(const Bytes& text) {
  Bytes out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// One character as one number for comparison: the codes of a character with two or three
// (髙 0xFBFC and 0xEEE0, ㈱ 0x878A and 0xFA58, ≒ 0x81E0 and 0x8790) become one,
// and without match case ASCII a-z become A-Z and full-width ａ-ｚ (0x8281-0x829A) Ａ-Ｚ
// (0x8260-0x8279).
unsigned FoldChar(const unsigned char* p, std::size_t len, bool matchCase) {
  if (len == 1) {
    unsigned c = p[0];
    if (!matchCase && c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return c;
  }
  unsigned c = cp932::CanonicalPair(p[0], p[1]);
  if (!matchCase && c >= 0x8281 && c <= 0x829A) c -= 0x21;
  return c;
}

bool IsWordByte(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_';
}

// Whether text[i] is the second byte of a double-byte character: the lead bytes right before
// it pair up from the left, so an odd run of them means text[i] is taken by the last one.
bool IsTrailAt(const unsigned char* t, std::size_t i) {
  if (!IsSjisTrailByte(t[i])) return false;
  std::size_t run = 0;
  while (run < i && IsSjisLeadByte(t[i - 1 - run])) ++run;
  return run % 2 == 1;
}

// Whether the single-byte character at text[i] is a word character.
bool IsWordCharAt(const unsigned char* t, std::size_t i) {
  return IsWordByte(t[i]) && !IsTrailAt(t, i);
}

// Tells whether characters start at increasing positions, from a position known to start one.
// A run of lead-range bytes before a position pairs up from its first byte, and a character
// always starts after a byte that is no lead byte; so only the run back to the last position
// known is read, and each byte is read a bounded number of times over a whole search.
class CharStarts {
 public:
  CharStarts(const unsigned char* text, std::size_t known) : t_(text), known_(known) {}

  // i must not lie before the last position asked about.
  bool At(std::size_t i) {
    if (i == known_) return true;
    if (!IsSjisTrailByte(t_[i])) {
      known_ = i;
      return true;
    }
    std::size_t k = i;
    while (k > known_ && IsSjisLeadByte(t_[k - 1])) --k;
    const bool starts = (i - k) % 2 == 0;
    known_ = starts ? i : i - 1;
    return starts;
  }

 private:
  const unsigned char* t_;
  std::size_t known_;
};

// The next position in [from, to) holding one of up to four bytes, or `to`.
class ByteScan {
 public:
  ByteScan(const unsigned char* text, std::size_t to, const unsigned char* bytes, int count)
      : t_(text), to_(to), count_(count) {
    for (int k = 0; k < count; ++k) bytes_[k] = bytes[k];
  }

  std::size_t Next(std::size_t from) {
    std::size_t next = to_;
    for (int k = 0; k < count_; ++k) {
      if (!scanned_ || next_[k] < from) next_[k] = Find(bytes_[k], from);
      next = std::min(next, next_[k]);
    }
    scanned_ = true;
    return next;
  }

 private:
  std::size_t Find(unsigned char byte, std::size_t from) const {
    if (from >= to_) return to_;
    const void* hit = std::memchr(t_ + from, byte, to_ - from);
    return hit ? static_cast<const unsigned char*>(hit) - t_ : to_;
  }

  const unsigned char* t_;
  std::size_t to_;
  unsigned char bytes_[4] = {};
  std::size_t next_[4] = {};
  int count_;
  bool scanned_ = false;
};

// The bytes an occurrence of the needle can start with: its first byte in both cases where case
// does not matter, and the lead bytes of every code of its first character.
int FirstBytes(const Bytes& needle, bool matchCase, unsigned char bytes[4]) {
  const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
  if (SjisCharLength(needle.data(), needle.size(), 0) == 2) {
    cp932::Code codes[3];
    const int count = cp932::CodesOf(cp932::CanonicalPair(n[0], n[1]), codes);
    int distinct = 0;
    for (int k = 0; k < count; ++k) {
      const auto lead = static_cast<unsigned char>(codes[k] >> 8);
      if (std::find(bytes, bytes + distinct, lead) == bytes + distinct) bytes[distinct++] = lead;
    }
    return distinct;
  }
  bytes[0] = n[0];
  if (!matchCase && ((n[0] >= 'a' && n[0] <= 'z') || (n[0] >= 'A' && n[0] <= 'Z'))) {
    bytes[0] = static_cast<unsigned char>(n[0] & ~0x20);  // upper case
    bytes[1] = static_cast<unsigned char>(n[0] | 0x20);   // lower case
    return 2;
  }
  return 1;
}

}  // namespace

// Candidates are found by their first byte (in both cases where case does not matter, of every
// code of a character with several), then kept only when a character starts there and the whole
// needle matches character by character.
int FindSjisText(std::string_view text, const Bytes& needle, int start, int length,
                 FindOptions options) {
  if (needle.empty() || start < 0) return -1;
  const std::size_t size = text.size();
  const std::size_t from = std::min<std::size_t>(start, size);
  const std::size_t to = std::min<std::size_t>(size, from + std::max(0, length));
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
  const char* tc = text.data();
  const char* nc = needle.data();
  const bool firstIsWord = IsWordByte(n[0]);
  const bool lastIsWord = IsWordCharAt(n, needle.size() - 1);

  unsigned char firstBytes[4];
  ByteScan scan(t, to, firstBytes, FirstBytes(needle, options.matchCase, firstBytes));
  CharStarts starts(t, from);
  for (std::size_t i = scan.Next(from); i < to; i = scan.Next(i + 1)) {
    if (!starts.At(i)) continue;
    std::size_t ti = i, ni = 0;
    bool match = true;
    while (ni < needle.size()) {
      if (ti >= to) {
        match = false;
        break;
      }
      std::size_t tl = SjisCharLength(tc, size, ti);
      std::size_t nl = SjisCharLength(nc, needle.size(), ni);
      if (tl != nl || ti + tl > to ||
          FoldChar(t + ti, tl, options.matchCase) != FoldChar(n + ni, nl, options.matchCase)) {
        match = false;
        break;
      }
      ti += tl;
      ni += nl;
    }
    if (match && options.wholeWord) {
      const bool prevIsWord = i > 0 && IsWordCharAt(t, i - 1);
      const bool nextIsWord = ti < size && IsWordByte(t[ti]);
      if ((firstIsWord && prevIsWord) || (lastIsWord && nextIsWord)) match = false;
    }
    if (match) return static_cast<int>(i);
  }
  return -1;
}

// The occurrences are found forwards, each search going on from the character after the last
// match, so that overlapping occurrences count and the same rules hold as for FindSjisText.
int FindLastSjisText(std::string_view text, const Bytes& needle, int start, int length,
                     FindOptions options) {
  if (start < 0) return -1;
  const int to = static_cast<int>(std::min<long long>(
      static_cast<long long>(text.size()), static_cast<long long>(start) + std::max(0, length)));
  int last = -1;
  for (int from = start; from < to;) {
    const int found = FindSjisText(text, needle, from, to - from, options);
    if (found < 0) break;
    last = found;
    from = found + static_cast<int>(SjisCharLength(text.data(), text.size(), found));
  }
  return last;
}

}  // namespace pemrin
