#pragma once
// The Windows names of the Japanese fonts the program's settings use, mapped to the IPA fonts
// with the same metrics: fontconfig would otherwise give DejaVu Sans for them, which mixes two
// fonts on one line.

namespace pemrin::qt {

// Registers the substitutions once per process; later calls do nothing.
void SubstituteJapaneseFonts();

}  // namespace pemrin::qt
