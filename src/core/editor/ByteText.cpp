/*
 * Keeps the bytes in a gap buffer and the start of every line in a Partitioning, in step with each
 * other. Assign builds both from scratch, while Replace adjusts the line starts from the edit's
 * own bytes without rescanning the document. A line starts after each LF, so a line's text ends
 * two bytes before the next line starts.
 */
#include "editor/ByteText.h"

#include <cstring>
#include <vector>

namespace pemrin {

void ByteText::Assign(std::string_view text) {
  bytes_.Assign(text.data(), static_cast<int>(text.size()));
  std::vector<int> starts{0};
  const char* data = text.data();
  const char* end = data + text.size();
  for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));) {
    ++p;
    starts.push_back(static_cast<int>(p - data));
  }
  starts_.Assign(starts);
}

Bytes ByteText::Range(int pos, int count) const {
  Bytes out;
  AppendRange(pos, count, out);
  return out;
}

void ByteText::AppendRange(int pos, int count, Bytes& out) const {
  if (count <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(count));
  bytes_.Copy(pos, count, out.data() + at);
}

int ByteText::LineEnd(int line) const {
  if (line + 1 >= LineCount()) return Length();
  return LineStart(line + 1) - 2;
}

int ByteText::LineEndWithBreak(int line) const {
  if (line + 1 >= LineCount()) return Length();
  return LineStart(line + 1);
}

void ByteText::Replace(int pos, int removed, std::string_view inserted) {
  const int first = starts_.PartOf(pos);
  // last is the line the removal's end falls in; every line start in (pos, pos + removed] belongs
  // to a removed LF and goes.
  const int last = removed > 0 ? starts_.PartOf(pos + removed) : first;
  // The line breaks removed join their lines to the first; the line starts after the edit move
  // by what it adds; the line breaks inserted start new lines after the first.
  starts_.Remove(first + 1, last - first);
  starts_.ShiftAfter(first, static_cast<int>(inserted.size()) - removed);
  int line = first;
  const char* data = inserted.data();
  const char* end = data + inserted.size();
  for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));) {
    ++p;
    // Each new line starts just after an inserted LF, at that LF's offset in the inserted text
    // plus pos.
    starts_.Insert(++line, pos + static_cast<int>(p - data));
  }
  bytes_.Erase(pos, removed);
  bytes_.Insert(pos, inserted.data(), static_cast<int>(inserted.size()));
}

}  // namespace pemrin
