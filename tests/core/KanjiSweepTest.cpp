// Every character code page 932 holds, written by glibc's iconv in another code and converted,
// comes back as iconv's CP932 writes it: the converter's tables against iconv's. Each character
// stands on a line of its own in one text, so the guess has a whole page to read.

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "documents/kanji/KanjiConverter.h"

namespace pemrin {
namespace {

// One code point in a code, by iconv; empty when iconv cannot write it.
class Iconv {
 public:
  explicit Iconv(const char* code) : cd_(iconv_open(code, "UTF-32LE")) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::string operator()(char32_t c) {
    char in[4] = {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16), 0};
    char out[16];
    char* ip = in;
    char* op = out;
    size_t il = 4, ol = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return {};
    if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return {};
    return std::string(out, op);
  }

 private:
  iconv_t cd_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  return lines;
}

// The private-use characters U+E178-U+E32F are user-defined rows 89-92 to eucJP-ms, where
// Microsoft's EUC-JP holds the NEC-selected IBM extension kanji that files carry; the converter
// reads those rows as the kanji.
bool EucJpMsOwnReading(char32_t c) {
  return c >= 0xE178 && c <= 0xE32F;
}

struct SweepCase {
  const char* code;
  KanjiCode expected;
  bool (*skip)(char32_t);
  std::string start, lineEnd;  // the text's first line and each line's end, in that code
};

TEST(KanjiSweep, EveryCharacterComesBackAsIconvWritesItInCp932) {
  const SweepCase cases[] = {
      {"EUC-JP", KanjiCode::Euc, nullptr, "<P>\n", "\n"},
      {"EUC-JP-MS", KanjiCode::Euc, EucJpMsOwnReading, "<P>\n", "\n"},
      {"UTF-8", KanjiCode::Utf8, nullptr, "<P>\n", "\n"},
      {"UTF-16BE", KanjiCode::Utf16, nullptr, std::string("\xFE\xFF\0<\0P\0>\0\n", 10),
       std::string("\0\n", 2)},
  };
  Iconv cp932("CP932");
  ASSERT_TRUE(cp932.ok());
  for (const SweepCase& sweep : cases) {
    Iconv other(sweep.code);
    ASSERT_TRUE(other.ok()) << sweep.code;
    std::string text = sweep.start;
    std::vector<char32_t> chars;
    std::vector<std::string> expected;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
      if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xA5 || c == 0x203E) continue;
      const std::string sjis = cp932(c);
      const std::string encoded = other(c);
      if (sjis.empty() || encoded.empty() || (sweep.skip && sweep.skip(c))) continue;
      text += encoded + sweep.lineEnd;
      chars.push_back(c);
      expected.push_back(sjis);
    }
    KanjiCode code;
    const std::vector<std::string> lines = Lines(ConvertToSjis(text, &code));
    EXPECT_EQ(code, sweep.expected) << sweep.code;
    ASSERT_EQ(lines.size(), chars.size() + 1) << sweep.code;
    int wrong = 0;
    for (size_t k = 0; k < chars.size(); ++k) {
      if (lines[k + 1] == expected[k]) continue;
      if (++wrong <= 10)
        ADD_FAILURE() << sweep.code << " U+" << std::hex << static_cast<unsigned>(chars[k]);
    }
    EXPECT_EQ(wrong, 0) << sweep.code << " of " << chars.size() << " characters";
    EXPECT_GT(chars.size(), 7000u) << sweep.code;
  }
}

}  // namespace
}  // namespace pemrin
