// The kanji-code converter: the status bar's quick rule, the converter's own guess, conversion
// of Shift_JIS, JIS, EUC-JP, UTF-8 and UTF-16 to Shift_JIS, and the buffer bound. Bytes are
// written out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/kanji/KanjiConverter.h"

namespace pemrin {
namespace {

using namespace std::string_literals;

// Reinterprets the bytes without copying, so the pointer is valid only while s lives; each call
// below passes a string that outlives the call.
const unsigned char* U(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Shows bytes as space-separated uppercase hex, for example "\x82\xA0" becomes "82 A0", so a
// failing comparison prints readable bytes; c >> 4 picks the high digit and c & 15 the low one.
std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Taking unsigned char keeps bytes above 0x7F non-negative, so both digit indexes stay within 0
  // to 15.
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// In these cases, code is the int from DetectKanjiCode: 1 where a JIS escape is found, 2 for an
// EUC-like run, and 0 otherwise.
struct DetectCase {
  const char* what;
  std::string text;
  int code;
};

// Each case's what is printed on failure, so a failing assertion names its case.
TEST(DetectKanjiCode, FollowsTheQuickRule) {
  const std::vector<DetectCase> cases = {
      {"empty", "", 0},
      {"shorter than 3 bytes", std::string("\xA1\xA1", 2), 0},
      {"pure ASCII", "<HTML>", 0},
      {"ESC $ B as the last three bytes", "abc\x1B$B", 1},
      {"ESC $ @", "\x1B$@0!", 1},
      {"ESC $ ( D", "\x1B$(D", 1},
      {"ESC $ ( without D as the last bytes falls to the EUC pass", "a\x1B$(", 0},
      {"ESC & @ ESC $ @", "\x1B&@\x1B$@", 1},
      {"ESC $ A is no JIS", "\x1B$A!!", 0},
      {"ESC ( B alone is no JIS", "a\x1B(Bb", 0},
      {"ASCII ending in three bytes A1", "abc\xA1\xA1\xA1", 2},
      {"ASCII ending in two bytes A1", "abc\xA1\xA1", 0},
      {"FE is still in the EUC range, FF is not", "\xFE\xFE\xFE \xFF\xFE\xFE", 2},
      {"JIS escape after an EUC-like run", "\xA4\xA2\xA4\xA4 \x1B$B", 1},
      {"three half-width katakana of Shift_JIS", "\xB1\xB2\xB3", 2},
  };
  // The size is passed explicitly, so strings built with an explicit length keep every byte.
  for (const auto& c : cases) {
    EXPECT_EQ(DetectKanjiCode(U(c.text), c.text.size()), c.code) << c.what;
  }
}

struct GuessCase {
  const char* what;
  std::string text;
  KanjiCode code;
};

// The cases show that empty, plain ASCII and text valid in no code all fall back to Sjis, while a
// byte-order mark decides before any escape that follows it.
TEST(GuessKanjiCode, ReadsTheWholeText) {
  const std::vector<GuessCase> cases = {
      {"empty", "", KanjiCode::Sjis},
      {"pure ASCII", "<P>hello</P>\r\n", KanjiCode::Sjis},
      {"terminal reset ESC ( B in ASCII", "\x1B(B\x1B[m", KanjiCode::Sjis},
      {"ESC $ B", "\x1B$B$\"\x1B(B", KanjiCode::Jis},
      {"ESC ( I half-width katakana", "\x1B(I1\x1B(B", KanjiCode::Jis},
      {"Shift_JIS hiragana", "\x82\xA0\x82\xA2\x82\xA4", KanjiCode::Sjis},
      // 熙 (EA A4) looks like EUC-JP until the hiragana after it.
      {"Shift_JIS starting with a kanji of lead EA", "\xEA\xA4\x82\xCD", KanjiCode::Sjis},
      // ｶﾀｶﾅで書く: four EUC-like bytes first.
      {"Shift_JIS starting with half-width katakana", "\xB6\xC0\xB6\xC5\x82\xC5\x8F\x91\x82\xAD",
       KanjiCode::Sjis},
      {"Shift_JIS ﾃﾞｰﾀ alone", "\xC3\xDE\xB0\xC0", KanjiCode::Sjis},
      {"Shift_JIS ﾌｧｲﾙ alone", "\xCC\xA7\xB2\xD9", KanjiCode::Sjis},
      {"Shift_JIS ﾎｰﾑﾍﾟｰｼﾞ alone", "\xCE\xB0\xD1\xCD\xDF\xB0\xBC\xDE", KanjiCode::Sjis},
      {"Shift_JIS NEC row 13 ①", "\x87\x40", KanjiCode::Sjis},
      {"EUC-JP one kanji 漢", "\xB4\xC1", KanjiCode::Euc},
      {"EUC-JP two kanji 保存", "\xCA\xDD\xC2\xB8", KanjiCode::Euc},
      {"EUC-JP two kanji on a line", "\xCA\xDD\xC2\xB8\n", KanjiCode::Euc},
      {"EUC-JP sentence", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8",
       KanjiCode::Euc},
      // これはﾃｽﾄです with 0x8E half-width katakana.
      {"EUC-JP with 0x8E katakana",
       "\xA4\xB3\xA4\xEC\xA4\xCF\x8E\xC3\x8E\xBD\x8E\xC4\xA4\xC7\xA4\xB9", KanjiCode::Euc},
      {"EUC-JP with a JIS X 0212 kanji", "\xA4\xA2\x8F\xB0\xA1\xA4\xA2", KanjiCode::Euc},
      // 10時～18時 as glibc writes it: ～ in the three-byte area.
      {"EUC-JP with ～ in the 0x8F area",
       "10\xBB\xFE\x8F\xA2\xB7"
       "18\xBB\xFE",
       KanjiCode::Euc},
      {"EUC-JP-MS 髙橋", "\x8F\xF4\xFB\xB6\xB6", KanjiCode::Euc},
      // UTF-8, however short its Japanese: each of these reads as valid EUC-JP or Shift_JIS.
      {"UTF-8 <title>翻訳</title>", "<title>\xE7\xBF\xBB\xE8\xA8\xB3</title>", KanjiCode::Utf8},
      {"UTF-8 作業中", "\xE4\xBD\x9C\xE6\xA5\xAD\xE4\xB8\xAD", KanjiCode::Utf8},
      {"UTF-8 あ", "\xE3\x81\x82", KanjiCode::Utf8},
      {"UTF-8 ｶﾀｶﾅ", "\xEF\xBD\xB6\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x85", KanjiCode::Utf8},
      {"UTF-8 with an emoji", "OK \xF0\x9F\x98\x80", KanjiCode::Utf8},
      // © and ê are valid EUC-JP kanji (息, 棚) too.
      {"UTF-8 footer with ©", "<P>Copyright \xC2\xA9 2024</P>", KanjiCode::Utf8},
      {"UTF-8 English with one ê", "some raison d'\xC3\xAAtre", KanjiCode::Utf8},
      {"UTF-8 byte-order mark alone", "\xEF\xBB\xBF", KanjiCode::Utf8},
      {"UTF-8 byte-order mark before an escape of JIS", "\xEF\xBB\xBF\x1B$B", KanjiCode::Utf8},
      {"UTF-16LE byte-order mark", "\xFF\xFE\x42\x30", KanjiCode::Utf16},
      {"UTF-16BE byte-order mark", "\xFE\xFF\x30\x42", KanjiCode::Utf16},
      // Valid in no code: left as Shift_JIS.
      {"bytes valid in no code", "\xFF\x80\xFF\x80\xA0", KanjiCode::Sjis},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GuessKanjiCode(U(c.text), c.text.size()), c.code) << c.what;
  }
}

// Concatenates s times copies; zero or a negative count gives an empty string.
std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += s;
  return out;
}

// Texts whose first several kilobytes read best in the other code.
TEST(GuessKanjiCode, DecidesByTheWholeTextNotItsStart) {
  // 漢字 in EUC-JP (also valid Shift_JIS), then Shift_JIS hiragana that EUC-JP cannot read.
  std::string sjis = Repeat("\xB4\xC1\xBB\xFA", 2500) + Repeat("\x82\xA0\x82\xA2", 3000);
  // The run valid in both codes fills the first 10000 bytes (2500 × 4), and 12000 bytes that only
  // Shift_JIS reads follow; the guess must still be Sjis.
  EXPECT_EQ(GuessKanjiCode(U(sjis), sjis.size()), KanjiCode::Sjis);
  // Shift_JIS passes byte for byte, so the output equals the input; nullptr asks for no code back.
  EXPECT_EQ(ConvertToSjis(sjis, nullptr), sjis);
  // Shift_JIS hiragana, then far more EUC-JP hiragana.
  std::string euc = Repeat("\x82\xA0", 2500) + Repeat("\xA4\xA2\xA4\xA4", 50000);
  // Here 5000 bytes of Shift_JIS (2500 × 2) come before 200000 bytes of EUC-JP (50000 × 4), and
  // the larger part decides.
  EXPECT_EQ(GuessKanjiCode(U(euc), euc.size()), KanjiCode::Euc);
  // Starting from Sjis proves that ConvertToSjis writes the code it read, rather than merely
  // leaving it unchanged.
  KanjiCode code = KanjiCode::Sjis;
  std::string out = ConvertToSjis(euc, &code);
  EXPECT_EQ(code, KanjiCode::Euc);
  // The output's last four bytes must be the Shift_JIS form of the final EUC-JP pair; substr
  // assumes the output has at least four bytes.
  EXPECT_EQ(out.substr(out.size() - 4), "\x82\xA0\x82\xA2");
}

TEST(StatusKanjiCode, NamesTheCodeTheTextWasConvertedFrom) {
  // The quick rule calls three half-width katakana EUC; the converter reads Shift_JIS.
  std::string dataSjis = "\xC3\xDE\xB0\xC0";
  EXPECT_EQ(DetectKanjiCode(U(dataSjis), dataSjis.size()), 2);
  // The same bytes give 2 from the quick rule but 0 here, so the status follows what the converter
  // reads, not the quick rule.
  EXPECT_EQ(StatusKanjiCode(U(dataSjis), dataSjis.size()), 0);
  // A JIS escape decides for JIS in both, even amid EUC-like bytes.
  std::string mixed = "\xA4\xA2\xA4\xA2\x1B$B$\"\x1B(B";
  // The escape outweighs the EUC-like bytes before it, giving 1.
  EXPECT_EQ(StatusKanjiCode(U(mixed), mixed.size()), 1);
  std::string euc = "\xB4\xC1\xBB\xFA";
  EXPECT_EQ(StatusKanjiCode(U(euc), euc.size()), 2);
  EXPECT_STREQ(KanjiCodeWord(KanjiCode::Sjis), "SJIS");
  EXPECT_STREQ(KanjiCodeWord(KanjiCode::Jis), "JIS");
  EXPECT_STREQ(KanjiCodeWord(KanjiCode::Euc), "EUC");
  EXPECT_STREQ(KanjiCodeWord(KanjiCode::Utf8), "UTF-8");
  EXPECT_STREQ(KanjiCodeWord(KanjiCode::Utf16), "UTF-16");
  // An int outside the codes listed above falls back to the Shift_JIS word.
  EXPECT_STREQ(KanjiCodeWord(7), "SJIS");
}

struct ConvertCase {
  const char* what;
  std::string in;
  std::string out;
  KanjiCode code;
};

TEST(ConvertToSjis, ConvertsEachCode) {
  // The two bytes the cases expect where input cannot be read or is cut off.
  const std::string geta = "\x81\xAC";
  const std::vector<ConvertCase> cases = {
      // Shift_JIS: byte for byte, whatever the bytes.
      {"NEC row 13, NEC-selected IBM and IBM rows", "\x87\x40\xED\x40\xEE\xFC\xFA\x40\xFC\x4B",
       "\x87\x40\xED\x40\xEE\xFC\xFA\x40\xFC\x4B", KanjiCode::Sjis},
      {"half-width katakana and a truncated last character", "\x82\xA0\xB1\xB2\x82",
       "\x82\xA0\xB1\xB2\x82", KanjiCode::Sjis},
      {"invalid bytes and NUL", std::string("\x82\xA0\x80\x00\xA0\xFD\xFF", 7),
       std::string("\x82\xA0\x80\x00\xA0\xFD\xFF", 7), KanjiCode::Sjis},
      // JIS.
      {"ESC $ B 亜 ESC ( B", "a\x1B$B0!\x1B(Bb",
       "a\x88\x9F"
       "b",
       KanjiCode::Jis},
      {"ESC $ @ 漢", "\x1B$@4A\x1B(J", "\x8A\xBF", KanjiCode::Jis},
      {"ESC & @ ESC $ B あ", "\x1B&@\x1B$B$\"\x1B(B", "\x82\xA0", KanjiCode::Jis},
      // ISO-2022-JP-2's JIS X 0212: what code page 932 holds becomes its code, the rest "&#N;".
      {"ESC $ ( D ～ №", "\x1B$(D\"7\"q\x1B(B", "\x81\x60\x87\x82", KanjiCode::Jis},
      {"ESC $ ( D 丂 (U+4E02) and an empty cell", "\x1B$(D0!!!\x1B(Bx", "&#19970;" + geta + "x",
       KanjiCode::Jis},
      {"ESC ( I stays half-width", "\x1B(I1_\x1B(B1",
       "\xB1\xDF"
       "1",
       KanjiCode::Jis},
      {"SO/SI katakana", "\x1B$B$\"\x1B(B\x0E\x31\x0F\x31", "\x82\xA0\xB1\x31", KanjiCode::Jis},
      {"ends without switching back", "\x1B$B4A;z", "\x8A\xBF\x8E\x9A", KanjiCode::Jis},
      {"half a pair at the end", "\x1B$B4A4", "\x8A\xBF" + geta, KanjiCode::Jis},
      {"line break inside kanji mode", "\x1B$B4A\r\n;z", "\x8A\xBF\r\n\x8E\x9A", KanjiCode::Jis},
      {"unknown escape passes", "\x1B$B4A\x1B(B\x1B[m", "\x8A\xBF\x1B[m", KanjiCode::Jis},
      {"8-bit bytes pass", "\x1B$B4A\x1B(B\xB1\x82\xA0", "\x8A\xBF\xB1\x82\xA0", KanjiCode::Jis},
      {"NUL in kanji mode", std::string("\x1B$B4A\x00;z", 8),
       std::string("\x8A\xBF\x00\x8E\x9A", 5), KanjiCode::Jis},
      // EUC-JP.
      {"first and last cells of JIS X 0208, last user-defined cell",
       "\xA1\xA1\xA1\xDF\xA1\xE0\xF4\xA6\xFE\xFE", "\x81\x40\x81\x7E\x81\x80\xEA\xA4\xF4\xFC",
       KanjiCode::Euc},
      {"ASCII runs longer than a word between kanji",
       "<title>\xB4\xC1\xBB\xFA</title> <p class=\"x\">\xA4\xA2</p>",
       "<title>\x8A\xBF\x8E\x9A</title> <p class=\"x\">\x82\xA0</p>", KanjiCode::Euc},
      {"0x8E half-width katakana", "\xA4\xB3\xA4\xEC\x8E\xC3\x8E\xBD\x8E\xC4",
       "\x82\xB1\x82\xEA\xC3\xBD\xC4", KanjiCode::Euc},
      // The 0x8F area: code page 932's characters as their code, the others as "&#N;".
      {"glibc's ～ and № in 10時～18時 №1",
       "10\xBB\xFE\x8F\xA2\xB7"
       "18\xBB\xFE \x8F\xA2\xF1"
       "1",
       "10\x8E\x9E\x81\x60"
       "18\x8E\x9E \x87\x82"
       "1",
       KanjiCode::Euc},
      {"eucJP-ms IBM extension kanji 髙﨑德 and ⅰ",
       "\x8F\xF4\xFB\x8F\xF4\xBD\x8F\xF4\xBE\x8F\xF3\xF3", "\xFB\xFC\xFA\xB1\xFA\xBA\xFA\x40",
       KanjiCode::Euc},
      {"JIS X 0212 kanji 丂 becomes a reference", "\xA4\xA2\x8F\xB0\xA1\xA4\xA2",
       "\x82\xA0&#19970;\x82\xA0", KanjiCode::Euc},
      {"an empty cell of the 0x8F area is no character", "\xA4\xA2\x8F\xA1\xA1\xA4\xA2",
       "\x82\xA0" + geta + "\x82\xA0", KanjiCode::Euc},
      {"user-defined rows of eucJP-ms, two and three bytes", "\xA4\xA2\xF5\xA1\x8F\xF5\xA1\xFE\xFE",
       "\x82\xA0\xF0\x40\xF5\x40\xF4\xFC", KanjiCode::Euc},
      // Rows 13 and 89-92 come out in the code Windows writes for each character.
      {"NEC row 13 ① and its ≒, a twin of JIS X 0208's", "\xA4\xA2\xAD\xA1\xAD\xF0",
       "\x82\xA0\x87\x40\x81\xE0", KanjiCode::Euc},
      {"NEC-selected 髙 (row 92) as the IBM code", "\xA4\xA2\xFC\xE2", "\x82\xA0\xFB\xFC",
       KanjiCode::Euc},
      {"truncated last character", "\xB4\xC1\xBB\xFA\xA4\xA2\xA4",
       "\x8A\xBF\x8E\x9A\x82\xA0" + geta, KanjiCode::Euc},
      {"a bad byte becomes geta and the next byte is read again",
       "\xB4\xC1\xBB\xFA\xA4\xA2\x80"
       "a\xA4",
       "\x8A\xBF\x8E\x9A\x82\xA0" + geta + "a" + geta, KanjiCode::Euc},
      {"NUL passes", std::string("\xB4\xC1\x00\xBB\xFA", 5), std::string("\x8A\xBF\x00\x8E\x9A", 5),
       KanjiCode::Euc},
      // UTF-8.
      {"UTF-8 <title>翻訳</title>", "<title>\xE7\xBF\xBB\xE8\xA8\xB3</title>\r\n",
       "<title>\x96\x7C\x96\xF3</title>\r\n", KanjiCode::Utf8},
      {"UTF-8 byte-order mark dropped, LF kept", "\xEF\xBB\xBF\xE3\x81\x82\n", "\x82\xA0\n",
       KanjiCode::Utf8},
      {"UTF-8 髙, 〜 (U+301C) and ¦ as Windows writes them", "\xE9\xAB\x99\xE3\x80\x9C\xC2\xA6",
       "\xFB\xFC\x81\x60\xFA\x55", KanjiCode::Utf8},
      {"UTF-8 half-width katakana ｱ", "\xE3\x81\x82\xEF\xBD\xB1", "\x82\xA0\xB1", KanjiCode::Utf8},
      {"UTF-8 emoji, hangul, ¥ and ‾ as references",
       "\xE3\x81\x82\xF0\x9F\x98\x80\xED\x95\x9C\xC2\xA5\xE2\x80\xBE",
       "\x82\xA0&#128512;&#54620;&#165;&#8254;", KanjiCode::Utf8},
      {"UTF-8 NUL passes", std::string("\xE3\x81\x82\x00\xE3\x81\x84", 7),
       std::string("\x82\xA0\x00\x82\xA2", 5), KanjiCode::Utf8},
      {"UTF-8 bad byte and cut-off last character become geta",
       "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xFF\xE3\x81\x88\xE3\x81",
       "\x82\xA0\x82\xA2\x82\xA4" + geta + "\x82\xA6" + geta, KanjiCode::Utf8},
      // UTF-16 with a byte-order mark, either order.
      {"UTF-16LE あ CR LF", "\xFF\xFE\x42\x30\r\0\n\0"s, "\x82\xA0\r\n", KanjiCode::Utf16},
      {"UTF-16BE 髙 and an emoji", "\xFE\xFF\x9A\xD9\xD8\x3D\xDE\x00"s, "\xFB\xFC&#128512;",
       KanjiCode::Utf16},
      {"UTF-16LE NUL, U+FFFF, a lone surrogate and an odd last byte",
       "\xFF\xFE\0\0\xFF\xFF\x00\xD8\x41\x00\x42"s, "\0&#65535;"s + geta + "A" + geta,
       KanjiCode::Utf16},
      {"UTF-16 byte-order mark alone", "\xFF\xFE", "", KanjiCode::Utf16},
      // UTF-16 as the load puts it in the editor: in UTF-8 behind U+FFFE.
      {"UTF-16 in UTF-8 behind U+FFFE", "\xEF\xBF\xBE\xE4\xB8\x8A\r\n\xFF", "\x8F\xE3\r\n" + geta,
       KanjiCode::Utf16},
  };
  // code is reset for each case, so a value left over from the previous case cannot make this case
  // pass.
  for (const auto& c : cases) {
    KanjiCode code = KanjiCode::Sjis;
    std::string out = ConvertToSjis(c.in, &code);
    // Comparing Hex strings shows the bytes on failure and handles embedded NUL bytes.
    EXPECT_EQ(Hex(out), Hex(c.out)) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

TEST(TextForEditor, PutsUtf16InUtf8BehindUFFFEAndLeavesTheRest) {
  // The explicit length keeps the embedded NUL bytes that a plain literal would cut off.
  const std::string utf16le("\xFF\xFE\x0A\x4E\r\0\n\0\x00\xD8", 10);  // 上 CR LF, a lone surrogate
  // U+FFFE goes first, then the character and CR LF in UTF-8, and the lone surrogate comes out as
  // the single byte FF.
  EXPECT_EQ(Hex(TextForEditor(utf16le)), Hex("\xEF\xBF\xBE\xE4\xB8\x8A\r\n\xFF"));
  // The same happens in big-endian order, where the odd trailing byte also becomes FF.
  EXPECT_EQ(Hex(TextForEditor(std::string("\xFE\xFF\x4E\x0A\x00", 5))),
            Hex("\xEF\xBF\xBE\xE4\xB8\x8A\xFF"));
  // UTF-8 with its mark, Shift_JIS and empty input all come back unchanged; the loop variable
  // copies each literal into a string.
  for (const std::string other : {"\xEF\xBB\xBF\xE4\xB8\x8A\r\n", "\x8F\xE3\n", ""})
    EXPECT_EQ(TextForEditor(other), other);
}

// Every capacity from none to more than enough: nothing is written past it, and what is
// written begins the full output.
TEST(ConvertToSjis, NeverWritesPastTheCapacity) {
  // Each input mixes one code with bad bytes, escapes or a cut-off end, so truncation can fall
  // inside any kind of sequence.
  const std::vector<std::string> inputs = {
      "\x82\xA0\x82\xA2\x82\xA4",
      "\x1B$B4A\x1B$(D0!\x1B(I1\x1B(B\x0E\x31\x0F!\x1B$B4",
      "\xB4\xC1\x80\x80\x8F\xB0\xA1\x8E\xB1\xA4\xA2\xA4\xA2 plain ASCII text \xA4",
      "\x1B$(D0!0\"0#\x1B$B4A",
      "\xE3\x81\x82 plain ASCII text \xF0\x9F\x98\x80\xC2\xA5\xE3\x81",
      "\xFF\xFE\xFF\xFF\x00\xD8\xFF\xFF\x41",
  };
  for (const auto& in : inputs) {
    // The string overload gives the unbounded result that every bounded result is checked against.
    const std::string full = ConvertToSjis(in, nullptr);
    // The loop below runs to 4 × the input size, so the bound guarantees that capacities at and
    // beyond the full output length are also tried.
    ASSERT_LE(full.size(), 4 * in.size());
    // Capacity runs inclusively from 0 to 4n; for the first input, 6 bytes long, that is 25 runs.
    for (size_t capacity = 0; capacity <= 4 * in.size(); ++capacity) {
      // Sixteen guard bytes of 0xEE beyond the capacity reveal any write past it, since the checks
      // start at index capacity.
      std::vector<unsigned char> buffer(capacity + 16, 0xEE);
      ConversionResult r = ConvertToSjis(U(in), in.size(), buffer.data(), capacity);
      // length is the number of bytes the bounded call wrote, never more than the space it was
      // given.
      ASSERT_LE(r.length, capacity);
      for (size_t k = capacity; k < buffer.size(); ++k) {
        ASSERT_EQ(buffer[k], 0xEE) << "capacity " << capacity;
      }
      std::string written(buffer.begin(), buffer.begin() + r.length);
      // A compare result of 0 means the written bytes are a prefix of the full output, so a short
      // buffer only cuts the output and never changes it.
      ASSERT_EQ(full.compare(0, written.size(), written), 0) << "capacity " << capacity;
      // Once the buffer can hold the whole output, nothing may be dropped.
      if (capacity >= full.size()) {
        ASSERT_EQ(written, full);
      }
    }
  }
}

}  // namespace
}  // namespace pemrin
