/*
 * Works on plain vectors of runs and rebuilds them through AppendRun, so a result holds no empty
 * run and no two neighbours of one colour. Slicing walks from the first run each time, so each
 * call is linear in the number of runs.
 */
#include "editor/ColorRuns.h"

#include <algorithm>

namespace pemrin {

void AppendRun(ColorRuns& runs, int length, TColor color) {
  if (length <= 0) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().length += length;
  else
    runs.push_back({length, color});
}

void AppendRuns(ColorRuns& runs, const ColorRuns& more) {
  for (const ColorRun& run : more) AppendRun(runs, run.length, run.color);
}

TColor RunColorAt(const ColorRuns& runs, int at) {
  if (runs.empty()) return kTextColor;
  int pos = 0;
  for (const ColorRun& run : runs) {
    pos += run.length;
    // The first run whose end passes `at` holds it: with runs of 3 and 4 bytes, byte 3 falls in
    // the second.
    if (at < pos) return run.color;
  }
  return runs.back().color;
}

ColorRuns SliceRuns(const ColorRuns& runs, int from, int to) {
  ColorRuns out;
  int pos = 0;
  for (const ColorRun& run : runs) {
    const int begin = pos, end = pos + run.length;
    pos = end;
    // Runs wholly before `from` are skipped, the first run at or past `to` ends the walk, and a
    // run across either end is clipped: runs [0,5) and [5,9) sliced to [3,7) give 2 and 2 bytes.
    if (end <= from) continue;
    if (begin >= to) break;
    AppendRun(out, std::min(end, to) - std::max(begin, from), run.color);
  }
  return out;
}

void FillRuns(ColorRuns& runs, int from, int to, TColor color) {
  if (from >= to) return;
  const int length = RunsLength(runs);
  ColorRuns out = SliceRuns(runs, 0, from);
  AppendRun(out, to - from, color);
  AppendRuns(out, SliceRuns(runs, to, length));
  runs.swap(out);
}

void SpliceRuns(ColorRuns& runs, int at, int removed, const ColorRuns& inserted) {
  // The runs before `at` stay where they are; those from the run `at` lies in are made anew.
  std::size_t first = 0;
  int start = 0;
  while (first < runs.size() && start + runs[first].length <= at) start += runs[first++].length;
  ColorRuns tail(runs.begin() + static_cast<std::ptrdiff_t>(first), runs.end());
  runs.resize(first);
  const int tailLength = RunsLength(tail);
  AppendRuns(runs, SliceRuns(tail, 0, at - start));
  AppendRuns(runs, inserted);
  // Only the tail is sliced, with offsets taken from start, so the runs before `at` are not
  // copied.
  AppendRuns(runs, SliceRuns(tail, at - start + removed, tailLength));
}

int RunsLength(const ColorRuns& runs) {
  int length = 0;
  for (const ColorRun& run : runs) length += run.length;
  return length;
}

}  // namespace pemrin
