// The kanji-code converter on any bytes. Every buffer is allocated to its exact size, so
// AddressSanitizer reports any write past it.

#include <cstring>
#include <memory>

#include "FuzzTargets.h"
#include "cp932/Cp932.h"
#include "documents/kanji/KanjiConverter.h"

namespace pemrin::fuzz {

namespace {

// Characters that code page 932 holds, from the data two bytes a character: the same text in
// UTF-8, in UTF-16 (big-endian, with its byte-order mark) and in the codes the converter must
// give it.
struct HeldText {
  std::string utf8, utf16 = "\xFE\xFF", sjis;

  HeldText(const std::uint8_t* data, std::size_t size) {
    const cp932::Code* encode = cp932::EncodeTable();
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      char32_t c = (data[i] << 8 | data[i + 1]);
      while (encode[c] == 0) c = (c + 1) & 0xFFFF;  // the next character it holds
      cp932::AppendUtf8(c, utf8);
      utf16 += static_cast<char>(c >> 8);
      utf16 += static_cast<char>(c & 0xFF);
      const cp932::Code code = encode[c];
      if (code >= 0x100) sjis += static_cast<char>(code >> 8);
      sjis += static_cast<char>(code & 0xFF);
    }
  }
};

// UTF-8 and UTF-16 of characters that code page 932 holds come back as their codes; with a
// byte-order mark always, without one whenever the guess takes the text for UTF-8.
void CheckUnicodeText(const std::uint8_t* data, std::size_t size) {
  const HeldText text(data, size);
  KanjiCode code;
  Check(ConvertToSjis("\xEF\xBB\xBF" + text.utf8, &code) == text.sjis && code == KanjiCode::Utf8,
        "UTF-8 with a byte-order mark came back otherwise: " + Printable(text.utf8));
  const std::string unmarked = ConvertToSjis(text.utf8, &code);
  if (code == KanjiCode::Utf8) Check(unmarked == text.sjis, "UTF-8 came back otherwise");
  Check(ConvertToSjis(text.utf16, &code) == text.sjis && code == KanjiCode::Utf16,
        "UTF-16 came back otherwise: " + Printable(text.utf16));
}

}  // namespace

void FuzzConverter(const std::uint8_t* data, std::size_t size) {
  // The program's buffer: 4 x L bytes, zero-filled, allocated exactly.
  const std::size_t capacity = 4 * size;
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[capacity]());
  const ConversionResult full = ConvertToSjis(data, size, buffer.get(), capacity);
  Check(full.length <= capacity, "wrote past the buffer's length");
  Check(full.length <= 4 * size, "output longer than four times the input");

  // The status bar names the code the text was converted from.
  Check(GuessKanjiCode(data, size) == full.code, "GuessKanjiCode differs from the conversion");
  Check(StatusKanjiCode(data, size) == static_cast<int>(full.code),
        "StatusKanjiCode differs from the conversion");
  const int quick = DetectKanjiCode(data, size);
  Check(quick >= 0 && quick <= 2, "DetectKanjiCode outside 0..2");
  // A byte-order mark decides before the escape sequences do.
  const bool marked = (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) ||
                                     (data[0] == 0xFE && data[1] == 0xFF))) ||
                      (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) ||
                      (size >= 3 && data[0] == 0xEF && data[1] == 0xBF && data[2] == 0xBE);
  if (quick == 1 && !marked)
    Check(full.code == KanjiCode::Jis, "escape sequence seen but not read as JIS");

  // Shift_JIS comes back byte for byte.
  if (full.code == KanjiCode::Sjis) {
    Check(full.length == size, "Shift_JIS changed length");
    Check(size == 0 || std::memcmp(buffer.get(), data, size) == 0, "Shift_JIS changed");
  }

  // Shift_JIS that no reading as EUC-JP or JIS could explain (ASCII without ESC, and characters
  // whose lead byte is 0x81-0x9F and trail byte 0x40-0x7E) comes back byte for byte.
  std::string sjis;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned b = data[i];
    if (b < 0x80) {
      sjis += static_cast<char>(b == 0x1B ? '[' : b);
    } else {
      sjis += static_cast<char>(0x81 + b % 31);
      sjis += static_cast<char>(0x40 + b * 7 % 63);
    }
  }
  KanjiCode sjisCode;
  Check(ConvertToSjis(sjis, &sjisCode) == sjis && sjisCode == KanjiCode::Sjis,
        "plain Shift_JIS was changed: " + Printable(sjis));

  CheckUnicodeText(data, size);

  // What the load puts in the editor converts as the file does, whatever the editor's line
  // breaks make of CR and LF.
  const std::string file(reinterpret_cast<const char*>(data), size);
  if (full.code == KanjiCode::Utf16) {
    KanjiCode editorCode;
    const std::string viaEditor = ConvertToSjis(TextForEditor(file), &editorCode);
    Check(editorCode == KanjiCode::Utf16 &&
              viaEditor == std::string(reinterpret_cast<const char*>(buffer.get()), full.length),
          "UTF-16 put in the editor converts otherwise");
  }

  // The string form gives the same bytes.
  KanjiCode code;
  const std::string whole =
      ConvertToSjis(std::string(reinterpret_cast<const char*>(data), size), &code);
  Check(code == full.code && whole.size() == full.length &&
            std::memcmp(whole.data(), buffer.get(), full.length) == 0,
        "the string form differs");

  // A smaller buffer, also exact: never overrun, and it receives the start of the output.
  if (size > 0) {
    const std::size_t small = (data[0] * 131u + size) % (4 * size + 1);
    std::unique_ptr<unsigned char[]> part(new unsigned char[small]);
    const ConversionResult cut = ConvertToSjis(data, size, part.get(), small);
    Check(cut.length <= small, "wrote past a small buffer");
    Check(cut.code == full.code, "a small buffer changed the code");
    Check(cut.length <= full.length, "a small buffer gave more output");
    Check(cut.length == 0 || std::memcmp(part.get(), buffer.get(), cut.length) == 0,
          "a small buffer gave other bytes");
  }
}

}  // namespace pemrin::fuzz
