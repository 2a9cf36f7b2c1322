#include "tags/OpenElements.h"

#include <algorithm>
#include <cstring>

namespace pemrin {

namespace {

// Closing tags seen but not yet paired with their opening tags; deeper than this, give up.
constexpr int kMaxPending = 64;

bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == ':' || c == '_' || c == '.';
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;  // name bytes: letters fold, others equal
  }
  return true;
}

// Elements that never have a closing tag.
bool IsVoidElement(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"AREA",  "BASE",    "BASEFONT", "BGSOUND", "BR",
                                               "COL",   "EMBED",   "FRAME",    "HR",      "IMG",
                                               "INPUT", "ISINDEX", "KEYGEN",   "LINK",    "META",
                                               "PARAM", "SOURCE",  "SPACER",   "TRACK",   "WBR"};
  return std::any_of(std::begin(kVoid), std::end(kVoid),
                     [name](std::string_view v) { return SameName(name, v); });
}

// The last position of c in text[0, end), or npos.
std::size_t LastOf(std::string_view text, char c, std::size_t end) {
  const void* hit = end == 0 ? nullptr : ::memrchr(text.data(), c, end);
  return hit ? static_cast<const char*>(hit) - text.data() : std::string_view::npos;
}

struct Tag {
  std::string_view name;
  bool closing = false;
  bool counts = false;  // an opening or closing tag of an element that has both
};

// What the inside of one tag (between '<' and '>') is.
Tag ReadTag(std::string_view inside) {
  Tag tag;
  std::size_t i = 0;
  tag.closing = !inside.empty() && inside[0] == '/';
  if (tag.closing) ++i;
  const std::size_t start = i;
  while (i < inside.size() && IsNameByte(inside[i])) ++i;
  tag.name = inside.substr(start, i - start);
  const bool selfClosed = !tag.closing && !inside.empty() && inside.back() == '/';
  tag.counts = !tag.name.empty() && !selfClosed && !IsVoidElement(tag.name);
  return tag;
}

}  // namespace

std::string_view InnermostOpenElement(std::string_view before) {
  std::string_view pending[kMaxPending];
  int depth = 0;
  std::size_t end = before.size();  // everything from here on has been read
  while (true) {
    const std::size_t gt = LastOf(before, '>', end);
    if (gt == std::string_view::npos) return {};
    if (gt >= 2 && before[gt - 1] == '-' && before[gt - 2] == '-') {
      // A comment: skip to its start.
      const std::size_t open = before.rfind("<!--", gt - 2);
      if (open == std::string_view::npos) return {};
      end = open;
      continue;
    }
    const std::size_t lt = LastOf(before, '<', gt);
    if (lt == std::string_view::npos) return {};
    const std::size_t earlierGt = LastOf(before, '>', gt);
    if (earlierGt != std::string_view::npos && earlierGt > lt) {
      end = gt;  // a '>' in the text, outside any tag
      continue;
    }
    end = lt;
    const Tag tag = ReadTag(before.substr(lt + 1, gt - lt - 1));
    if (!tag.counts) continue;
    if (tag.closing) {
      if (depth == kMaxPending) return {};
      pending[depth++] = tag.name;
      continue;
    }
    if (depth == 0) return tag.name;
    // Paired with its closing tag; closing tags above it that this opening tag passed over
    // close nothing that is open here. An opening tag that no closing tag waits for lies inside
    // a closed element and was never closed itself.
    for (int k = depth - 1; k >= 0; --k) {
      if (SameName(pending[k], tag.name)) {
        depth = k;
        break;
      }
    }
  }
}

}  // namespace pemrin
