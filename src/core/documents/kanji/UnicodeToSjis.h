#pragma once
// UTF-8 and UTF-16 text to code page 932.

#include <cstddef>
#include <string>

namespace pemrin::kanji_detail {

// Convert s (without its byte-order mark) into d, writing no more than capacity bytes, and
// return the bytes written. Characters code page 932 holds become their code, others "&#N;";
// NUL and line breaks pass as they are; a byte (UTF-8) or unit (UTF-16: a lone surrogate, a
// last odd byte) that begins no character becomes 〓. A character that does not fit whole ends
// the conversion.
size_t Utf8ToSjis(const unsigned char* s, size_t n, unsigned char* d, size_t capacity);
size_t Utf16ToSjis(const unsigned char* s, size_t n, bool bigEndian, unsigned char* d,
                   size_t capacity);

// UTF-16 (without its byte-order mark) in UTF-8; each unit that begins no character (a lone
// surrogate, a last odd byte) becomes the byte 0xFF, which is no UTF-8.
std::string Utf16ToUtf8(const unsigned char* s, size_t n, bool bigEndian);

}  // namespace pemrin::kanji_detail
