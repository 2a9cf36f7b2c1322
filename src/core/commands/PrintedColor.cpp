/*
 * Picks the printed colour of text from the contrast ratio of its sRGB relative luminance against
 * white.
 */
#include "commands/PrintedColor.h"

#include <cmath>

namespace pemrin {

namespace {

// One sRGB channel (0-255) as linear light (0-1).
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double ContrastWithWhite(TColor color) {
  const double luminance = 0.2126 * Linear(TColorRed(color)) + 0.7152 * Linear(TColorGreen(color)) +
                           0.0722 * Linear(TColorBlue(color));
  // Bright green 0x00FF00 has luminance 0.7152, so the ratio is 1.05 / 0.7652 ≈ 1.37, under 3, and
  // it prints black.
  return 1.05 / (luminance + 0.05);
}

TColor PrintedColor(TColor color) {
  return ContrastWithWhite(color) < kLeastPrintedContrast ? RgbToTColor(0, 0, 0) : color;
}

}  // namespace pemrin
