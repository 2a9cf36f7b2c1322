#pragma once
// Colours of a stretch of bytes as runs of one colour each. A run's colour is a TColor
// (0x00BBGGRR) or kTextColor, which stands for the text colour as it is when the text is shown:
// text never coloured follows the text colour, whatever it is set to later.

#include <vector>

#include "app/Types.h"

namespace pemrin {

// Above every TColor: the high byte of a TColor is 0.
inline constexpr TColor kTextColor = 0xFF000000u;

struct ColorRun {
  int length;
  TColor color;
  bool operator==(const ColorRun&) const = default;
};

using ColorRuns = std::vector<ColorRun>;

// Appends length bytes of color, merged with the last run when it has the same colour.
void AppendRun(ColorRuns& runs, int length, TColor color);
void AppendRuns(ColorRuns& runs, const ColorRuns& more);
// The colour of byte `at`; the last run's colour at or past the end; kTextColor with no runs.
TColor RunColorAt(const ColorRuns& runs, int at);
// The runs of bytes [from, to).
ColorRuns SliceRuns(const ColorRuns& runs, int from, int to);
// Gives bytes [from, to) the colour.
void FillRuns(ColorRuns& runs, int from, int to, TColor color);
// Replaces bytes [at, at + removed) with the bytes of `inserted`.
void SpliceRuns(ColorRuns& runs, int at, int removed, const ColorRuns& inserted);
int RunsLength(const ColorRuns& runs);

}  // namespace pemrin
