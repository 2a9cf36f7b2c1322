#pragma once
// The document's bytes with CR LF line breaks, and where each line starts. Line breaks are
// always CR LF: text is normalised on its way in, and no position lies between CR and LF.

#include <string_view>

#include "app/Types.h"
#include "editor/GapBuffer.h"
#include "editor/Partitioning.h"

namespace pemrin {

class ByteText {
 public:
  // text: bytes whose line breaks are all CR LF.
  void Assign(std::string_view text);

  int Length() const { return bytes_.Length(); }
  char At(int pos) const { return bytes_[pos]; }
  Bytes Range(int pos, int count) const;
  void AppendRange(int pos, int count, Bytes& out) const;
  Bytes All() const { return Range(0, Length()); }
  // Bytes [pos, pos + count) in one piece; valid until the next change.
  const char* Contiguous(int pos, int count) { return bytes_.Contiguous(pos, count); }
  // The same where the bytes lie in one piece already; nullptr otherwise.
  const char* Span(int pos, int count) const { return bytes_.Span(pos, count); }

  int LineCount() const { return starts_.Count(); }
  int LineStart(int line) const { return starts_.Start(line); }
  // The end of a line's text, before its CR LF.
  int LineEnd(int line) const;
  // The start of the next line, or the end of the text.
  int LineEndWithBreak(int line) const;
  int LineOf(int pos) const { return starts_.PartOf(pos); }

  // Replaces bytes [pos, pos + removed) with `inserted` (CR LF line breaks).
  void Replace(int pos, int removed, std::string_view inserted);

 private:
  GapBuffer<char> bytes_;
  Partitioning starts_;
};

}  // namespace pemrin
