// File names on screen: bytes that are not UTF-8 show as \xHH, so that a caption or message
// names the very file, and valid UTF-8 shows unchanged.

#include <gtest/gtest.h>

#include "app/ShownText.h"

namespace pemrin {
namespace {

TEST(ShownText, ShowsEveryByteOutsideValidUtf8AsItsHexCode) {
  const struct {
    const char* what;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"ASCII", "/home/a/page.html", "/home/a/page.html"},
      {"Japanese in UTF-8", "/home/a/日本語.html", "/home/a/日本語.html"},
      {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"U+FFFD itself", "caf\xEF\xBF\xBD.html", "caf\xEF\xBF\xBD.html"},
      {"Latin-1", "caf\xE9.html", "caf\\xE9.html"},
      {"Shift_JIS テスト", "\x83\x65\x83\x58\x83\x67.html", "\\x83e\\x83X\\x83g.html"},
      {"overlong /", "\xC0\xAF", "\\xC0\\xAF"},
      {"overlong in three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"cut short at the end", "a\xE3\x81", "a\\xE3\\x81"},
      {"a lead byte before ASCII",
       "\xE3"
       "a\xE3\x81\x82",
       "\\xE3a\xE3\x81\x82"},
      {"a lone continuation byte", "\x80", "\\x80"},
      {"NUL and a backslash stay", std::string("a\0\\b", 4), std::string("a\0\\b", 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes), c.shown) << c.what;
}

}  // namespace
}  // namespace pemrin
