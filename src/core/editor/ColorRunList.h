#pragma once
// The colour of every byte of the document as runs of one colour, kept as the starts of the
// runs (a Partitioning) and their colours (a gap buffer): the colour of a byte, colouring a
// range, and inserting or removing bytes cost O(log n) plus the runs they touch, in a line of
// any length as in a document of any size.

#include "editor/ColorRuns.h"
#include "editor/GapBuffer.h"
#include "editor/Partitioning.h"

namespace pemrin {

class ColorRunList {
 public:
  ColorRunList() { Reset(0, kTextColor); }

  // length bytes, all of one colour.
  void Reset(int length, TColor color);
  int Length() const { return length_; }
  int RunCount() const { return starts_.Count(); }

  TColor At(int pos) const { return colors_[starts_.PartOf(pos)]; }
  // The runs of bytes [from, to).
  ColorRuns Runs(int from, int to) const;
  void Fill(int from, int to, TColor color);
  // Inserts the bytes of runs at pos.
  void Insert(int pos, const ColorRuns& runs);
  void Erase(int pos, int count);

 private:
  // The run that starts at pos, cutting the run pos lies in; RunCount() for the end.
  int SplitAt(int pos);
  // Joins run i to the run before it when both have one colour.
  void MergeAt(int run);
  int RunEnd(int run) const { return run + 1 < RunCount() ? starts_.Start(run + 1) : length_; }

  Partitioning starts_;
  GapBuffer<TColor> colors_;
  int length_ = 0;
};

}  // namespace pemrin
