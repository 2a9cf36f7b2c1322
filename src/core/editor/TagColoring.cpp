#include "editor/TagColoring.h"

namespace pemrin {

namespace {

// Walks one line from the state its flags give, calling paint(from, to, inTag) for each
// stretch of bytes; returns whether the line ends inside a tag. '<' and '>' are below 0x40 and
// so never the second byte of a double-byte character: a byte search is exact.
template <class Paint>
bool WalkTagLine(std::string_view line, std::uint8_t flags, int lastCloseColumn, Paint&& paint) {
  bool inTag = (flags & kStartsInTag) != 0;
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    if (inTag) {
      const std::size_t close = line.find('>', i);
      if (close == std::string_view::npos) {
        paint(i, n, true);
        return true;
      }
      paint(i, close, true);
      paint(close, close + 1, false);
      i = close + 1;
      inTag = false;
      continue;
    }
    const std::size_t open = line.find('<', i);
    if (open == std::string_view::npos) {
      paint(i, n, false);
      return false;
    }
    paint(i, open, false);
    const bool closes = (flags & kOpenersClose) ||
                        ((flags & kHoldsLastClose) && static_cast<int>(open) < lastCloseColumn);
    // A '<' that nothing closes is coloured itself; the scan goes on after it.
    paint(open, open + 1, !closes);
    i = open + 1;
    inTag = closes;
  }
  return inTag;
}

}  // namespace

std::vector<std::uint8_t> ScanTagLines(std::string_view text, TagPass& pass) {
  const std::size_t lastClose = text.rfind('>');
  std::vector<std::uint8_t> flags;
  pass.lastCloseColumn = -1;
  bool inTag = false;
  for (std::size_t pos = 0;;) {
    const std::size_t newline = text.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::uint8_t f = inTag ? kStartsInTag : 0;
    if (lastClose != std::string_view::npos && lastClose >= end) {
      f |= kOpenersClose;
    } else if (lastClose != std::string_view::npos && lastClose >= pos) {
      f |= kHoldsLastClose;
      pass.lastCloseColumn = static_cast<int>(lastClose - pos);
    }
    if (text.substr(pos, end - pos).find('<') != std::string_view::npos) f |= kHoldsOpener;
    flags.push_back(f);
    inTag = WalkTagLine(text.substr(pos, end - pos), f, pass.lastCloseColumn,
                        [](std::size_t, std::size_t, bool) {});
    if (newline == std::string_view::npos) break;
    pos = end;
  }
  return flags;
}

ColorRuns TagLineColors(std::string_view line, std::uint8_t flags, const TagPass& pass) {
  ColorRuns runs;
  WalkTagLine(line, flags, pass.lastCloseColumn, [&](std::size_t from, std::size_t to, bool tag) {
    AppendRun(runs, static_cast<int>(to - from), tag ? pass.tagColor : pass.textColor);
  });
  return runs;
}

}  // namespace pemrin
