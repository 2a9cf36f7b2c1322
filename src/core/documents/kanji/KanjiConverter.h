#pragma once
// The kanji-code converter: recognises Shift_JIS, JIS (ISO-2022-JP, with JIS X 0212 as in
// ISO-2022-JP-2), EUC-JP, UTF-8 and UTF-16 text by itself and returns it in Shift_JIS (code page
// 932). Loading a document runs every text through it.

#include <cstddef>
#include <string>

namespace pemrin {

// The values are those of TForm1::KanjiCode.
enum class KanjiCode { Sjis = 0, Jis = 1, Euc = 2, Utf8 = 3, Utf16 = 4 };

// The status bar's word for a code: "SJIS", "JIS", "EUC", "UTF-8" or "UTF-16"; "SJIS" for any
// other value.
const char* KanjiCodeWord(int code);
inline const char* KanjiCodeWord(KanjiCode code) {
  return KanjiCodeWord(static_cast<int>(code));
}

// The quick rule of old: 1 when one of the JIS escape sequences ESC $ @, ESC $ B or ESC $ ( D
// stands anywhere in the text, else 2 when three bytes in a row lie in 0xA1-0xFE, else 0. Texts
// shorter than 3 bytes give 0.
int DetectKanjiCode(const unsigned char* text, size_t length);

// The converter's own decision. A byte-order mark decides at once (UTF-8 or UTF-16, either
// order); then JIS when the text designates JIS X 0208, JIS X 0212 or half-width katakana by
// an escape sequence; otherwise whichever of Shift_JIS, EUC-JP and UTF-8 reads the whole text
// as the likelier Japanese (invalid byte sequences weigh heavily), Shift_JIS on a tie, so pure
// ASCII and text valid in no code are Shift_JIS.
KanjiCode GuessKanjiCode(const unsigned char* text, size_t length);

// The code to record for the status bar: the converter's guess, the code the text was
// converted from (a text DetectKanjiCode finds JIS in is JIS to the converter too, unless a
// byte-order mark opens it).
int StatusKanjiCode(const unsigned char* text, size_t length);

struct ConversionResult {
  size_t length;   // bytes written to the destination
  KanjiCode code;  // the code the text was converted from
};

// Converts srcLength bytes to Shift_JIS in dst and returns the bytes written; never writes more
// than dstCapacity bytes. The output never exceeds 4 * srcLength bytes, so the program's buffer
// of 4 * L bytes always holds the whole text; a smaller dst receives only the beginning of the
// output, whole characters. No terminating NUL is written, and NUL bytes pass through. Bytes of
// dst past the returned length (but within dstCapacity) may have been written to.
//
// Shift_JIS comes back byte for byte, invalid bytes included. From every other code, each
// character becomes its code page 932 code, the one Windows and iconv write for a character
// with two codes (髙 0xFBFC, ≒ 0x81E0), and a character code page 932 does not hold (most of
// JIS X 0212, emoji) becomes the numeric character reference "&#N;" with its decimal code
// point. A byte-order mark is dropped; line breaks stay as they are. Each byte that begins no
// valid character (a truncated last character, a lone lead byte, a half pair in the two-byte
// mode of JIS, a malformed UTF-8 sequence, a lone surrogate) becomes the geta mark 〓 (0x81 0xAC),
// after which conversion goes on with the next byte. Bytes of 0x80 and above in a JIS text pass
// through unchanged (8-bit half-width katakana among them), as do escape sequences the
// converter does not know.
ConversionResult ConvertToSjis(const unsigned char* src, size_t srcLength, unsigned char* dst,
                               size_t dstCapacity);

// A file's bytes as the editor can hold them until ConvertToSjis reads them there. The editor
// makes every CR, LF and CR LF a CR LF, which would break UTF-16, whose characters hold those
// bytes (上 is 0A 4E); so UTF-16 with a byte-order mark comes back in UTF-8 behind U+FFFE
// (EF BF BE), the byte-swapped mark that begins no text, and ConvertToSjis takes that for UTF-16.
// A unit that begins no character becomes the byte 0xFF, which ConvertToSjis makes 〓 as it
// does from UTF-16. Everything else comes back as it is.
std::string TextForEditor(const std::string& file);

// The same for a whole string; codeOut, when given, receives the code converted from.
std::string ConvertToSjis(const std::string& src, KanjiCode* codeOut = nullptr);

}  // namespace pemrin
