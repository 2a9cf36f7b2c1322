#pragma once
// Texts for the screen made of bytes that need not be UTF-8: file names are whatever bytes the
// system holds, and a caption or message naming such a file must still say which one it is.

#include <string>

namespace pemrin {

// `bytes` with every byte that is not part of a valid UTF-8 sequence written as "\xHH" (two
// upper-case hex digits); valid UTF-8 comes back unchanged. Valid means what the standard
// allows: no overlong forms, no surrogates, nothing above U+10FFFF.
std::string ShownText(const std::string& bytes);

}  // namespace pemrin
