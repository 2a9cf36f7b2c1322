#pragma once
// The colours of printed text. Paper is white, whatever the editor's background: text keeps
// its colour unless that colour is too light to read on white (the default white text, bright
// green tags), which prints black.

#include "app/Types.h"

namespace pemrin {

// How many times brighter white is than `color` (the contrast ratio of relative luminances,
// from 1 for white to 21 for black).
double ContrastWithWhite(TColor color);

// Below this contrast with white a colour is too light to read on paper.
inline constexpr double kLeastPrintedContrast = 3.0;

// The colour text of `color` is printed in: itself, or black when it is too light.
TColor PrintedColor(TColor color);

}  // namespace pemrin
