#pragma once
// The link file of the version dialog: an internet shortcut, "[InternetShortcut]" with a line
// "URL=address", in Shift_JIS or ASCII.

#include <optional>
#include <string>

namespace pemrin {

// The address the link file at `path` names, when it is a web address (http or https) that can
// be handed to a browser as it is; nothing when the file is missing, names no address, or names
// anything else (a file, a program, a script), which the version dialog must not open.
std::optional<std::string> WebAddressOfLinkFile(const std::string& path);

}  // namespace pemrin
