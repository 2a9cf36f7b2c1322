#pragma once
// The element still open at the end of a piece of HTML: what a closing tag typed there would
// most likely close.

#include <string_view>

namespace pemrin {

// How far back from a '<' the innermost open element is looked for: a key's cost must not grow
// with the document, and an element opened further back than this is not offered.
inline constexpr int kOpenElementLookBack = 4096;

// The name of the innermost element open at the end of `before`, as written there, or empty
// when none is found. Read from the end backwards, tag by tag: elements closed again (their
// closing tags paired with the opening ones, also when elements inside them were never closed),
// void elements (BR, IMG, INPUT, META, ...), tags closed by "/>", comments and declarations
// ("<!DOCTYPE", "<?xml") do not count. Nothing is found when `before` starts inside an element
// that was closed, or inside a comment, or holds deeper nesting than the reader follows.
// '<', '>', '/', '-' and the ASCII of a tag name are never the second byte of a Shift_JIS
// character, so the bytes are read as they are.
std::string_view InnermostOpenElement(std::string_view before);

}  // namespace pemrin
