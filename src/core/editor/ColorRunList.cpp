/*
 * Keeps the runs as starts in a Partitioning and colours in a gap buffer, with run i holding bytes
 * [Start(i), RunEnd(i)). Each change first cuts runs at its ends with SplitAt, so it works on
 * whole runs, then rejoins equal neighbours with MergeAt. Run 0 starts at 0 and none of these
 * methods removes it, so even an empty list has one run.
 */
#include "editor/ColorRunList.h"

#include <algorithm>

namespace pemrin {

void ColorRunList::Reset(int length, TColor color) {
  starts_.Assign({0});
  colors_.Assign(&color, 1);
  length_ = length;
}

ColorRuns ColorRunList::Runs(int from, int to) const {
  ColorRuns out;
  from = std::max(0, from);
  to = std::min(length_, to);
  // Walks from the run holding `from`, clipping the last run to `to`; AppendRun joins runs of one
  // colour and drops empty ones.
  for (int run = starts_.PartOf(from); from < to; ++run) {
    const int end = std::min(RunEnd(run), to);
    AppendRun(out, end - from, colors_[run]);
    from = end;
  }
  return out;
}

int ColorRunList::SplitAt(int pos) {
  // At or past the end there is no byte to cut; the index after the last run is returned, so a
  // range ending at length_ covers every run.
  if (pos >= length_) return RunCount();
  const int run = starts_.PartOf(pos);
  // pos is already a run boundary, so nothing is cut.
  if (starts_.Start(run) == pos) return run;
  const TColor color = colors_[run];
  starts_.Insert(run + 1, pos);
  colors_.Insert(run + 1, &color, 1);
  return run + 1;
}

void ColorRunList::MergeAt(int run) {
  if (run <= 0 || run >= RunCount() || colors_[run - 1] != colors_[run]) return;
  starts_.Remove(run, 1);
  colors_.Erase(run, 1);
}

void ColorRunList::Fill(int from, int to, TColor color) {
  from = std::max(0, from);
  to = std::min(length_, to);
  if (from >= to) return;
  const int first = SplitAt(from);
  const int end = SplitAt(to);
  colors_.At(first) = color;
  // Runs first through end - 1 lie inside [from, to); the first takes the colour and the rest go.
  // With starts 0,5,9 and Fill(3,7), the splits give 0,3,5,7,9 with first = 1 and end = 3;
  // removing run 2 leaves 0,3,7,9.
  starts_.Remove(first + 1, end - first - 1);
  colors_.Erase(first + 1, end - first - 1);
  // Merging the later pair first keeps index `first` valid for the second merge.
  MergeAt(first + 1);
  MergeAt(first);
}

void ColorRunList::Insert(int pos, const ColorRuns& runs) {
  const int total = RunsLength(runs);
  if (total <= 0) return;
  if (length_ == 0) {
    // The one empty run takes the first colour.
    colors_.At(0) = runs[0].color;
    length_ = runs[0].length;
    // Each later run goes in at the end, where the recursive call takes the ordinary path.
    for (std::size_t k = 1; k < runs.size(); ++k) Insert(length_, {runs[k]});
    return;
  }
  int run = SplitAt(pos);
  std::size_t k = 0;
  if (run == 0) {
    // Nothing comes before the first run: it takes the first new colour, and its old bytes
    // become a run of their own after all the new ones.
    const TColor old = colors_[0];
    starts_.ShiftAfter(0, total);
    starts_.Insert(1, total);
    colors_.Insert(1, &old, 1);
    colors_.At(0) = runs[0].color;
    run = 1;
    pos = runs[0].length;
    k = 1;
  } else {
    // Runs from `run` on start at pos or later and move past the new bytes.
    starts_.ShiftAfter(run - 1, total);
  }
  const int firstNew = run;
  for (; k < runs.size(); ++k) {
    starts_.Insert(run, pos);
    colors_.Insert(run, &runs[k].color, 1);
    pos += runs[k].length;
    ++run;
  }
  length_ += total;
  // The last new run may match the run after it, and the first new run may match the one before
  // it; the later one is merged first so firstNew stays valid.
  MergeAt(run);
  MergeAt(firstNew);
}

void ColorRunList::Erase(int pos, int count) {
  count = std::min(count, length_ - pos);
  if (count <= 0) return;
  const int first = SplitAt(pos);
  const int end = SplitAt(pos + count);
  if (first == 0) {
    // The first run stays (it starts at 0) and takes the colour of the run after the removed.
    if (end < RunCount()) colors_.At(0) = colors_[end];
    // Runs 1 through end go, or through the last run when end is RunCount(); run end's colour now
    // lives in run 0.
    const int removed = std::min(end + 1, RunCount()) - 1;
    starts_.Remove(1, removed);
    colors_.Erase(1, removed);
    starts_.ShiftAfter(0, -count);
  } else {
    starts_.Remove(first, end - first);
    colors_.Erase(first, end - first);
    starts_.ShiftAfter(first - 1, -count);
  }
  length_ -= count;
  // Only the runs meeting at `first` can now share a colour.
  MergeAt(first);
}

}  // namespace pemrin
