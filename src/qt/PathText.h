#pragma once
// File names between the program's logic, which keeps them as the bytes the system gave, and
// Qt, which holds them as text. Qt decodes a name that is not UTF-8 with U+FFFD in place of
// each bad byte, and encoding that text back names another file (or none): such text is never
// taken for a path without finding the entry it came from.

#include <QString>
#include <optional>
#include <string>

namespace pemrin::qt {

// A text of the logic for the screen: UTF-8, with bytes that are not UTF-8 (a file name in a
// caption or message) shown as "\xHH".
QString ShownText(const std::string& bytes);

// The path as Qt names it, for Qt's file functions and dialogs.
QString QtPath(const std::string& path);

// The bytes of the file that a path from Qt names. A part of the path holding U+FFFD is the one
// entry of its folder that Qt shows by that text; nothing when there is no such entry or more
// than one (caf\xE9.html and a name with U+FFFD itself look alike), or when the text cannot be
// encoded back to the same text.
std::optional<std::string> PathBytes(const QString& path);

}  // namespace pemrin::qt
